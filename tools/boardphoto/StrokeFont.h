// SPDX-License-Identifier: MIT
// Silkscreen lettering: a stroke font of capitals, digits and a few signs,
// drawn as round-ended lines the way board legends are plotted.
#pragma once

#include "tools/boardphoto/Raster.h"

#include <string>

enum TTextAlign { taLeft, taCenter, taRight };

struct TTextStyle {
    float Height = 7;      // cap height in pixels
    float Weight = 1.1f;   // stroke width in pixels
    TRgb Color{235, 238, 230};
    float Opacity = 1;
    bool Vertical = false;   // turned a quarter left, reading upwards
    TTextAlign Align = taLeft;
};

// The advance of the text at the given cap height.
float TextWidth(const std::string& text, float height);

// (x, y) is the top of the line at the alignment point; for vertical text the
// line runs upwards from y and its top lies at x.
void DrawText(TRaster& raster, float x, float y, const std::string& text, const TTextStyle& style);
