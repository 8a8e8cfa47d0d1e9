// SPDX-License-Identifier: MIT
// Headers, jumpers, the bus contacts and the bracket with its D-sub socket.
#pragma once

#include "tools/boardphoto/Parts.h"
#include "tools/boardphoto/Raster.h"

enum TJumperCap { jcOpen, jcBlack, jcRed };

// A two-pin jumper header 30 x 14 pixels (14 x 30 with orVertical, the pins
// then standing one above the other), open or closed by a cap.
constexpr float JumperLength = 30;
constexpr float JumperThickness = 14;
void DrawTwoPinHeader(TRaster& raster, float cx, float cy, TOrientation orientation, TJumperCap cap);

// A block of `columns` x `rows` gold pins at `pitch` in black plastic.
void DrawPinHeader(TRaster& raster, float cx, float cy, int columns, int rows, float pitch);

// Gold contacts along the bottom edge of the card's bus tab: `count`
// fingers starting at `left`, `pitch` apart, from `top` down to `bottom`.
void DrawEdgeFingers(TRaster& raster, float left, float top, float bottom, int count, float pitch);

// The nickel-plated mounting bracket along the card's end.
void DrawBracket(TRaster& raster, const TBox& strip);

// A 37-way D-sub in its trapezoid shell, long axis vertical, the row of 19
// on the left, with its flange and the two screw posts.
void DrawDSub37(TRaster& raster, float cx, float cy);
