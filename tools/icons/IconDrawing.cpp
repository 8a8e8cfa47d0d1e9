// SPDX-License-Identifier: MIT
#include "tools/icons/IconDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples per pixel along each axis.
constexpr int Samples = 4;

}   // namespace

// Shapes are kept in call order. Render searches them from the back, so a later shape covers
// earlier ones.
void TIconDrawing::Rect(float left, float top, float right, float bottom, uint32_t rgb, float cornerRadius)
{
    FShapes.push_back({TKind::skRect, left, top, right, bottom, cornerRadius, rgb});
}

void TIconDrawing::Ellipse(float cx, float cy, float rx, float ry, uint32_t rgb)
{
    FShapes.push_back({TKind::skEllipse, cx, cy, rx, ry, 0, rgb});
}

void TIconDrawing::Ring(float cx, float cy, float outer, float inner, uint32_t rgb)
{
    FShapes.push_back({TKind::skRing, cx, cy, outer, inner, 0, rgb});
}

bool TIconDrawing::Contains(const TShape& shape, float x, float y)
{
    switch (shape.Kind) {
    case TKind::skRect: {
        // Left and top are inclusive and right and bottom exclusive, so rectangles sharing an edge
        // do not both cover it.
        if (x < shape.A || x >= shape.C || y < shape.B || y >= shape.D)
            return false;
        // Outside a corner's quarter circle, when the point lies in a corner square.
        const float r = shape.Radius;
        // The point is clamped into the rectangle shrunk by r. Away from the corners the clamped
        // point is the point itself, distance 0. In a corner square it is that corner's circle
        // centre. For example, with a 0..10 box, r = 2 and point (0.5, 0.5): the centre is (2, 2),
        // the squared distance is 4.5 > 4, so the point is outside. With r = 0 this is a plain
        // rectangle.
        const float cx = std::clamp(x, shape.A + r, shape.C - r), cy = std::clamp(y, shape.B + r, shape.D - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    }
    case TKind::skEllipse: {
        const float dx = (x - shape.A) / shape.C, dy = (y - shape.B) / shape.D;
        return dx * dx + dy * dy <= 1;
    }
    case TKind::skRing: {
        const float d2 = (x - shape.A) * (x - shape.A) + (y - shape.B) * (y - shape.B);
        // Both radii are inclusive, so a point exactly on either circle counts as inside.
        return d2 <= shape.C * shape.C && d2 >= shape.D * shape.D;
    }
    }
    return false;
}

TRgbaImage TIconDrawing::Render(int size) const
{
    TRgbaImage image{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    // Maps output pixels to grid units. For example, size 64 gives 0.5 units per pixel.
    const float unitsPerPixel = static_cast<float>(TIconImage::Size) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int red = 0, green = 0, blue = 0, covered = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid of sub-cells within the pixel.
                    const float ux = (x + (sx + 0.5f) / Samples) * unitsPerPixel;
                    const float uy = (y + (sy + 0.5f) / Samples) * unitsPerPixel;
                    const auto top = std::find_if(FShapes.rbegin(), FShapes.rend(),
                                                  [&](const TShape& shape) { return Contains(shape, ux, uy); });
                    if (top == FShapes.rend())
                        continue;
                    red += top->Rgb >> 16 & 0xFF;
                    green += top->Rgb >> 8 & 0xFF;
                    blue += top->Rgb & 0xFF;
                    ++covered;
                }
            uint8_t* pixel = &image.Pixels[(static_cast<size_t>(y) * size + x) * 4];
            if (covered > 0) {
                // The colour is the rounded mean over covered samples only. Uncovered pixels keep
                // the zeroed RGB.
                pixel[0] = static_cast<uint8_t>((red + covered / 2) / covered);
                pixel[1] = static_cast<uint8_t>((green + covered / 2) / covered);
                pixel[2] = static_cast<uint8_t>((blue + covered / 2) / covered);
            }
            // Alpha is the covered fraction of the 16 samples, rounded. For example, 8 covered
            // gives (2040 + 8) / 16 = 128.
            pixel[3] = static_cast<uint8_t>((covered * 255 + Samples * Samples / 2) / (Samples * Samples));
        }
    return image;
}

TRgbaImage ThemeIcon(const TIconImage& art, const TIconDrawing& drawing, int size)
{
    // Sizes up to 32 scale the pixel art. Larger sizes render the shapes.
    return size <= TIconImage::Size ? ScaleIcon(art, size) : drawing.Render(size);
}
