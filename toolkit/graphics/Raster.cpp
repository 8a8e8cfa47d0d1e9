// SPDX-License-Identifier: MIT
#include "toolkit/graphics/Raster.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A context without bits yields an all-zero clip, so the raster is Empty and every write is
// dropped. Otherwise the context's clip is cut to the surface.
RECT SurfaceClip(const DeviceContext& dc)
{
    if (!dc.Bits)
        return RECT{};
    return RECT{std::max(dc.Clip.left, 0), std::max(dc.Clip.top, 0), std::min(dc.Clip.right, dc.Width),
                std::min(dc.Clip.bottom, dc.Height)};
}

// Dash runs of the one-pixel styles, on and off alternately.
constexpr int DashRuns[] = {18, 6};
constexpr int DotRuns[] = {3, 3};
constexpr int DashDotRuns[] = {9, 6, 3, 6};
constexpr int DashDotDotRuns[] = {9, 3, 3, 3, 3, 3};

// x and y are surface coordinates, so the 8 x 8 hatch stays fixed to the surface whatever the
// drawing origin. Styles not listed hit every pixel.
bool HatchHit(TBrushStyle style, int x, int y)
{
    int hx = x & 7, hy = y & 7;
    switch (style) {
    case bsHorizontal: return hy == 0;
    case bsVertical: return hx == 0;
    // The forward diagonal hits where column equals row modulo 8, e.g. (3,3). The backward one
    // hits where they sum to 7, e.g. (0,7) and (7,0).
    case bsFDiagonal: return ((hx - hy) & 7) == 0;
    case bsBDiagonal: return ((hx + hy) & 7) == 7;
    case bsCross: return hx == 0 || hy == 0;
    case bsDiagCross: return ((hx - hy) & 7) == 0 || ((hx + hy) & 7) == 7;
    default: return true;
    }
}

}   // namespace

TRaster::TRaster(const DeviceContext& dc)
    : FBits(dc.Bits), FStride(dc.Stride), FOrigin(dc.Origin), FClip(SurfaceClip(dc))
{
}

TRaster::TRaster(const DeviceContext& dc, const RECT& limit) : TRaster(dc)
{
    // The limit is moved into surface coordinates and can only shrink the clip, never widen it.
    FClip.left = std::max(FClip.left, limit.left + FOrigin.x);
    FClip.top = std::max(FClip.top, limit.top + FOrigin.y);
    FClip.right = std::min(FClip.right, limit.right + FOrigin.x);
    FClip.bottom = std::min(FClip.bottom, limit.bottom + FOrigin.y);
}

RECT TRaster::Bounds() const
{
    // An empty raster reports an all-zero rectangle, so callers' row loops run zero times.
    if (Empty())
        return RECT{};
    return RECT{FClip.left - FOrigin.x, FClip.top - FOrigin.y, FClip.right - FOrigin.x, FClip.bottom - FOrigin.y};
}

bool TRaster::Contains(int x, int y) const
{
    int sx = x + FOrigin.x, sy = y + FOrigin.y;
    return sx >= FClip.left && sx < FClip.right && sy >= FClip.top && sy < FClip.bottom;
}

uint32_t* TRaster::At(int x, int y) const
{
    // The row offset is computed in ptrdiff_t so a large row times the stride cannot overflow int.
    // FStride counts pixels, not bytes.
    return FBits + static_cast<ptrdiff_t>(y + FOrigin.y) * FStride + (x + FOrigin.x);
}

void TRaster::Plot(int x, int y, uint32_t pixel)
{
    if (Contains(x, y))
        *At(x, y) = pixel;
}

void TRaster::Span(int x0, int x1, int y, uint32_t pixel)
{
    int sy = y + FOrigin.y;
    if (sy < FClip.top || sy >= FClip.bottom)
        return;
    // Both ends are clamped to the clip, which also turns x0 >= x1 into an empty span.
    int from = std::max(x0 + FOrigin.x, FClip.left), to = std::min(x1 + FOrigin.x, FClip.right);
    if (from >= to)
        return;
    uint32_t* row = FBits + static_cast<ptrdiff_t>(sy) * FStride;
    std::fill(row + from, row + to, pixel);
}

void TRaster::Fill(const RECT& r, uint32_t pixel)
{
    for (int y = r.top; y < r.bottom; ++y)
        Span(r.left, r.right, y, pixel);
}

void TRaster::Invert(int x, int y)
{
    if (Contains(x, y)) {
        // Flips the three colour bytes and clears the top byte, e.g. 0x00FF8000 becomes
        // 0x00007FFF.
        uint32_t* p = At(x, y);
        *p = (*p ^ 0xFFFFFFu) & 0xFFFFFFu;
    }
}

void TRaster::Blend(int x, int y, uint32_t pixel, unsigned coverage)
{
    if (coverage == 0 || !Contains(x, y))
        return;
    uint32_t* p = At(x, y);
    // Full coverage replaces the pixel outright and skips the per-channel arithmetic.
    if (coverage >= 255) {
        *p = pixel;
        return;
    }
    uint32_t under = *p, mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int a = static_cast<int>((under >> shift) & 0xFF), b = static_cast<int>((pixel >> shift) & 0xFF);
        // Rounded linear mix: a = 0, b = 255 and coverage 128 give (32640 + 127) / 255 = 128. Only
        // the low three bytes are mixed, so the result's top byte is zero.
        int c = a + ((b - a) * static_cast<int>(coverage) + 127) / 255;
        mixed |= static_cast<uint32_t>(c) << shift;
    }
    *p = mixed;
}

bool TRaster::Read(int x, int y, uint32_t& pixel) const
{
    if (!Contains(x, y))
        return false;
    pixel = *At(x, y) & 0xFFFFFFu;
    return true;
}

bool SolidPixel(TColor color, uint32_t& pixel)
{
    if (color == clNone)
        return false;
    pixel = ColorToPixel(color);
    return true;
}

void PaintBrushSpan(TRaster& raster, const TBrush& brush, int x0, int x1, int y)
{
    uint32_t pixel;
    // Nothing is painted for a clear brush, a clNone colour or an empty span.
    if (brush.Style() == bsClear || !SolidPixel(brush.Color(), pixel) || x0 >= x1)
        return;
    if (brush.Style() == bsSolid) {
        raster.Span(x0, x1, y, pixel);
        return;
    }
    // Hatch hits are tested in surface coordinates, and pixels between the hatch lines are left
    // untouched.
    POINT origin = raster.Origin();
    for (int x = x0; x < x1; ++x)
        if (HatchHit(brush.Style(), x + origin.x, y + origin.y))
            raster.Plot(x, y, pixel);
}

void PaintBrushRect(TRaster& raster, const TBrush& brush, const RECT& r)
{
    RECT bounds = raster.Bounds();
    // Only rows inside Bounds are visited, and columns are clipped by Span or Plot.
    for (int y = std::max(r.top, bounds.top); y < std::min(r.bottom, bounds.bottom); ++y)
        PaintBrushSpan(raster, brush, r.left, r.right, y);
}

TPenPainter::TPenPainter(TRaster& raster, const TPen& pen) : FRaster(raster), FWidth(std::max(1, pen.Width()))
{
    // A clear pen or a clNone colour makes the painter draw nothing.
    FVisible = pen.Style() != psClear && SolidPixel(pen.Color(), FPixel);
    // Pens wider than one pixel ignore the dashed styles and draw solid.
    if (FWidth > 1)
        return;
    switch (pen.Style()) {
    case psDash: FDashes = DashRuns, FDashCount = 2; break;
    case psDot: FDashes = DotRuns, FDashCount = 2; break;
    case psDashDot: FDashes = DashDotRuns, FDashCount = 4; break;
    case psDashDotDot: FDashes = DashDotDotRuns, FDashCount = 6; break;
    default: break;
    }
}

void TPenPainter::Point(int x, int y)
{
    if (!FVisible)
        return;
    if (FDashes) {
        int period = 0;
        for (int i = 0; i < FDashCount; ++i)
            period += FDashes[i];
        // FStep advances on every visible call, clipped or not, so the pattern carries on across
        // successive Line calls. With DashDot (period 24), step 30 gives at = 6, inside the first
        // on run, while step 12 gives at = 3 in run 1, which is off.
        int at = FStep++ % period, run = 0;
        while (at >= FDashes[run]) {
            at -= FDashes[run];
            ++run;
        }
        if (run % 2 == 1)
            return;
    }
    if (FWidth == 1) {
        FRaster.Plot(x, y, FPixel);
        return;
    }
    // The extra pixel of an even width goes left and up: width 3 covers x - 1 to x + 1, and width
    // 4 covers x - 2 to x + 1.
    int left = x - FWidth / 2, top = y - FWidth / 2;
    FRaster.Fill(RECT{left, top, left + FWidth, top + FWidth}, FPixel);
}

void TPenPainter::Line(int x0, int y0, int x1, int y1)
{
    // Bresenham: one pixel per step along the longer axis.
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // From (0,0) to (3,1): dx = 3, dy = -1 and error starts at 2. Points (0,0), (1,0) and (2,1)
    // are drawn, and the loop stops on reaching (3,1). Equal ends draw nothing.
    int error = dx + dy;
    int x = x0, y = y0;
    while (x != x1 || y != y1) {
        Point(x, y);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}
