// SPDX-License-Identifier: MIT
// Ellipses, rounded rectangles and polygons. An ellipse or rounded rectangle
// holds the pixels whose centres lie inside its outline; the pen outline is
// the shape's own pixels that have a 4-neighbour outside it (for wider pens,
// outside the shape shrunk by the extra width), and the brush fills the rest.
// Polygon vertices are pixel positions, as the pen's lines along its edges
// take them: a pixel is filled when its position lies inside, counting the
// left and top edges in and the right and bottom ones out.
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Raster.h"

#include <algorithm>
#include <vector>

namespace {

// Exact products of doubled coordinates for any box a canvas can be given.
using TWide = __int128;

struct TRowSpan {
    int Left = 0;
    int Right = 0;   // excluded; Left >= Right is empty
    bool Empty() const { return Left >= Right; }
};

// The box [left, right) x [top, bottom) with its corners cut by quarter
// ellipses of cornerWidth x cornerHeight; corners as large as the box make an
// ellipse, a zero corner a plain rectangle.
class TRoundedBox {
public:
    TRoundedBox(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
        : FLeft(left), FTop(top), FRight(right), FBottom(bottom),
          FCornerWidth(std::clamp(cornerWidth, 0, std::max(0, right - left))),
          FCornerHeight(std::clamp(cornerHeight, 0, std::max(0, bottom - top)))
    {
    }

    bool Inside(int x, int y) const
    {
        if (x < FLeft || x >= FRight || y < FTop || y >= FBottom)
            return false;
        if (FCornerWidth == 0 || FCornerHeight == 0)
            return true;
        // Pixel centre and corner ellipse centres, all doubled to stay in integers.
        TWide dx = Overhang(2LL * x + 1, 2LL * FLeft + FCornerWidth, 2LL * FRight - FCornerWidth);
        TWide dy = Overhang(2LL * y + 1, 2LL * FTop + FCornerHeight, 2LL * FBottom - FCornerHeight);
        TWide w = FCornerWidth, h = FCornerHeight;
        return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
    }

    // Each row of these shapes is one run of pixels around the middle column.
    TRowSpan Row(int y) const
    {
        int middle = FLeft + (FRight - FLeft - 1) / 2;
        if (FLeft >= FRight || !Inside(middle, y))
            return {};
        int lo = FLeft, hi = middle;   // first inside pixel is in [lo, hi]
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            if (Inside(mid, y))
                hi = mid;
            else
                lo = mid + 1;
        }
        TRowSpan span{lo, 0};
        lo = middle, hi = FRight - 1;   // last inside pixel is in [lo, hi]
        while (lo < hi) {
            int mid = hi - (hi - lo) / 2;
            if (Inside(mid, y))
                lo = mid;
            else
                hi = mid - 1;
        }
        span.Right = lo + 1;
        return span;
    }

    TRoundedBox Shrunk(int by) const
    {
        return TRoundedBox(FLeft + by, FTop + by, FRight - by, FBottom - by, std::max(0, FCornerWidth - 2 * by),
                           std::max(0, FCornerHeight - 2 * by));
    }

    int Top() const { return FTop; }
    int Bottom() const { return FBottom; }

private:
    static TWide Overhang(long long at, long long low, long long high)
    {
        if (at < low)
            return low - at;
        if (at > high)
            return at - high;
        return 0;
    }

    int FLeft, FTop, FRight, FBottom, FCornerWidth, FCornerHeight;
};

// The pixels of `inner` on row y whose four neighbours are all in `inner`.
TRowSpan InteriorRow(const TRoundedBox& inner, int y)
{
    TRowSpan here = inner.Row(y), above = inner.Row(y - 1), below = inner.Row(y + 1);
    if (here.Empty() || above.Empty() || below.Empty())
        return {};
    return TRowSpan{std::max({here.Left + 1, above.Left, below.Left}),
                    std::min({here.Right - 1, above.Right, below.Right})};
}

void PaintShape(TRaster& raster, const TPen& pen, const TBrush& brush, const TRoundedBox& shape)
{
    RECT bounds = raster.Bounds();
    int top = std::max(shape.Top(), bounds.top), bottom = std::min(shape.Bottom(), bounds.bottom);
    uint32_t penPixel = 0;
    bool outlined = pen.Style() != psClear && SolidPixel(pen.Color(), penPixel);
    TRoundedBox inner = shape.Shrunk(std::max(1, pen.Width()) - 1);
    for (int y = top; y < bottom; ++y) {
        TRowSpan outer = shape.Row(y);
        if (outer.Empty())
            continue;
        if (!outlined) {
            PaintBrushSpan(raster, brush, outer.Left, outer.Right, y);
            continue;
        }
        TRowSpan fill = InteriorRow(inner, y);
        fill.Left = std::max(fill.Left, outer.Left);
        fill.Right = std::min(fill.Right, outer.Right);
        if (fill.Empty()) {
            raster.Span(outer.Left, outer.Right, y, penPixel);
            continue;
        }
        PaintBrushSpan(raster, brush, fill.Left, fill.Right, y);
        raster.Span(outer.Left, fill.Left, y, penPixel);
        raster.Span(fill.Right, outer.Right, y, penPixel);
    }
}

// The first pixel at or right of where an edge crosses row y.
int CrossingPixel(const POINT& a, const POINT& b, int y)
{
    long long numerator = static_cast<long long>(a.x) * (b.y - a.y) + static_cast<long long>(y - a.y) * (b.x - a.x);
    long long denominator = b.y - a.y;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    long long quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator > 0)
        ++quotient;
    return static_cast<int>(quotient);
}

}   // namespace

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    RequiredState();
    if (!FHasSurface)
        return;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    TRaster raster(FDC);
    PaintShape(raster, *FPen, *FBrush, TRoundedBox(left, top, right, bottom, right - left, bottom - top));
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    RequiredState();
    if (!FHasSurface)
        return;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    TRaster raster(FDC);
    PaintShape(raster, *FPen, *FBrush,
               TRoundedBox(left, top, right, bottom, std::abs(ellipseWidth), std::abs(ellipseHeight)));
}

void TCanvas::Polygon(const std::vector<POINT>& points)
{
    RequiredState();
    if (!FHasSurface || points.empty())
        return;
    TRaster raster(FDC);
    RECT bounds = raster.Bounds();
    int top = points[0].y, bottom = points[0].y;
    for (const POINT& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Even-odd fill, row by row.
    std::vector<int> crossings;
    for (int y = std::max(top, bounds.top); y < std::min(bottom, bounds.bottom); ++y) {
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % points.size()];
            if (std::min(a.y, b.y) <= y && y < std::max(a.y, b.y))
                crossings.push_back(CrossingPixel(a, b, y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            PaintBrushSpan(raster, *FBrush, crossings[i], crossings[i + 1], y);
    }
    TPenPainter pen(raster, *FPen);
    for (size_t i = 0; i < points.size(); ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % points.size()];
        pen.Line(a.x, a.y, b.x, b.y);
    }
    if (points.size() == 1)
        pen.Point(points[0].x, points[0].y);
}
