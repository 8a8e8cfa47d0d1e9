// SPDX-License-Identifier: MIT
// A floating-point RGB picture and the anti-aliased shape filling the
// generator paints with. Shapes are signed distance functions: negative
// inside, positive outside, in pixels; a pixel is covered by the part of a
// one-pixel band around the edge that lies inside.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

struct TRgb {
    float R = 0;
    float G = 0;
    float B = 0;
};

inline TRgb Mix(const TRgb& a, const TRgb& b, float t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

inline TRgb Scale(const TRgb& c, float factor) { return {c.R * factor, c.G * factor, c.B * factor}; }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float SmoothStep(float edge0, float edge1, float x)
{
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// An axis-aligned box in picture coordinates; right and bottom exclusive.
struct TBox {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
    float CenterX() const { return (Left + Right) / 2; }
    float CenterY() const { return (Top + Bottom) / 2; }
    TBox Inflated(float d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }
    TBox Offset(float dx, float dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
};

inline TBox BoxAt(float left, float top, float width, float height) { return {left, top, left + width, top + height}; }

inline TBox BoxAround(float cx, float cy, float width, float height)
{
    return {cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2};
}

class TRaster {
public:
    TRaster(int width, int height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TRgb& At(int x, int y) { return FPixels[static_cast<size_t>(y) * FWidth + x]; }
    const TRgb& At(int x, int y) const { return FPixels[static_cast<size_t>(y) * FWidth + x]; }

    void Blend(int x, int y, const TRgb& color, float alpha);
    // 8-bit RGB rows, rounded and clamped.
    std::vector<unsigned char> ToRgb8() const;

    // Calls paint(x, y, coverage) for every pixel of box (grown by one pixel
    // for the anti-aliased edge) that sdf covers at all.
    template <typename Sdf, typename Paint>
    void Cover(const TBox& box, Sdf sdf, Paint paint)
    {
        int x0 = std::max(0, static_cast<int>(std::floor(box.Left)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(box.Top)) - 1);
        int x1 = std::min(FWidth, static_cast<int>(std::ceil(box.Right)) + 1);
        int y1 = std::min(FHeight, static_cast<int>(std::ceil(box.Bottom)) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float d = sdf(x + 0.5f, y + 0.5f);
                float coverage = Clamp01(0.5f - d);
                if (coverage > 0)
                    paint(x, y, coverage);
            }
    }

    // Fills the shape with a colour per pixel: shade(x, y) with pixel centres.
    template <typename Sdf, typename Shade>
    void Fill(const TBox& box, Sdf sdf, Shade shade, float opacity = 1)
    {
        Cover(box, sdf,
              [&](int x, int y, float coverage) { Blend(x, y, shade(x + 0.5f, y + 0.5f), coverage * opacity); });
    }

    // Darkens what lies under the shape moved by (dx, dy), with edges softened
    // over `softness` pixels: the shadow a part casts on the board.
    template <typename Sdf>
    void Shadow(const TBox& box, Sdf sdf, float dx, float dy, float softness, float strength)
    {
        TBox area = box.Offset(dx, dy).Inflated(softness + 1);
        int x0 = std::max(0, static_cast<int>(std::floor(area.Left)));
        int y0 = std::max(0, static_cast<int>(std::floor(area.Top)));
        int x1 = std::min(FWidth, static_cast<int>(std::ceil(area.Right)));
        int y1 = std::min(FHeight, static_cast<int>(std::ceil(area.Bottom)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float d = sdf(x + 0.5f - dx, y + 0.5f - dy);
                float a = strength * (1 - SmoothStep(-softness, softness, d));
                if (a > 0)
                    At(x, y) = Scale(At(x, y), 1 - a);
            }
    }

private:
    int FWidth;
    int FHeight;
    std::vector<TRgb> FPixels;
};

// Signed distance functions of the shapes the parts are made of.
namespace Sdf {

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// A box with rounded corners of the given radius.
inline auto RoundBox(const TBox& box, float radius)
{
    float cx = box.CenterX(), cy = box.CenterY();
    float hx = box.Width() / 2 - radius, hy = box.Height() / 2 - radius;
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - hx;
        float qy = std::fabs(y - cy) - hy;
        float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

inline auto Box(const TBox& box) { return RoundBox(box, 0); }

inline auto Circle(float cx, float cy, float radius)
{
    return [=](float x, float y) { return Length(x - cx, y - cy) - radius; };
}

inline auto Ring(float cx, float cy, float outer, float inner)
{
    float mid = (outer + inner) / 2, half = (outer - inner) / 2;
    return [=](float x, float y) { return std::fabs(Length(x - cx, y - cy) - mid) - half; };
}

inline float SegmentDistance(float x, float y, float ax, float ay, float bx, float by)
{
    float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
    float len2 = ex * ex + ey * ey;
    float t = len2 > 0 ? Clamp01((px * ex + py * ey) / len2) : 0;
    return Length(px - ex * t, py - ey * t);
}

// A line of the given width with round ends.
inline auto Capsule(float ax, float ay, float bx, float by, float width)
{
    return [=](float x, float y) { return SegmentDistance(x, y, ax, ay, bx, by) - width / 2; };
}

struct TPoint {
    float X = 0;
    float Y = 0;
};

// A polygon (any winding, not self-intersecting) with corners rounded by radius.
inline auto Polygon(std::vector<TPoint> points, float radius = 0)
{
    return [points = std::move(points), radius](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        size_t n = points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const TPoint& a = points[j];
            const TPoint& b = points[i];
            best = std::min(best, SegmentDistance(x, y, a.X, a.Y, b.X, b.Y));
            if ((b.Y > y) != (a.Y > y) && x < (a.X - b.X) * (y - b.Y) / (a.Y - b.Y) + b.X)
                inside = !inside;
        }
        return (inside ? -best : best) - radius;
    };
}

inline TBox Bounds(const std::vector<TPoint>& points)
{
    TBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const TPoint& p : points) {
        box.Left = std::min(box.Left, p.X);
        box.Top = std::min(box.Top, p.Y);
        box.Right = std::max(box.Right, p.X);
        box.Bottom = std::max(box.Bottom, p.Y);
    }
    return box;
}

}   // namespace Sdf
