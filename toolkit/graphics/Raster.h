// SPDX-License-Identifier: MIT
// Pixel writes for the canvas code, private to the toolkit. A raster works in
// the coordinates of whoever draws: points are moved by the surface origin and
// dropped outside the clip and outside the surface.
#pragma once

#include "toolkit/graphics/Graphics.h"

#include <cstdint>

class TRaster {
public:
    explicit TRaster(const DeviceContext& dc);
    // Narrows the clip further to `limit`, given in drawing coordinates.
    TRaster(const DeviceContext& dc, const RECT& limit);

    bool Empty() const { return FClip.left >= FClip.right || FClip.top >= FClip.bottom; }
    // The writable area in drawing coordinates.
    RECT Bounds() const;
    POINT Origin() const { return FOrigin; }

    bool Contains(int x, int y) const;
    void Plot(int x, int y, uint32_t pixel);
    void Span(int x0, int x1, int y, uint32_t pixel);   // x0 included, x1 excluded
    void Fill(const RECT& r, uint32_t pixel);
    void Invert(int x, int y);
    // Mixes `pixel` over what is there by coverage 0..255, per channel.
    void Blend(int x, int y, uint32_t pixel, unsigned coverage);
    // 0x00RRGGBB; false outside the writable area.
    bool Read(int x, int y, uint32_t& pixel) const;
    // The pixel at a drawing position, unchecked: only for positions inside Bounds().
    uint32_t* At(int x, int y) const;

private:
    uint32_t* FBits = nullptr;
    int FStride = 0;
    POINT FOrigin;
    RECT FClip;   // surface coordinates, within the surface
};

// A pixel as drawing primitives store it, or nothing for clNone.
bool SolidPixel(TColor color, uint32_t& pixel);

// The brush's pixels on one row: solid, nothing for bsClear, or the lines of
// a hatch on an 8 x 8 grid fixed to the surface.
void PaintBrushSpan(TRaster& raster, const TBrush& brush, int x0, int x1, int y);
void PaintBrushRect(TRaster& raster, const TBrush& brush, const RECT& r);

// Lays pen pixels one at a time: a square of the pen's width centred on each
// point, and for one-pixel pens the on/off runs of the dashed styles.
class TPenPainter {
public:
    TPenPainter(TRaster& raster, const TPen& pen);
    bool Visible() const { return FVisible; }
    void Point(int x, int y);
    // A straight run from (x0, y0) towards (x1, y1), the end point left out.
    void Line(int x0, int y0, int x1, int y1);

private:
    TRaster& FRaster;
    uint32_t FPixel = 0;
    int FWidth = 1;
    bool FVisible = false;
    const int* FDashes = nullptr;   // on, off, on, off ... lengths; nullptr for solid
    int FDashCount = 0;
    int FStep = 0;
};
