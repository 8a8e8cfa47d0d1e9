// SPDX-License-Identifier: MIT
#include "tools/icons/IconImage.h"

#include <algorithm>

// Entries follow the TIconColor enum order, so a colour index picks its 0x00RRGGBB value here.
const std::array<uint32_t, 16> ClassicPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

TIconImage::TIconImage()
{
    // Colour starts as black and the mask as all false, so an unplotted pixel reads as black but
    // is transparent.
    for (auto& row : FColor)
        std::fill(std::begin(row), std::end(row), icBlack);
    for (auto& row : FOpaque)
        std::fill(std::begin(row), std::end(row), false);
}

void TIconImage::Plot(int x, int y, TIconColor color)
{
    // Off-grid points are dropped, so Fill, Frame and Ring may be given shapes that reach past the
    // edge.
    if (x < 0 || y < 0 || x >= Size || y >= Size)
        return;
    FColor[y][x] = color;
    FOpaque[y][x] = true;
}

// Both bounds are inclusive: Fill(2, 3, 4, 3) plots three pixels, and left > right plots none.
void TIconImage::Fill(int left, int top, int right, int bottom, TIconColor color)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            Plot(x, y, color);
}

void TIconImage::Frame(int left, int top, int right, int bottom, TIconColor color)
{
    Fill(left, top, right, top, color);
    Fill(left, bottom, right, bottom, color);
    Fill(left, top, left, bottom, color);
    Fill(right, top, right, bottom, color);
}

void TIconImage::Ring(float cx, float cy, float outer, float inner, TIconColor color)
{
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Distances are measured from the pixel centre: for Ring(16, 16, 3, 2), pixel (17, 16)
            // has d2 = 1.5² + 0.5² = 2.5, below 2², so it is not plotted.
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d2 = dx * dx + dy * dy;
            if (d2 <= outer * outer && d2 >= inner * inner)
                Plot(x, y, color);
        }
}
