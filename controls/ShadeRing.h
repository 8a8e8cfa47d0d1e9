// SPDX-License-Identifier: MIT
// The shading of a highlight circle's ring over a copy of what lies under it.
#pragma once

#include "toolkit/graphics/Graphics.h"

// Tints the ellipse that touches all four sides of `bitmap` with `color` at
// `intensity`: a faint even tint inside radius 0.77 and a ring peaking at
// radius 0.875. A hot ring is doubled and burns out to white on its crest.
// Pixels on or outside the ellipse keep their value. A bitmap narrower or
// lower than 2 pixels has no ellipse and stays as it is.
void ShadeRing(TBitmap* bitmap, TColor color, float intensity, bool hot);
