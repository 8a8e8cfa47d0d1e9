// SPDX-License-Identifier: MIT
#include "tools/icons/IconScale.h"

#include <algorithm>
#include <cmath>

namespace {

// How much of source pixel `source` lies under target pixel `target`, when
// `size` target pixels span the icon's width.
double Overlap(int target, int source, int size)
{
    // scale is source pixels per target pixel (16 gives 2, 64 gives 0.5). For size 48, target 1
    // spans [0.67, 1.33], so source pixels 0 and 1 each get 0.33.
    const double scale = static_cast<double>(TIconImage::Size) / size;
    const double left = std::max(target * scale, static_cast<double>(source));
    const double right = std::min((target + 1) * scale, static_cast<double>(source + 1));
    return std::max(0.0, right - left);
}

// Rounds to nearest, then clamps into 0..255.
uint8_t ToByte(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}   // namespace

TRgbaImage ScaleIcon(const TIconImage& icon, int size)
{
    // The buffer starts zeroed, so a pixel with no opaque source stays 0,0,0,0.
    TRgbaImage image{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    const double scale = static_cast<double>(TIconImage::Size) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double red = 0, green = 0, blue = 0, alpha = 0;
            // The floor and ceil take every source row the target pixel partly covers; the min
            // below keeps them inside the 32-pixel grid.
            const int firstRow = static_cast<int>(y * scale), lastRow = static_cast<int>(std::ceil((y + 1) * scale));
            const int firstCol = static_cast<int>(x * scale), lastCol = static_cast<int>(std::ceil((x + 1) * scale));
            for (int sy = firstRow; sy < std::min(lastRow, TIconImage::Size); ++sy)
                for (int sx = firstCol; sx < std::min(lastCol, TIconImage::Size); ++sx) {
                    // Transparent pixels add to neither colour nor alpha, so they never darken an
                    // edge toward black.
                    if (!icon.Opaque(sx, sy))
                        continue;
                    const double weight = Overlap(x, sx, size) * Overlap(y, sy, size);
                    const uint32_t rgb = ClassicPalette[icon.Color(sx, sy)];
                    red += weight * (rgb >> 16 & 0xFF);
                    green += weight * (rgb >> 8 & 0xFF);
                    blue += weight * (rgb & 0xFF);
                    alpha += weight;
                }
            uint8_t* pixel = &image.Pixels[(static_cast<size_t>(y) * size + x) * 4];
            // alpha is the covered opaque area in source pixels; dividing by the footprint gives
            // opacity, e.g. size 16: 3 of 4 opaque gives 255 * 3 / 4 = 191.
            const double area = scale * scale;
            // Dividing by alpha gives the straight, non-premultiplied mean; skipping zero avoids
            // dividing by it.
            if (alpha > 0) {
                pixel[0] = ToByte(red / alpha);
                pixel[1] = ToByte(green / alpha);
                pixel[2] = ToByte(blue / alpha);
            }
            pixel[3] = ToByte(255 * alpha / area);
        }
    return image;
}
