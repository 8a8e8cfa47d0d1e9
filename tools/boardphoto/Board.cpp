// SPDX-License-Identifier: MIT
#include "tools/boardphoto/Board.h"

#include "tools/boardphoto/Palette.h"
#include "tools/boardphoto/Shading.h"

namespace {

// Smooth value noise on a grid of `cell` pixels, in [-1, 1].
class TValueNoise {
public:
    // The grid has width/cell + 2 columns and height/cell + 2 rows, so At can always read node ix
    // + 1 and iy + 1 for any point inside the picture: width 600 at cell 48 gives 12 + 2 = 14
    // columns. Each node takes one draw from `random`, row by row, so building a noise layer
    // advances the shared generator by FColumns * FRows draws and changes everything drawn from it
    // afterwards.
    TValueNoise(int width, int height, float cell, TRandom& random)
        : FCell(cell), FColumns(static_cast<int>(width / cell) + 2), FRows(static_cast<int>(height / cell) + 2)
    {
        FValues.resize(static_cast<size_t>(FColumns) * FRows);
        for (float& v : FValues)
            v = random.Range(-1, 1);
    }

    // Blends the four nodes around the point, first along x and then along y, with the fractional
    // parts eased by SmoothStep. For cell 48 and x = 72, gx is 1.5, ix is 1, and tx is SmoothStep
    // at 0.5. This expects 0 <= x <= width and 0 <= y <= height, the range the grid was sized for.
    float At(float x, float y) const
    {
        float gx = x / FCell, gy = y / FCell;
        int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
        float tx = SmoothStep(0, 1, gx - ix), ty = SmoothStep(0, 1, gy - iy);
        float top = Value(ix, iy) + (Value(ix + 1, iy) - Value(ix, iy)) * tx;
        float bottom = Value(ix, iy + 1) + (Value(ix + 1, iy + 1) - Value(ix, iy + 1)) * tx;
        return top + (bottom - top) * ty;
    }

private:
    // Nodes are stored row-major, FColumns per row.
    float Value(int ix, int iy) const { return FValues[static_cast<size_t>(iy) * FColumns + ix]; }
    float FCell;
    int FColumns;
    int FRows;
    std::vector<float> FValues;
};

// Returns the smallest distance from the point to any straight run between consecutive points. A
// path of fewer than two points returns the 1e9 start value, which is why DrawTrace returns early
// for such paths.
float PathDistance(const TPath& path, float x, float y)
{
    float best = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        best = std::min(best, Sdf::SegmentDistance(x, y, path[i].X, path[i].Y, path[i + 1].X, path[i + 1].Y));
    return best;
}

}   // namespace

void DrawBackground(TRaster& raster, TRandom& random)
{
    // The coarse layer is built before the fine one, and both draw their nodes from `random`, so
    // swapping them changes the picture.
    TValueNoise coarse(raster.Width(), raster.Height(), 48, random);
    TValueNoise fine(raster.Width(), raster.Height(), 6, random);
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x) {
            // The brightness factor stays within 1 +/- 0.075, that is 0.925 to 1.075, so the
            // surface only varies slightly around the base colour.
            float v = 1 + 0.05f * coarse.At(x, y) + 0.025f * fine.At(x, y);
            raster.At(x, y) = Scale(Palette::Table, v);
        }
}

void DrawBoardBody(TRaster& raster, const TPath& outline, TRandom& random)
{
    TBox box = Sdf::Bounds(outline);
    auto shape = Sdf::Polygon(outline, 0.8f);
    // The shadow goes down before the fill, so the body covers the part of the shadow under
    // itself.
    raster.Shadow(box, shape, 4, 6, 6, 0.55f);
    TValueNoise mottle(raster.Width(), raster.Height(), 36, random);
    TValueNoise weave(raster.Width(), raster.Height(), 3, random);
    raster.Fill(box, shape, [&](float x, float y) {
        // With -d as the depth inside the outline, pixels less than 0.4 deep get the full edge
        // weight and pixels more than 1.6 deep get none. The final mix caps the edge colour at
        // 75%.
        float d = shape(x, y);
        // The cut edge shows the laminate; just inside it the mask runs thin.
        float edge = 1 - SmoothStep(0.4f, 1.6f, -d);
        float shade = 1 + 0.045f * mottle.At(x, y) + 0.018f * weave.At(x, y);
        TRgb mask = Scale(Palette::SolderMask, shade);
        return Mix(mask, Palette::BoardEdge, edge * 0.75f);
    });
}

void DrawPad(TRaster& raster, float cx, float cy, float width, float height, bool round)
{
    TBox box = BoxAround(cx, cy, width, height);
    // A round pad uses half its shorter side as the corner radius, which makes it a circle or a
    // stadium; a square pad keeps 0.6.
    float radius = round ? std::min(width, height) / 2 : 0.6f;
    FillLit(raster, box, Sdf::RoundBox(box, radius), Scale(Palette::Tin, 0.86f), {1.8f, 0.45f, 0.3f});
    Glint(raster, cx - width * 0.15f, cy - height * 0.15f, std::min(width, height) * 0.3f, 0.35f);
}

void DrawVia(TRaster& raster, float cx, float cy, float radius)
{
    TBox box = BoxAround(cx, cy, radius * 2, radius * 2);
    // Vias are tented: the mask over the ring shows the copper lighter.
    FillLit(raster, box, Sdf::Circle(cx, cy, radius), Mix(Palette::Trace, Palette::Tin, 0.25f), {1.2f, 0.35f, 0.1f});
    // The dark hole at 0.42 of the radius is painted after the ring, so the fill order is what
    // leaves a ring visible.
    FillFlat(raster, box, Sdf::Circle(cx, cy, radius * 0.42f), Scale(Palette::SolderMask, 0.35f));
}

void DrawTrace(TRaster& raster, const TPath& path, float width)
{
    if (path.size() < 2)
        return;
    // Inflating the bounds by the full width leaves room for the half-width stroke on every side.
    TBox box = Sdf::Bounds(path).Inflated(width);
    float half = width / 2;
    // The shape is negative within half the width of the centre line, so the trace is a stroke of
    // that width along every run.
    auto shape = [&](float x, float y) { return PathDistance(path, x, y) - half; };
    FillLit(raster, box, shape, Palette::Trace, {0.9f, 0.22f, 0});
}

// For each strand the offset is centred on the middle one: count 3 at pitch 4 gives -4, 0 and 4,
// on the side of the normal (-dy, dx). The centre path needs at least two points.
std::vector<TPath> Bundle(const TPath& centre, int count, float pitch)
{
    std::vector<TPath> paths;
    size_t n = centre.size();
    for (int k = 0; k < count; ++k) {
        float offset = (k - (count - 1) / 2.0f) * pitch;
        TPath path;
        for (size_t i = 0; i < n; ++i) {
            // Normals of the runs before and after the corner.
            auto normal = [&](size_t a, size_t b) {
                float dx = centre[b].X - centre[a].X, dy = centre[b].Y - centre[a].Y;
                float len = Sdf::Length(dx, dy);
                return Sdf::TPoint{-dy / len, dx / len};
            };
            // At the ends, both normals come from the single end run, so the point is simply
            // offset along it.
            Sdf::TPoint before = normal(i == 0 ? 0 : i - 1, i == 0 ? 1 : i);
            Sdf::TPoint after = normal(i + 1 < n ? i : n - 2, i + 1 < n ? i + 1 : n - 1);
            float mx = before.X + after.X, my = before.Y + after.Y;
            float dot = (mx * before.X + my * before.Y);
            // Dividing by m . before puts the point at the offset distance from both runs. At a
            // right angle with normals (1,0) and (0,1), m is (1,1) and dot is 1, so the point
            // moves by (offset, offset). On a straight run m is 2n and dot is 2, so it moves by
            // offset * n. When the normals cancel, m is zero and the point stays on the centre
            // line.
            float scale = dot != 0 ? offset / dot : offset;
            path.push_back({centre[i].X + mx * scale, centre[i].Y + my * scale});
        }
        paths.push_back(path);
    }
    return paths;
}

void SilkRect(TRaster& raster, const TBox& box, float weight)
{
    // The four capsules overlap at the corners, which rounds them.
    SilkLine(raster, box.Left, box.Top, box.Right, box.Top, weight);
    SilkLine(raster, box.Right, box.Top, box.Right, box.Bottom, weight);
    SilkLine(raster, box.Right, box.Bottom, box.Left, box.Bottom, weight);
    SilkLine(raster, box.Left, box.Bottom, box.Left, box.Top, weight);
}

void SilkLine(TRaster& raster, float x0, float y0, float x1, float y1, float weight)
{
    // The segment's bounds are inflated by the weight, so the capsule of that radius fits.
    TBox box = TBox{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)}.Inflated(weight);
    FillFlat(raster, box, Sdf::Capsule(x0, y0, x1, y1, weight), Palette::Silk, 0.92f);
}

void ApplyLighting(TRaster& raster)
{
    float w = static_cast<float>(raster.Width()), h = static_cast<float>(raster.Height());
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x) {
            // u and v are pixel-centre coordinates in [-0.5, 0.5], with 0 at the middle of the
            // picture.
            float u = (x + 0.5f) / w - 0.5f, v = (y + 0.5f) / h - 0.5f;
            float toLight = -(u * 0.6f + v * 0.8f);
            // The centre gets a factor of 1. The top-left corner gets about 1 + 0.084 - 0.18 =
            // 0.904, and the bottom-right corner about 1 - 0.084 - 0.18 = 0.736.
            float factor = 1 + 0.12f * toLight - 0.36f * (u * u + v * v);
            raster.At(x, y) = Scale(raster.At(x, y), factor);
        }
}

void AddDust(TRaster& raster, TRandom& random)
{
    // Each speck uses four draws in a fixed order, so the specks, and everything drawn after them,
    // depend on that order.
    for (int i = 0; i < 60; ++i) {
        float x = random.Range(12, 536), y = random.Range(16, 590);
        float radius = random.Range(0.4f, 1.1f);
        float strength = random.Range(0.15f, 0.4f);
        TBox box = BoxAround(x, y, radius * 2 + 2, radius * 2 + 2);
        // The coverage from Cover is scaled by the speck's strength before blending.
        raster.Cover(box, Sdf::Circle(x, y, radius), [&](int px, int py, float c) {
            raster.Blend(px, py, {210, 212, 200}, c * strength);
        });
    }
    // A fibre or two.
    for (int i = 0; i < 3; ++i) {
        // Each fibre is a capsule from a random point, up to 12 pixels in each direction.
        float x = random.Range(30, 500), y = random.Range(40, 560);
        float dx = random.Range(-12, 12), dy = random.Range(-12, 12);
        TBox box = TBox{std::min(x, x + dx), std::min(y, y + dy), std::max(x, x + dx), std::max(y, y + dy)}.Inflated(1);
        raster.Fill(
            box, Sdf::Capsule(x, y, x + dx, y + dy, 0.6f),
            [](float, float) {
                return TRgb{200, 200, 190};
            },
            0.25f);
    }
}

void AddSheen(TRaster& raster)
{
    float w = static_cast<float>(raster.Width()), h = static_cast<float>(raster.Height());
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x) {
            // A broad reflection of the lamp running diagonally across the gloss.
            float t = ((x + 0.5f) / w * 0.75f + (y + 0.5f) / h * 0.55f);
            // t increases diagonally towards the lower right. The band is full where t is 0.42 and
            // fades to nothing 0.3 away, and it lightens pixels by at most 7%.
            float band = 1 - SmoothStep(0, 0.3f, std::fabs(t - 0.42f));
            TRgb& p = raster.At(x, y);
            p = Mix(p, {235, 240, 236}, 0.07f * band);
        }
}

// Applies a separable 3-tap blur with weights 0.2, 0.6 and 0.2, first along rows and then along
// columns. The weights sum to 1, so flat areas keep their colour.
void SoftenFocus(TRaster& raster)
{
    int w = raster.Width(), h = raster.Height();
    std::vector<TRgb> line;
    // Each line is copied into `line` before it is written back, so blurred values never feed into
    // their neighbours. Indices are clamped, so each end pixel counts itself as its missing
    // neighbour.
    auto pass = [&](int count, int length, auto at) {
        line.resize(static_cast<size_t>(length));
        for (int j = 0; j < count; ++j) {
            for (int i = 0; i < length; ++i)
                line[i] = at(i, j);
            for (int i = 0; i < length; ++i) {
                const TRgb& before = line[std::max(i - 1, 0)];
                const TRgb& after = line[std::min(i + 1, length - 1)];
                const TRgb& here = line[i];
                at(i, j) = {0.2f * before.R + 0.6f * here.R + 0.2f * after.R,
                            0.2f * before.G + 0.6f * here.G + 0.2f * after.G,
                            0.2f * before.B + 0.6f * here.B + 0.2f * after.B};
            }
        }
    };
    pass(h, w, [&](int i, int j) -> TRgb& { return raster.At(i, j); });
    // The column pass swaps the roles of i and j so the same lambda walks down the columns.
    pass(w, h, [&](int i, int j) -> TRgb& { return raster.At(j, i); });
}

void AddGrain(TRaster& raster, TRandom& random)
{
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x) {
            TRgb& p = raster.At(x, y);
            // One shared luminance offset plus a smaller offset for each channel gives mostly grey
            // grain with a little colour. There are four Gauss draws per pixel, in raster order.
            float luma = 2.4f * random.Gauss();
            p.R += luma + 0.6f * random.Gauss();
            p.G += luma + 0.6f * random.Gauss();
            p.B += luma + 0.6f * random.Gauss();
        }
}
