// SPDX-License-Identifier: MIT
// Lighting for the parts: light falls from the upper left, so edges facing
// it are lit, edges facing away are dark, and every part throws a soft
// shadow to the lower right that grows with its height above the board.
#pragma once

#include "tools/boardphoto/Raster.h"

// Unit vector pointing towards the light.
constexpr float LightX = -0.6f;
constexpr float LightY = -0.8f;

// How much an outline facing direction (nx, ny) is lit: -1 away, 1 towards.
inline float Facing(float nx, float ny)
{
    float len = Sdf::Length(nx, ny);
    return len > 0 ? (nx * LightX + ny * LightY) / len : 0;
}

// A shadow for a part standing `height` pixels above the board.
template <typename SdfT>
void CastShadow(TRaster& raster, const TBox& box, SdfT sdf, float height, float strength = 0.5f)
{
    raster.Shadow(box, sdf, -LightX * height, -LightY * height, 0.7f + 0.5f * height, strength);
}

struct TBevel {
    float Width = 1.5f;       // how far in from the outline the rounding reaches
    float Strength = 0.35f;   // brightening or darkening at the outline
    float Gradient = 0.12f;   // brightening towards the lit corner across the whole part
};

// Fills a shape with a base colour, lit as a raised body with rounded edges.
template <typename SdfT>
void FillLit(TRaster& raster, const TBox& box, SdfT sdf, const TRgb& base, const TBevel& bevel = {}, float opacity = 1)
{
    float cx = box.CenterX(), cy = box.CenterY();
    float span = std::max(box.Width(), box.Height()) / 2 + 1;
    raster.Fill(
        box, sdf,
        [&](float x, float y) {
            float d = sdf(x, y);
            float nx = sdf(x + 0.5f, y) - sdf(x - 0.5f, y);
            float ny = sdf(x, y + 0.5f) - sdf(x, y - 0.5f);
            float edge = 1 - SmoothStep(0, bevel.Width, -d);
            float across = ((x - cx) * LightX + (y - cy) * LightY) / span;
            float factor = 1 + bevel.Strength * edge * Facing(nx, ny) + bevel.Gradient * across;
            return Scale(base, factor);
        },
        opacity);
}

// A flat fill in one colour.
template <typename SdfT>
void FillFlat(TRaster& raster, const TBox& box, SdfT sdf, const TRgb& color, float opacity = 1)
{
    raster.Fill(
        box, sdf, [&](float, float) { return color; }, opacity);
}

// A small specular spot: a soft bright blob added over metal.
void Glint(TRaster& raster, float cx, float cy, float radius, float strength);
