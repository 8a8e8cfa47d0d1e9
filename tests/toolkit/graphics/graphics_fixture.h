// SPDX-License-Identifier: MIT
// Bitmaps for pixel tests and a way to read a region of one as text.
#pragma once

#include "toolkit/graphics/Graphics.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace graphics_test {

inline std::unique_ptr<TBitmap> FilledBitmap(int width, int height, TColor color)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(RECT{0, 0, width, height});
    return bitmap;
}

// One character per pixel of `area`: the legend's letter for its colour, '?' for any other.
inline std::vector<std::string> PixelRows(TBitmap& bitmap, const RECT& area, const std::map<TColor, char>& legend)
{
    std::vector<std::string> rows;
    for (int y = area.top; y < area.bottom; ++y) {
        std::string row;
        for (int x = area.left; x < area.right; ++x) {
            char letter = '?';
            for (const auto& [color, mark] : legend)
                if ((bitmap.ScanLine(y)[x] & 0xFFFFFFu) == ColorToPixel(color))
                    letter = mark;
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

// How many pixels of `area` are not `color`.
inline int CountPixelsNot(TBitmap& bitmap, const RECT& area, TColor color)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if ((bitmap.ScanLine(y)[x] & 0xFFFFFFu) != ColorToPixel(color))
                ++count;
    return count;
}

// The smallest rectangle holding every pixel that is not `color`; empty when there is none.
inline RECT InkBounds(TBitmap& bitmap, TColor color)
{
    RECT ink{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if ((bitmap.ScanLine(y)[x] & 0xFFFFFFu) != ColorToPixel(color)) {
                ink.left = std::min<int>(ink.left, x);
                ink.top = std::min<int>(ink.top, y);
                ink.right = std::max<int>(ink.right, x + 1);
                ink.bottom = std::max<int>(ink.bottom, y + 1);
            }
    if (ink.left >= ink.right)
        return RECT{};
    return ink;
}

}   // namespace graphics_test
