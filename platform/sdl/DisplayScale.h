// SPDX-License-Identifier: MIT
// The whole factor between toolkit pixels and the pixels of a high-density
// screen. Above the SDL display everything is in toolkit pixels; the display
// multiplies on the way out (window rectangles, pictures) and divides on the
// way in (screen size, pointer, window moves and sizes).
//
// Text is not rendered again at the screen's resolution: glyphs are drawn
// into the toolkit's bitmaps like any other pixel and enlarged with them, as
// blocks. Sharper glyphs would need the font engine to draw after scaling,
// above this layer, and the headless and the real screen would no longer
// show the same pixels.
#pragma once

#include "platform/WinApi.h"

#include <cstdint>
#include <string>

namespace platform {

// GDK_SCALE when it holds a whole number of at least 1 (nullptr: unset);
// otherwise Xft.dpi of the X resources: 2 from 144, 3 from 240; otherwise 1.
int ChooseDisplayScale(const char* gdkScale, const std::string& xResources);

class TDisplayScale {
public:
    explicit TDisplayScale(int factor = 1) : FFactor(factor < 1 ? 1 : factor) {}

    int Factor() const { return FFactor; }

    int ToScreen(int toolkit) const { return toolkit * FFactor; }
    RECT ToScreen(const RECT& toolkit) const;

    // A screen position falls in the toolkit pixel that covers it.
    int ToToolkit(int screen) const;
    POINT ToToolkit(POINT screen) const;
    // A size takes in every screen pixel, even a last one that fills only part of a toolkit pixel.
    int SizeToToolkit(int screen) const;
    // The area within: a toolkit pixel counts only when the whole block lies inside.
    RECT AreaToToolkit(const RECT& screen) const;

private:
    int FFactor;
};

// Draws `area` of a picture in XRGB8888 as blocks of scale x scale pixels
// into a surface of the same format, clipped to its size.
void ScalePixels(const uint32_t* pixels, int stride, const RECT& area, int scale, uint32_t* surface,
                 int surfacePitchBytes, int surfaceWidth, int surfaceHeight);

}   // namespace platform
