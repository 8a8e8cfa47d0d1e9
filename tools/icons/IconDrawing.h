// SPDX-License-Identifier: MIT
// A program icon as shapes on the 32-unit grid of its pixel art, drawn
// smooth at whatever size a software centre or a large desktop asks for.
#pragma once

#include "tools/icons/IconImage.h"
#include "tools/icons/IconScale.h"

#include <cstdint>
#include <vector>

class TIconDrawing {
public:
    // Shapes are painted in the order they are added, each over the ones
    // before; colours are 0xRRGGBB, coordinates in grid units (0 to 32).
    void Rect(float left, float top, float right, float bottom, uint32_t rgb, float cornerRadius = 0);
    void Ellipse(float cx, float cy, float rx, float ry, uint32_t rgb);
    void Ring(float cx, float cy, float outer, float inner, uint32_t rgb);

    // Each pixel is the mean of a grid of samples: the colour of the topmost
    // shape under each sample, or nothing.
    TRgbaImage Render(int size) const;

private:
    enum class TKind { skRect, skEllipse, skRing };
    struct TShape {
        TKind Kind;
        float A, B, C, D;   // rectangle: left, top, right, bottom; ellipse and ring: cx, cy, rx or outer, ry or inner
        float Radius;
        uint32_t Rgb;
    };

    static bool Contains(const TShape& shape, float x, float y);

    std::vector<TShape> FShapes;
};

// A program icon at one of the icon theme's sizes: the pixel art itself up to
// its own size, the drawing above it.
TRgbaImage ThemeIcon(const TIconImage& art, const TIconDrawing& drawing, int size);
