// SPDX-License-Identifier: MIT
#include "controls/ShadeRing.h"

#include <algorithm>
#include <cmath>

namespace {

// Nearest integer, halves to the even neighbour, within a byte.
uint32_t ChannelByte(float value)
{
    // Example: 255.6 rounds to 256 and is clamped to 255. A negative sum clamps to 0.
    float rounded = std::nearbyint(value);
    return static_cast<uint32_t>(std::clamp(rounded, 0.0f, 255.0f));
}

}   // namespace

void ShadeRing(TBitmap* bitmap, TColor color, float intensity, bool hot)
{
    int width = bitmap->Width(), height = bitmap->Height();
    // Width and height of at least 2 keep width - 1 and height - 1 nonzero as divisors.
    if (width < 2 || height < 2)
        return;
    uint32_t rgb = ColorToRGB(color);   // 0x00BBGGRR
    float colorRed = static_cast<float>(rgb & 0xFF);
    float colorGreen = static_cast<float>((rgb >> 8) & 0xFF);
    float colorBlue = static_cast<float>((rgb >> 16) & 0xFF);
    // This maps column 0..width-1 onto -1..1. With a width of 5, sx is 0.5 and u runs -1, -0.5, 0,
    // 0.5, 1.
    float sx = 2.0f / static_cast<float>(width - 1);
    float sy = 2.0f / static_cast<float>(height - 1);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = bitmap->ScanLine(y);
        float v = static_cast<float>(y) * sy - 1.0f;
        for (int x = 0; x < width; ++x) {
            float u = static_cast<float>(x) * sx - 1.0f;
            float d = u * u + v * v;
            // Pixels on or outside the unit ellipse keep their value.
            if (d >= 1.0f)
                continue;
            // 0.5929 is 0.77 squared, so the ring spans radii 0.77 to 1. Its weight peaks at 1 at
            // radius 0.875 and falls to 0.16 at 0.77, which matches the flat inner fill, and to 0
            // at the edge.
            bool ring = d >= 0.5929f;
            float t = ring ? 1.0f - 8.0f * std::fabs(std::sqrt(d) - 0.875f) : 0.16f;
            uint32_t pixel = row[x];
            // The hot weight is doubled. Where it exceeds 1, the blend starts from white instead.
            // Example: t = 0.8 becomes 1.6, so white is mixed with 0.4 of the colour.
            if (hot && ring) {
                t = 2.0f * t;
                if (t > 1.0f) {
                    pixel = 0x00FFFFFFu;
                    t = 2.0f - t;
                }
            }
            // a is the colour's share and b the share of the existing pixel. intensity is not
            // limited here.
            float a = t * intensity;
            float b = 1.0f - a;
            // Bitmap pixels are 0xXXRRGGBB: blue in the low byte.
            float blue = static_cast<float>(pixel & 0xFF);
            float green = static_cast<float>((pixel >> 8) & 0xFF);
            float red = static_cast<float>((pixel >> 16) & 0xFF);
            // The top byte of the pixel is kept unchanged.
            row[x] = (pixel & 0xFF000000u) | (ChannelByte(red * b + colorRed * a) << 16) |
                     (ChannelByte(green * b + colorGreen * a) << 8) | ChannelByte(blue * b + colorBlue * a);
        }
    }
}
