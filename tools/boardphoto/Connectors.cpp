// SPDX-License-Identifier: MIT
#include "tools/boardphoto/Connectors.h"

#include "tools/boardphoto/Palette.h"
#include "tools/boardphoto/Random.h"
#include "tools/boardphoto/Shading.h"

namespace {

// Shadow, lit body and glint are painted in that order, each over the last.
void DrawGoldPin(TRaster& raster, float cx, float cy, float size)
{
    TBox pin = BoxAround(cx, cy, size, size);
    auto shape = Sdf::RoundBox(pin, 0.6f);
    CastShadow(raster, pin, shape, 2.0f, 0.45f);
    FillLit(raster, pin, shape, Palette::Gold, {1.4f, 0.55f, 0.25f});
    Glint(raster, cx - size * 0.18f, cy - size * 0.18f, size * 0.35f, 0.55f);
}

// `along` is the size along the header's axis and `across` the size across it.
TBox JumperBox(float cx, float cy, TOrientation orientation, float along, float across)
{
    return orientation == orHorizontal ? BoxAround(cx, cy, along, across) : BoxAround(cx, cy, across, along);
}

}   // namespace

void DrawTwoPinHeader(TRaster& raster, float cx, float cy, TOrientation orientation, TJumperCap cap)
{
    TBox body = JumperBox(cx, cy, orientation, JumperLength, JumperThickness);
    auto shape = Sdf::RoundBox(body, 1.2f);
    CastShadow(raster, body, shape, 3);
    FillLit(raster, body, shape, Palette::BlackPlastic, {1.8f, 0.8f, 0.15f});
    // The two moulded cells, one per pin.
    float dx = orientation == orHorizontal ? JumperLength / 4 : 0;
    float dy = orientation == orHorizontal ? 0 : JumperLength / 4;
    for (int side = -1; side <= 1; side += 2) {
        TBox cell = BoxAround(cx + side * dx, cy + side * dy, 11, 11);
        FillLit(raster, cell, Sdf::RoundBox(cell, 1), Scale(Palette::BlackPlastic, 0.8f), {1.2f, -0.6f, 0});
    }
    // An open header shows its two pins and stops; a capped one gets the cap and no pins.
    if (cap == jcOpen) {
        for (int side = -1; side <= 1; side += 2)
            DrawGoldPin(raster, cx + side * dx, cy + side * dy, 4.4f);
        return;
    }
    // A black cap is the body plastic at 1.15 brightness, so it stands out from the header under
    // it.
    TRgb color = cap == jcRed ? Palette::RedCap : Scale(Palette::BlackPlastic, 1.15f);
    // The cap is 28 by 12.5 pixels, slightly inside the body.
    TBox top = JumperBox(cx, cy, orientation, JumperLength - 2, JumperThickness - 1.5f);
    auto capShape = Sdf::RoundBox(top, 1.8f);
    CastShadow(raster, top, capShape, 7, 0.55f);
    FillLit(raster, top, capShape, color, {2.5f, 0.9f, 0.2f});
    // The grip ridges across the cap's top.
    for (int i = -1; i <= 1; ++i) {
        // There are three ridges 3 pixels apart, each 1.2 pixels thick, running across the cap for
        // JumperThickness - 6, which is 8 pixels.
        TBox ridge = orientation == orHorizontal ? BoxAround(cx + i * 3.0f, cy, 1.2f, JumperThickness - 6)
                                                 : BoxAround(cx, cy + i * 3.0f, JumperThickness - 6, 1.2f);
        FillFlat(raster, ridge, Sdf::RoundBox(ridge, 0.5f), Scale(color, 0.6f), 0.8f);
    }
    Glint(raster, top.Left + 4, top.Top + 3, 3, cap == jcRed ? 0.3f : 0.2f);
}

void DrawPinHeader(TRaster& raster, float cx, float cy, int columns, int rows, float pitch)
{
    // The body is one pixel wider than the pin grid on each side.
    TBox body = BoxAround(cx, cy, columns * pitch + 2, rows * pitch + 2);
    auto shape = Sdf::RoundBox(body, 1);
    CastShadow(raster, body, shape, 3);
    FillLit(raster, body, shape, Palette::BlackPlastic, {1.6f, 0.7f, 0.15f});
    // The pins are centred on (cx, cy): with 2 columns at pitch 10, they sit at cx - 5 and cx + 5.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            DrawGoldPin(raster, cx + (c - (columns - 1) / 2.0f) * pitch, cy + (r - (rows - 1) / 2.0f) * pitch,
                        pitch * 0.36f);
}

void DrawEdgeFingers(TRaster& raster, float left, float top, float bottom, int count, float pitch)
{
    // At pitch 8 each finger is 5.76 pixels wide, leaving a gap of 2.24.
    float width = pitch * 0.72f;
    for (int i = 0; i < count; ++i) {
        float cx = left + pitch / 2 + i * pitch;
        TBox finger{cx - width / 2, top, cx + width / 2, bottom};
        auto shape = Sdf::RoundBox(finger, 0.8f);
        raster.Fill(finger, shape, [&](float x, float y) {
            float t = (y - top) / (bottom - top);
            // Polished gold: bright across the middle, deeper at the ends.
            float factor = 0.88f + 0.3f * (1 - SmoothStep(0.1f, 0.55f, std::fabs(t - 0.38f)));
            // side runs from -0.5 to 0.5 across the finger, so the factor drops from 1.09 times at
            // the left edge to 0.91 times at the right.
            float side = (x - cx) / width;
            factor *= 1 - 0.18f * side;
            return Scale(Palette::Gold, factor);
        });
    }
}

void DrawBracket(TRaster& raster, const TBox& strip)
{
    auto shape = Sdf::RoundBox(strip, 1.5f);
    CastShadow(raster, strip, shape, 6, 0.6f);
    // The fixed seed gives the same streaks on every render, independent of the card's own
    // generator.
    TRandom random(7);
    // There is one streak value per column of the strip; the index is clamped to the last one.
    std::vector<float> streaks(static_cast<size_t>(strip.Width()) + 4);
    for (float& s : streaks)
        s = random.Range(-1, 1);
    float lip = 6;   // the folded edge along the board side
    raster.Fill(strip, shape, [&](float x, float y) {
        float u = (x - strip.Left) / strip.Width();
        // The highlight across the face peaks at 40% of the strip's width and fades by 35% away.
        float factor = 0.92f + 0.22f * (1 - SmoothStep(0, 0.35f, std::fabs(u - 0.4f)));
        factor *= 1 - 0.08f * (y - strip.Top) / strip.Height();
        if (x - strip.Left < lip)
            factor = 0.78f + 0.35f * SmoothStep(lip, 0, x - strip.Left) * 0.6f;
        size_t column = static_cast<size_t>(x - strip.Left);
        factor += 0.03f * streaks[std::min(column, streaks.size() - 1)];
        return Scale(Palette::Nickel, factor);
    });
    // The fold line between the lip and the face.
    TBox fold{strip.Left + lip - 0.6f, strip.Top + 2, strip.Left + lip + 0.6f, strip.Bottom - 2};
    // A 1.2-pixel dark line on the boundary between the lip and the face.
    FillFlat(raster, fold, Sdf::Box(fold), Scale(Palette::Nickel, 0.55f), 0.8f);
}

void DrawDSub37(TRaster& raster, float cx, float cy)
{
    const float pitch = 13;
    const float wide = 262, narrow = 246, across = 30;

    // The flange is 38 by 318 pixels; the screw posts at cy +/- 143 sit inside its half height of
    // 159.
    TBox flange = BoxAround(cx, cy, 38, 318);
    auto flangeShape = Sdf::RoundBox(flange, 2);
    CastShadow(raster, flange, flangeShape, 2.5f, 0.45f);
    FillLit(raster, flange, flangeShape, Scale(Palette::Nickel, 1.04f), {2, 0.5f, 0.12f});

    for (int end = -1; end <= 1; end += 2) {
        float sy = cy + end * 143;
        // A hexagon with flat sides to the left and right.
        const float corners[6][2] = {{0, 1},  {0.866f, 0.5f},   {0.866f, -0.5f},
                                     {0, -1}, {-0.866f, -0.5f}, {-0.866f, 0.5f}};
        std::vector<Sdf::TPoint> hex;
        // The unit corners, scaled by 7.5, give a hexagon with points at top and bottom.
        for (const auto& corner : corners)
            hex.push_back({cx + 7.5f * corner[0], sy + 7.5f * corner[1]});
        auto hexShape = Sdf::Polygon(hex, 0.6f);
        TBox hexBox = Sdf::Bounds(hex).Inflated(1);
        CastShadow(raster, hexBox, hexShape, 6, 0.55f);
        FillLit(raster, hexBox, hexShape, Scale(Palette::Nickel, 1.08f), {1.8f, 0.6f, 0.25f});
        // The dark hole in each post is lit with a negative first value, so it shades the opposite
        // way to the raised parts.
        FillLit(raster, BoxAround(cx, sy, 6, 6), Sdf::Circle(cx, sy, 2.8f), {40, 42, 44}, {1.2f, -0.5f, 0});
        Glint(raster, cx - 3, sy - 3, 3, 0.4f);
    }

    // The left side is `wide` tall and the right side `narrow`. The inset moves each edge inward,
    // and the slope term follows the slanted top and bottom. At inset 2.5 the slope is 16 / 2 /
    // 30, about 0.267, giving half-heights of about 127.8 on the left and 121.2 on the right, with
    // sides at cx -/+ 12.5.
    auto trapezoid = [&](float inset) {
        float l = cx - across / 2 + inset, r = cx + across / 2 - inset;
        float slope = (wide - narrow) / 2 / across;
        float lh = wide / 2 - inset * (1 + slope), rh = narrow / 2 - inset * (1 - slope);
        return std::vector<Sdf::TPoint>{{l, cy - lh}, {r, cy - rh}, {r, cy + rh}, {l, cy + lh}};
    };
    std::vector<Sdf::TPoint> shellPoints = trapezoid(2.5f);
    auto shell = Sdf::Polygon(shellPoints, 2.5f);
    TBox shellBox = Sdf::Bounds(shellPoints).Inflated(3);
    CastShadow(raster, shellBox, shell, 5, 0.5f);
    FillLit(raster, shellBox, shell, Scale(Palette::Nickel, 1.1f), {2.5f, 0.65f, 0.2f});

    std::vector<Sdf::TPoint> insulatorPoints = trapezoid(6.5f);
    auto insulator = Sdf::Polygon(insulatorPoints, 1.5f);
    TBox insulatorBox = Sdf::Bounds(insulatorPoints).Inflated(2);
    // The insulator, inset 6.5, is painted over the shell, so the shell shows only as a rim.
    FillLit(raster, insulatorBox, insulator, {40, 40, 42}, {3, -0.7f, 0.1f});

    for (int i = 0; i < 19; ++i) {
        // The 19 pins span cy - 117 to cy + 117 at x = cx - 6.5.
        float px = cx - 6.5f, py = cy + (i - 9) * pitch;
        TBox pin = BoxAround(px, py, 6, 6);
        FillLit(raster, pin, Sdf::Circle(px, py, 2.5f), Palette::Gold, {1.2f, 0.5f, 0.2f});
        Glint(raster, px - 0.8f, py - 0.8f, 1.4f, 0.5f);
    }
    for (int i = 0; i < 18; ++i) {
        // The 18 pins sit half a pitch off the 19, from cy - 110.5 to cy + 110.5, so the two rows
        // are staggered.
        float px = cx + 6.5f, py = cy + (i - 8.5f) * pitch;
        TBox pin = BoxAround(px, py, 6, 6);
        FillLit(raster, pin, Sdf::Circle(px, py, 2.5f), Palette::Gold, {1.2f, 0.5f, 0.2f});
        Glint(raster, px - 0.8f, py - 0.8f, 1.4f, 0.5f);
    }
}
