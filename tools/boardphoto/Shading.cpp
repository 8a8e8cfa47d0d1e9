// SPDX-License-Identifier: MIT
#include "tools/boardphoto/Shading.h"

// Adds a soft highlight: alpha falls from strength at the centre (d = 0) to zero at the rim (d =
// 1), scaled by the circle's per-pixel coverage.
void Glint(TRaster& raster, float cx, float cy, float radius, float strength)
{
    TBox box = BoxAround(cx, cy, radius * 2, radius * 2);
    raster.Cover(box, Sdf::Circle(cx, cy, radius), [&](int x, int y, float coverage) {
        float d = Sdf::Length(x + 0.5f - cx, y + 0.5f - cy) / radius;
        float a = strength * (1 - SmoothStep(0, 1, d)) * coverage;
        raster.Blend(x, y, {255, 255, 250}, a);
    });
}
