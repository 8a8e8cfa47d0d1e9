// SPDX-License-Identifier: MIT
// The classic button-face look shared by the standard controls: 3-D edges,
// push-button faces, check boxes, arrow glyphs, dithered areas and captions
// (with the grey, embossed look of disabled text).
#pragma once

#include "toolkit/graphics/Graphics.h"

#include <string>

// Two-pixel edges. Each shrinks r by the two pixels it drew.
enum TEdgeKind {
    ekSunken,       // edit boxes, memos, combo boxes, check boxes: shadow/highlight outside, dark shadow/light inside
    ekRaised,       // push buttons: highlight/dark shadow outside, light/shadow inside
    ekRaisedSoft,   // scroll bar arrows and thumbs: light/dark shadow outside, highlight/shadow inside
};
void DrawEdge(TCanvas* canvas, RECT& r, TEdgeKind kind);

// A group box's etched frame: a shadow rectangle with a highlight rectangle one pixel in and down.
void DrawEtchedFrame(TCanvas* canvas, const RECT& r);

// A push button's face filling r: the black outer frame of a default or
// focused button, then the raised edge, or the single shadow frame when
// pushed in. Returns the area for the caption, shifted one pixel right and
// down while pushed.
RECT DrawButtonFace(TCanvas* canvas, RECT r, bool pushed, bool framed, TColor face = clBtnFace);

// Alternating pixels of two colours, fixed to the surface grid (scroll bar tracks, grayed check boxes).
void FillDither(TCanvas* canvas, const RECT& r, TColor first, TColor second);

// A check box square with its top-left corner at (x, y).
constexpr int CheckBoxSize = 13;
enum TCheckLook { ckUnchecked, ckChecked, ckGrayed };
void DrawCheckBoxSquare(TCanvas* canvas, int x, int y, TCheckLook look, bool pushed, bool enabled);
// The 7 x 7 check mark with its top-left corner at (x, y).
void DrawCheckMark(TCanvas* canvas, int x, int y, TColor color);

// A small solid triangle centred in r (scroll bar and drop-down arrows).
enum TArrowDirection { adUp, adDown, adLeft, adRight };
void DrawArrow(TCanvas* canvas, const RECT& r, TArrowDirection direction, bool enabled);

// Text laid out by the DT_ flags in the canvas's font, drawn without a
// background; disabled text is clGrayText over a white copy one pixel right
// and down. `color` is the enabled text colour.
void DrawCaption(TCanvas* canvas, const std::string& text, RECT r, unsigned flags, bool enabled, TColor color);
