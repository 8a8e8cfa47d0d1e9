// SPDX-License-Identifier: MIT
#include "tools/boardphoto/Parts.h"

#include "tools/boardphoto/Board.h"
#include "tools/boardphoto/Palette.h"
#include "tools/boardphoto/Random.h"
#include "tools/boardphoto/Shading.h"
#include "tools/boardphoto/StrokeFont.h"

namespace {

// Maps a box given along and across a part's length onto the picture.
TBox Oriented(float cx, float cy, TOrientation orientation, float along, float across, float length, float thickness)
{
    // Horizontal parts map along to +x and across to +y. Vertical parts map along to +y and across
    // to -x, and the box's length and thickness swap. For example, at (100, 100) vertical, along
    // 10 and across 5 give a box centred on (95, 110).
    if (orientation == orHorizontal)
        return BoxAround(cx + along, cy + across, length, thickness);
    return BoxAround(cx - across, cy + along, thickness, length);
}

void DrawLeg(TRaster& raster, const TBox& leg)
{
    FillLit(raster, leg, Sdf::RoundBox(leg, 0.5f), Palette::Tin, {1.0f, 0.45f, 0.2f});
}

// The marking is split at the first '\n' only. Everything after it, including any further
// newlines, becomes the second line.
void DrawMarking(TRaster& raster, float cx, float cy, const std::string& marking, float height, bool vertical,
                 const TRgb& ink)
{
    std::string first = marking, second;
    size_t split = marking.find('\n');
    if (split != std::string::npos) {
        first = marking.substr(0, split);
        second = marking.substr(split + 1);
    }
    TTextStyle style;
    style.Height = height;
    style.Weight = 0.85f;
    style.Color = ink;
    style.Opacity = 0.85f;
    style.Vertical = vertical;
    style.Align = taCenter;
    float lineGap = height * 1.6f;
    int lines = second.empty() ? 1 : 2;
    // This centres the line block on the given point. With height 5, lineGap is 8 and two lines
    // give top = -(10 + 3) / 2 = -6.5, so the lines sit at offsets -6.5 and 1.5.
    float top = -(lines * height + (lines - 1) * (lineGap - height)) / 2;
    for (int i = 0; i < lines; ++i) {
        const std::string& text = i == 0 ? first : second;
        float offset = top + i * lineGap;
        // Vertical text stacks its lines along x instead of y.
        if (vertical)
            DrawText(raster, cx + offset, cy, text, style);
        else
            DrawText(raster, cx, cy + offset, text, style);
    }
}

}   // namespace

// Layers are painted in this order: pads, socket, legs, shadow, body, notch and dot, then marking.
// Each covers the ones before it, so reordering changes what shows.
void DrawDip(TRaster& raster, float cx, float cy, const TDip& dip)
{
    // Ten pins at pitch 10 give length 100 and firstLeg -45, so the legs sit from -45 to 45 along
    // the body.
    float length = dip.PinsPerSide * dip.Pitch;
    float firstLeg = -(dip.PinsPerSide - 1) * dip.Pitch / 2;
    // The default pitch of 10 gives 4.2, which is capped to 4. The optocoupler's 6.5 pitch gives
    // about 2.73.
    float legWidth = std::min(4.0f, dip.Pitch * 0.42f);
    TOrientation o = dip.Orientation;

    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < dip.PinsPerSide; ++i) {
            TBox pad = Oriented(cx, cy, o, firstLeg + i * dip.Pitch, side * dip.RowSpacing / 2, legWidth + 2.5f,
                                legWidth + 4);
            DrawPad(raster, pad.CenterX(), pad.CenterY(), pad.Width(), pad.Height(), true);
        }

    TBox body = Oriented(cx, cy, o, 0, 0, length - 1, dip.BodyAcross);
    if (dip.Socketed) {
        // The socket extends 3 pixels beyond the body on every side. It is painted before the legs
        // and body so both sit on it.
        TBox socket = body.Inflated(3);
        auto socketShape = Sdf::RoundBox(socket, 1);
        CastShadow(raster, socket, socketShape, 2.5f);
        FillLit(raster, socket, socketShape, Palette::BlackPlastic, {1.5f, 0.5f, 0.1f});
    }

    // Legs run from the body out over the pads.
    float legReach = dip.RowSpacing / 2 + 1.5f - dip.BodyAcross / 2;
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < dip.PinsPerSide; ++i) {
            // With the defaults, legReach is 15 + 1.5 - 11 = 5.5. Each leg is then centred 13.25
            // from the axis and 6.5 long, spanning 10 to 16.5. It starts just under the body edge
            // and ends 1.5 past the pad row at 15.
            TBox leg = Oriented(cx, cy, o, firstLeg + i * dip.Pitch, side * (dip.BodyAcross / 2 + legReach / 2 - 0.5f),
                                legWidth, legReach + 1);
            DrawLeg(raster, leg);
        }

    auto shape = Sdf::RoundBox(body, 1.2f);
    // The shadow is cast before the fill so the body covers its own shadow.
    CastShadow(raster, body, shape, 3.5f);
    FillLit(raster, body, shape, dip.Body, {2.0f, 0.9f, 0.18f});

    // The notch at pin 1's end and the moulded dot beside pin 1.
    float notchAlong = -length / 2 + 0.5f;
    TBox notchBox = Oriented(cx, cy, o, notchAlong, 0, 6, 6);
    auto notch = Sdf::Circle(notchBox.CenterX(), notchBox.CenterY(), 2.6f);
    FillFlat(
        raster, notchBox, [&](float x, float y) { return std::max(notch(x, y), shape(x, y)); }, Scale(dip.Body, 0.55f));
    // With BodyAcross 22, the dot sits 6.5 pixels across from the centre line, on the +across side
    // next to pin 1.
    TBox dot = Oriented(cx, cy, o, firstLeg + 1, dip.BodyAcross / 2 - 4.5f, 3, 3);
    FillFlat(raster, dot, Sdf::Circle(dot.CenterX(), dot.CenterY(), 1.3f), Scale(dip.Body, 0.6f));

    if (!dip.Marking.empty()) {
        // The text height is 0.28 of the body width, capped at 5. A 22-pixel body gives 6.16,
        // which becomes 5.
        float height = std::min(5.0f, dip.BodyAcross * 0.28f);
        DrawMarking(raster, body.CenterX(), body.CenterY(), dip.Marking, height, o == orVertical, Palette::ChipInk);
    }
}

void DrawOptocoupler(TRaster& raster, float cx, float cy, bool white)
{
    TDip dip;
    dip.PinsPerSide = 2;
    dip.Pitch = 6.5f;
    dip.RowSpacing = 22;
    dip.BodyAcross = 14;
    dip.Orientation = orHorizontal;
    // Both the standard and the white variant use four legs, two per side.
    dip.Body = white ? Palette::WhitePlastic : Palette::ChipBody;
    DrawDip(raster, cx, cy, dip);
}

void DrawRelay(TRaster& raster, float cx, float cy, float width, float height, const TRgb& body)
{
    TBox box = BoxAround(cx, cy, width, height);
    auto shape = Sdf::RoundBox(box, 2);
    CastShadow(raster, box, shape, 7, 0.55f);
    FillLit(raster, box, shape, body, {2.5f, 0.7f, 0.16f});
    // A faint seam where the cover meets its base.
    TBox seam = box.Inflated(-2.5f);
    auto seamShape = Sdf::RoundBox(seam, 1.5f);
    raster.Cover(seam.Inflated(1), seamShape, [&](int x, int y, float c) {
        // Cover only reaches pixels with a distance below 0.5. This test also drops pixels deeper
        // than 1.2 inside, leaving a thin ring about 1.7 pixels wide just inside the inset edge.
        if (seamShape(x + 0.5f, y + 0.5f) > -1.2f)
            raster.Blend(x, y, Scale(body, 0.8f), 0.35f * c);
    });
    TTextStyle style;
    style.Height = 4.2f;
    style.Weight = 0.8f;
    style.Vertical = true;
    style.Align = taCenter;
    style.Opacity = 0.9f;
    // The three vertical text columns sit at x offsets -7, -0.5 and 5.5 from the centre.
    DrawText(raster, cx - 7, cy, "SR-5V", style);
    DrawText(raster, cx - 0.5f, cy, "1A 30VDC", style);
    style.Height = 3.6f;
    DrawText(raster, cx + 5.5f, cy, "DC5V", style);
    Glint(raster, box.Left + 5, box.Top + 5, 4, 0.18f);
}

void DrawResistorNetwork(TRaster& raster, float cx, float cy, int pins, TOrientation orientation)
{
    float length = pins * 10.0f;
    for (int i = 0; i < pins; ++i) {
        // The pads are centred at a 10-pixel pitch. Nine pins place them from -40 to 40 along the
        // body.
        TBox pad = Oriented(cx, cy, orientation, -(pins - 1) * 5.0f + i * 10, 0, 7, 7);
        DrawPad(raster, pad.CenterX(), pad.CenterY(), 7, 7, true);
    }
    TBox body = Oriented(cx, cy, orientation, 0, 0, length - 2, 8);
    auto shape = Sdf::RoundBox(body, 3);
    CastShadow(raster, body, shape, 6);
    FillLit(raster, body, shape, {32, 32, 34}, {2.2f, 0.9f, 0.2f});
    // The pin-1 dot sits 5 pixels in from the first pin's end.
    TBox dot = Oriented(cx, cy, orientation, -length / 2 + 5, 0, 3, 3);
    FillFlat(raster, dot, Sdf::Circle(dot.CenterX(), dot.CenterY(), 1.2f), Palette::ChipInk, 0.8f);
    DrawMarking(raster, body.CenterX(), body.CenterY(), "103J", 3.6f, orientation == orVertical, Palette::ChipInk);
}

void DrawCeramicCapacitor(TRaster& raster, float cx, float cy, TOrientation orientation, const TRgb& body)
{
    for (int side = -1; side <= 1; side += 2) {
        TBox pad = Oriented(cx, cy, orientation, side * 5.0f, 0, 6, 6);
        DrawPad(raster, pad.CenterX(), pad.CenterY(), 6, 6, true);
    }
    TBox box = Oriented(cx, cy, orientation, 0, 0, 9, 6);
    auto shape = Sdf::RoundBox(box, 2.6f);
    CastShadow(raster, box, shape, 4);
    FillLit(raster, box, shape, body, {2.5f, 0.7f, 0.2f});
    Glint(raster, box.Left + 2.5f, box.Top + 2.2f, 2, 0.35f);
}

void DrawElectrolytic(TRaster& raster, float cx, float cy, float radius)
{
    TBox box = BoxAround(cx, cy, radius * 2, radius * 2);
    auto shape = Sdf::Circle(cx, cy, radius);
    CastShadow(raster, box, shape, 10, 0.6f);
    FillLit(raster, box, shape, {24, 40, 96}, {3, 0.8f, 0.25f});
    // The polarity stripe printed down the sleeve, on the negative side.
    raster.Cover(box, shape, [&](int x, int y, float c) {
        float dx = x + 0.5f - cx;
        // Only the +x side gets the stripe. It fades in between 0.45 and 0.6 of the radius and
        // then holds at alpha 0.7.
        if (dx > radius * 0.45f)
            raster.Blend(x, y, {150, 170, 200}, c * SmoothStep(radius * 0.45f, radius * 0.6f, dx) * 0.7f);
    });
    // The top disc is 3.2 pixels smaller in radius than the sleeve, so a radius of 12 gives 8.8.
    float top = radius - 3.2f;
    TBox topBox = BoxAround(cx, cy, top * 2, top * 2);
    auto topShape = Sdf::Circle(cx, cy, top);
    FillLit(raster, topBox, topShape, {176, 180, 184}, {1.5f, -0.4f, 0.3f});
    // The scored vent: a cross pressed into the can.
    auto groove = [&](float x0, float y0, float x1, float y1) {
        // The min and max let either endpoint come first. The 1-pixel inflation leaves room for
        // the capsule's width.
        TBox b = TBox{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)}.Inflated(1);
        FillFlat(raster, b, Sdf::Capsule(x0, y0, x1, y1, 0.9f), {120, 124, 128}, 0.7f);
    };
    float r = top * 0.62f;
    groove(cx - r, cy, cx + r, cy);
    groove(cx, cy - r, cx, cy + r);
    Glint(raster, cx - top * 0.45f, cy - top * 0.45f, top * 0.5f, 0.45f);
}

void DrawOscillator(TRaster& raster, float cx, float cy, const std::string& frequency)
{
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            DrawPad(raster, cx + sx * 30, cy + sy * 15, 6, 6, true);
    TBox box = BoxAround(cx, cy, 52, 26);
    auto shape = Sdf::RoundBox(box, 4);
    CastShadow(raster, box, shape, 5);
    FillLit(raster, box, shape, {186, 190, 192}, {3.5f, 0.45f, 0.3f});
    // A broad soft highlight across the top of the can.
    raster.Cover(box, shape, [&](int x, int y, float c) {
        // The horizontal fraction minus 0.4 times the vertical fraction makes the band slant. It
        // is strongest where t is 0.3 and gone 0.22 away from that.
        float t = (x + 0.5f - box.Left) / box.Width() - (y + 0.5f - box.Top) / box.Height() * 0.4f;
        float band = 1 - SmoothStep(0, 0.22f, std::fabs(t - 0.3f));
        raster.Blend(x, y, {250, 250, 252}, c * band * 0.45f);
    });
    TTextStyle style;
    style.Height = 4.6f;
    style.Weight = 0.85f;
    style.Color = {70, 72, 76};
    style.Align = taCenter;
    DrawText(raster, cx, cy - 6, frequency, style);
    DrawText(raster, cx, cy + 2, "OSC", style);
    // This dot marks the bottom-left corner of the can.
    TBox dot = BoxAround(box.Left + 5, box.Bottom - 5, 3, 3);
    FillFlat(raster, dot, Sdf::Circle(dot.CenterX(), dot.CenterY(), 1.3f), {70, 72, 76});
}

void DrawResistor(TRaster& raster, float cx, float cy, TOrientation orientation)
{
    for (int side = -1; side <= 1; side += 2) {
        TBox pad = Oriented(cx, cy, orientation, side * 13.0f, 0, 6, 6);
        DrawPad(raster, pad.CenterX(), pad.CenterY(), 6, 6, true);
        // The leads span 6 to 13 from the centre. They bridge the gap between the body's end at 7
        // and the pad centre at 13.
        TBox lead = Oriented(cx, cy, orientation, side * 9.5f, 0, 7, 1.6f);
        DrawLeg(raster, lead);
    }
    TBox body = Oriented(cx, cy, orientation, 0, 0, 14, 5.5f);
    auto shape = Sdf::RoundBox(body, 2.5f);
    CastShadow(raster, body, shape, 3);
    FillLit(raster, body, shape, {196, 172, 128}, {2.5f, 0.6f, 0.15f});
    static const TRgb bands[] = {{120, 70, 30}, {20, 20, 20}, {200, 110, 20}, {190, 160, 60}};
    for (int i = 0; i < 4; ++i) {
        // The band centres are -4.5, -1.5 and 1.5, then 5.5 for the fourth, which gets an extra
        // 1-pixel gap (-4.5 + 9 + 1).
        TBox band = Oriented(cx, cy, orientation, -4.5f + i * 3 + (i == 3 ? 1 : 0), 0, 1.6f, 5.5f);
        raster.Cover(band, Sdf::Box(band), [&](int x, int y, float c) {
            // Bands are blended only inside the body shape, so they follow its rounded ends.
            if (shape(x + 0.5f, y + 0.5f) < 0)
                raster.Blend(x, y, bands[i], c * 0.85f);
        });
    }
}

void DrawBarcodeLabel(TRaster& raster, const TBox& box, const std::string& serial, unsigned seed)
{
    auto shape = Sdf::RoundBox(box, 1);
    CastShadow(raster, box, shape, 0.8f, 0.3f);
    FillLit(raster, box, shape, {238, 236, 228}, {1, 0.15f, 0.05f});
    // This generator is seeded from the caller's value alone, so the bars do not depend on the
    // card's own random sequence.
    TRandom random(seed);
    float x = box.Left + 4;
    float barBottom = box.Bottom - 8;
    while (x < box.Right - 5) {
        // Bars are 0.8, 1.6 or 2.4 pixels wide, and gaps range from 0.8 to 2.4. The loop ends
        // before a bar would cross Right - 4.
        float width = 0.8f + random.Below(3) * 0.8f;
        if (x + width > box.Right - 4)
            break;
        TBox bar{x, box.Top + 3, x + width, barBottom};
        FillFlat(raster, bar, Sdf::Box(bar), {28, 28, 30});
        x += width + 0.8f + random.Below(3) * 0.8f;
    }
    TTextStyle style;
    style.Height = 3.8f;
    style.Weight = 0.75f;
    style.Color = {40, 40, 42};
    style.Align = taCenter;
    // The serial text sits at Bottom - 6, just below where the bars end at Bottom - 8.
    DrawText(raster, box.CenterX(), box.Bottom - 6, serial, style);
}
