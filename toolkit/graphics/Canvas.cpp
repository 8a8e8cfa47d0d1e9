// SPDX-License-Identifier: MIT
// The canvas: its surface, pixels, lines, rectangles, frames and block copies.
// Shapes with curved or slanted edges are in CanvasShapes.cpp, text in
// TextLayout.cpp. Every primitive first asks RequiredState for the surface.
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Raster.h"

#include <algorithm>
#include <vector>

// Pen, brush and font exist from the start. Drawing stays a no-op until SetSurface supplies a
// surface.
TCanvas::TCanvas()
    : FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()), FFont(std::make_unique<TFont>())
{
}

TCanvas::~TCanvas() = default;

void TCanvas::SetSurface(const DeviceContext& dc)
{
    // The canvas keeps its own copy of the description and draws into its bits until SetSurface or
    // ClearSurface is called again.
    FDC = dc;
    FHasSurface = true;
}

void TCanvas::ClearSurface()
{
    FDC = DeviceContext{};
    FHasSurface = false;
}

HDC TCanvas::Handle()
{
    RequiredState();
    // The handle is the address of the canvas's own surface description, valid for as long as the
    // canvas lives. It is null when there is no surface.
    return FHasSurface ? &FDC : nullptr;
}

RECT TCanvas::ClipRect()
{
    RequiredState();
    if (!FHasSurface)
        return RECT{};
    return TRaster(FDC).Bounds();
}

uint32_t TCanvas::Pixel(int x, int y)
{
    RequiredState();
    // Without a surface the pixel reads as 0, and Read's result is not checked.
    uint32_t pixel = 0;
    if (FHasSurface)
        TRaster(FDC).Read(x, y, pixel);
    return pixel;
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    RequiredState();
    uint32_t pixel;
    // Colours that SolidPixel rejects plot nothing.
    if (FHasSurface && SolidPixel(color, pixel))
        TRaster(FDC).Plot(x, y, pixel);
}

void TCanvas::MoveTo(int x, int y)
{
    RequiredState();
    FPenPos = POINT{x, y};
}

void TCanvas::LineTo(int x, int y)
{
    RequiredState();
    if (FHasSurface) {
        TRaster raster(FDC);
        TPenPainter(raster, *FPen).Line(FPenPos.x, FPenPos.y, x, y);
    }
    // The pen position moves even without a surface, so the next LineTo starts from here.
    FPenPos = POINT{x, y};
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    RequiredState();
    if (!FHasSurface)
        return;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    TRaster raster(FDC);
    TPenPainter pen(raster, *FPen);
    // A visible pen takes at least 1 pixel off each side before the brush fills the rest. An
    // invisible pen leaves the whole box to the brush. For example, (0,0,10,10) with a 2-pixel pen
    // fills (2,2,8,8).
    int width = pen.Visible() ? std::max(1, FPen->Width()) : 0;
    RECT inner{left + width, top + width, right - width, bottom - width};
    if (inner.left < inner.right && inner.top < inner.bottom)
        PaintBrushRect(raster, *FBrush, inner);
    if (!pen.Visible() || left == right || top == bottom)
        return;
    // Right and bottom are excluded, so the outline runs through right-1 and bottom-1. A 1 x 1 box
    // gets its single pixel plotted explicitly.
    if (width == 1 && FPen->Style() != psSolid && FPen->Style() != psInsideFrame) {
        // Dashed outlines run round the rectangle so that the pattern continues at the corners.
        pen.Line(left, top, right - 1, top);
        pen.Line(right - 1, top, right - 1, bottom - 1);
        pen.Line(right - 1, bottom - 1, left, bottom - 1);
        pen.Line(left, bottom - 1, left, top);
        if (right - left == 1 && bottom - top == 1)
            pen.Point(right - 1, bottom - 1);
        return;
    }
    uint32_t pixel = ColorToPixel(FPen->Color());
    // The band is capped at about half the box so that opposite sides meet without crossing. For
    // example, a 10 x 5 box with a 4-pixel pen draws 3 rings.
    int band = std::min({width, (right - left + 1) / 2, (bottom - top + 1) / 2});
    for (int i = 0; i < band; ++i) {
        raster.Span(left + i, right - i, top + i, pixel);
        raster.Span(left + i, right - i, bottom - 1 - i, pixel);
        raster.Fill(RECT{left + i, top + i, left + i + 1, bottom - i}, pixel);
        raster.Fill(RECT{right - 1 - i, top + i, right - i, bottom - i}, pixel);
    }
}

void TCanvas::FillRect(const RECT& r)
{
    RequiredState();
    if (!FHasSurface)
        return;
    TRaster raster(FDC);
    PaintBrushRect(raster, *FBrush, r);
}

void TCanvas::FrameRect(const RECT& r)
{
    RequiredState();
    uint32_t pixel;
    // Draws a 1-pixel frame in the brush colour. Nothing is drawn for a clear brush, a colour
    // SolidPixel rejects or an empty rectangle.
    if (!FHasSurface || FBrush->Style() == bsClear || !SolidPixel(FBrush->Color(), pixel) || r.left >= r.right ||
        r.top >= r.bottom)
        return;
    TRaster raster(FDC);
    raster.Span(r.left, r.right, r.top, pixel);
    raster.Span(r.left, r.right, r.bottom - 1, pixel);
    raster.Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, pixel);
    raster.Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, pixel);
}

void TCanvas::Frame3D(RECT& r, TColor topLeft, TColor bottomRight, int width)
{
    RequiredState();
    uint32_t light = 0, dark = 0;
    bool drawLight = SolidPixel(topLeft, light), drawDark = SolidPixel(bottomRight, dark);
    // r shrinks by one on every pass, even without a surface, so the caller gets the inner
    // rectangle back. For example, (0,0,10,10) with width 2 becomes (2,2,8,8).
    for (int i = 0; i < width; ++i) {
        if (FHasSurface && r.left < r.right && r.top < r.bottom) {
            TRaster raster(FDC);
            // The top-right and bottom-left corner pixels belong to the dark side.
            if (drawLight) {
                raster.Span(r.left, r.right - 1, r.top, light);
                raster.Fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, light);
            }
            if (drawDark) {
                raster.Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
                raster.Span(r.left, r.right, r.bottom - 1, dark);
            }
        }
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
}

void TCanvas::DrawFocusRect(const RECT& r)
{
    RequiredState();
    if (!FHasSurface || r.left >= r.right || r.top >= r.bottom)
        return;
    TRaster raster(FDC);
    // Every other pixel of the frame, each visited once, so that drawing it twice restores the picture.
    auto dot = [&](int x, int y) {
        // Only pixels where x + y is even are inverted.
        if (((x + y) & 1) == 0)
            raster.Invert(x, y);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // These checks stop a one-row or one-column rectangle from inverting the same pixel twice.
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
}

void TCanvas::Draw(int x, int y, TGraphic* graphic)
{
    if (!graphic || graphic->Empty())
        return;
    // Draws the graphic at its own size with its top-left corner at (x, y).
    graphic->Draw(this, RECT{x, y, x + graphic->Width(), y + graphic->Height()});
}

void TCanvas::StretchDraw(const RECT& r, TGraphic* graphic)
{
    if (graphic && !graphic->Empty())
        graphic->Draw(this, r);
}

void TCanvas::CopyRect(const RECT& dest, TCanvas* source, const RECT& src)
{
    RequiredState();
    HDC from = source ? source->Handle() : nullptr;
    int destWidth = dest.right - dest.left, destHeight = dest.bottom - dest.top;
    int srcWidth = src.right - src.left, srcHeight = src.bottom - src.top;
    // Copies with nearest-neighbour scaling. For example, with 3 source columns spread over 6, the
    // target columns take source columns 0, 0, 1, 1, 2 and 2.
    if (!FHasSurface || !from || destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return;
    // Read the whole source first: it may be this very surface.
    TRaster reader(*from);
    std::vector<uint32_t> pixels(static_cast<size_t>(srcWidth) * srcHeight);
    // Marks which source pixels were readable. Unreadable ones leave the destination pixel
    // unchanged.
    std::vector<bool> present(pixels.size());
    for (int y = 0; y < srcHeight; ++y)
        for (int x = 0; x < srcWidth; ++x) {
            size_t at = static_cast<size_t>(y) * srcWidth + x;
            uint32_t pixel;
            if (reader.Read(src.left + x, src.top + y, pixel)) {
                pixels[at] = pixel;
                present[at] = true;
            }
        }
    TRaster writer(FDC);
    for (int y = 0; y < destHeight; ++y) {
        int sy = static_cast<int>((2LL * y + 1) * srcHeight / (2LL * destHeight));
        for (int x = 0; x < destWidth; ++x) {
            int sx = static_cast<int>((2LL * x + 1) * srcWidth / (2LL * destWidth));
            size_t at = static_cast<size_t>(sy) * srcWidth + sx;
            if (present[at])
                writer.Plot(dest.left + x, dest.top + y, pixels[at]);
        }
    }
}
