// SPDX-License-Identifier: MIT
#include "platform/sdl/DisplayScale.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Rounds towards minus infinity, so that positions left of or above the screen stay there.
int DivideDown(int value, int by)
{
    // C++ division truncates toward zero, so negative values with a remainder are moved one lower:
    // DivideDown(-3, 2) gives quotient -1 with remainder -1, hence -2, while DivideDown(3, 2)
    // stays 1.
    int quotient = value / by;
    return (value % by != 0 && value < 0) ? quotient - 1 : quotient;
}

// Rounds up by flooring the negation: DivideUp(3, 2) = -DivideDown(-3, 2) = -(-2) = 2.
int DivideUp(int value, int by) { return -DivideDown(-value, by); }

// A whole number of at least 1 spelled out in full, or 0.
int WholeFactor(const char* text)
{
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // The whole text must be digits: "2x" or "1.5" leave `end` short of the terminator and give 0,
    // as do values outside 1..64; 0 tells the caller no factor was given.
    return (*end == '\0' && value >= 1 && value <= 64) ? static_cast<int>(value) : 0;
}

// The value of the resource line "Xft.dpi:", or 0.
double XftDpi(const std::string& resources)
{
    static const std::string Name = "Xft.dpi:";
    size_t at = 0;
    while ((at = resources.find(Name, at)) != std::string::npos) {
        // Only a match at the start of a line counts, so a longer name ending in "Xft.dpi:" is
        // skipped; strtod skips the spaces after the colon and yields 0 on no number.
        if (at == 0 || resources[at - 1] == '\n')
            return std::strtod(resources.c_str() + at + Name.size(), nullptr);
        at += Name.size();
    }
    return 0;
}

}   // namespace

int ChooseDisplayScale(const char* gdkScale, const std::string& xResources)
{
    // A valid GDK_SCALE overrides the resources; otherwise Xft.dpi 192 gives 2, 96 gives 1, and an
    // absent entry (0) gives 1.
    if (int factor = WholeFactor(gdkScale))
        return factor;
    double dpi = XftDpi(xResources);
    if (dpi >= 240)
        return 3;
    return dpi >= 144 ? 2 : 1;
}

RECT TDisplayScale::ToScreen(const RECT& toolkit) const
{
    return RECT{toolkit.left * FFactor, toolkit.top * FFactor, toolkit.right * FFactor, toolkit.bottom * FFactor};
}

int TDisplayScale::ToToolkit(int screen) const { return DivideDown(screen, FFactor); }

POINT TDisplayScale::ToToolkit(POINT screen) const { return POINT{ToToolkit(screen.x), ToToolkit(screen.y)}; }

int TDisplayScale::SizeToToolkit(int screen) const { return DivideUp(screen, FFactor); }

RECT TDisplayScale::AreaToToolkit(const RECT& screen) const
{
    // Edges move inwards: with factor 2, screen left 3 becomes 2 (up) and right 7 becomes 3
    // (down), so only toolkit pixel 2, covering screen pixels 4 and 5, lies wholly inside.
    return RECT{DivideUp(screen.left, FFactor), DivideUp(screen.top, FFactor), DivideDown(screen.right, FFactor),
                DivideDown(screen.bottom, FFactor)};
}

void ScalePixels(const uint32_t* pixels, int stride, const RECT& area, int scale, uint32_t* surface,
                 int surfacePitchBytes, int surfaceWidth, int surfaceHeight)
{
    // `area` is in picture pixels; its scaled edges are clipped to the surface so no row or column
    // outside it is written.
    int left = std::max(0, static_cast<int>(area.left) * scale);
    int top = std::max(0, static_cast<int>(area.top) * scale);
    int right = std::min(surfaceWidth, static_cast<int>(area.right) * scale);
    int bottom = std::min(surfaceHeight, static_cast<int>(area.bottom) * scale);
    if (left >= right || top >= bottom)
        return;
    auto* base = reinterpret_cast<unsigned char*>(surface);
    if (scale == 1) {
        // At scale 1 each surface row is one straight copy of 4 bytes per pixel; `stride` counts
        // pixels while the surface pitch counts bytes.
        for (int y = top; y < bottom; ++y)
            std::memcpy(reinterpret_cast<uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surfacePitchBytes) + left,
                        pixels + static_cast<std::ptrdiff_t>(y) * stride + left, static_cast<size_t>(right - left) * 4);
        return;
    }
    int lastSourceRow = -1;
    uint32_t* lastRow = nullptr;
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surfacePitchBytes);
        // With scale 2, surface rows 6 and 7 both read source row 3, so only row 6 is widened
        // pixel by pixel and row 7 is copied from it.
        int sourceRow = y / scale;
        // The rows of one block are alike: widen the first, copy it to the others.
        if (sourceRow == lastSourceRow) {
            std::memcpy(row + left, lastRow + left, static_cast<size_t>(right - left) * sizeof(uint32_t));
            continue;
        }
        const uint32_t* source = pixels + static_cast<std::ptrdiff_t>(sourceRow) * stride;
        for (int x = left; x < right; ++x)
            row[x] = source[x / scale];
        lastSourceRow = sourceRow;
        lastRow = row;
    }
}

}   // namespace platform
