// SPDX-License-Identifier: MIT
#include "toolkit/look/ClassicLook.h"
#include "toolkit/graphics/Rects.h"

#include <algorithm>

namespace {

// Both helpers overwrite the canvas brush's style and colour, and the brush keeps them after the
// call.
void Fill(TCanvas* canvas, const RECT& r, TColor color)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(r);
}

void Frame(TCanvas* canvas, const RECT& r, TColor color)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FrameRect(r);
}

RECT Inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// Arrow rows from the wide end: widths glyphWidth, glyphWidth - 2, ... 1.
void PaintArrowGlyph(TCanvas* canvas, const RECT& r, TArrowDirection direction, TColor color)
{
    int width = r.right - r.left, height = r.bottom - r.top;
    int size = std::min(width, height);
    // The wide row is 7, 5 or 3 pixels, chosen by the smaller side of r. A 16 x 16 r gives glyph
    // 7, rows 4, start 4 and depth 6, so rows 7, 5, 3 and 1 pixels wide lie at offsets 6 to 9.
    int glyph = size >= 14 ? 7 : size >= 10 ? 5 : 3;
    int rows = (glyph + 1) / 2;
    bool vertical = direction == adUp || direction == adDown;
    int across = vertical ? width : height, along = vertical ? height : width;
    int start = (across - glyph) / 2, depth = (along - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        // Row i counted from the wide end of the triangle.
        bool wideFirst = direction == adDown || direction == adRight;
        // Down and right arrows put the wide row nearest the top or left; up and left ones reverse
        // the order so the point leads.
        int offset = depth + (wideFirst ? i : rows - 1 - i);
        int from = start + i, to = start + glyph - i;
        RECT line = vertical ? RECT{r.left + from, r.top + offset, r.left + to, r.top + offset + 1}
                             : RECT{r.left + offset, r.top + from, r.left + offset + 1, r.top + to};
        Fill(canvas, line, color);
    }
}

}   // namespace

void DrawEdge(TCanvas* canvas, RECT& r, TEdgeKind kind)
{
    switch (kind) {
    case ekSunken:
        canvas->Frame3D(r, clBtnShadow, clBtnHighlight, 1);
        canvas->Frame3D(r, cl3DDkShadow, cl3DLight, 1);
        break;
    case ekRaised:
        canvas->Frame3D(r, clBtnHighlight, cl3DDkShadow, 1);
        canvas->Frame3D(r, cl3DLight, clBtnShadow, 1);
        break;
    case ekRaisedSoft:
        canvas->Frame3D(r, cl3DLight, cl3DDkShadow, 1);
        canvas->Frame3D(r, clBtnHighlight, clBtnShadow, 1);
        break;
    }
}

void DrawEtchedFrame(TCanvas* canvas, const RECT& r)
{
    // The highlight rectangle is drawn first, so the shadow one, one pixel up and left, covers it
    // where the two cross.
    Frame(canvas, RECT{r.left + 1, r.top + 1, r.right, r.bottom}, clBtnHighlight);
    Frame(canvas, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, clBtnShadow);
}

RECT DrawButtonFace(TCanvas* canvas, RECT r, bool pushed, bool framed, TColor face)
{
    if (framed) {
        Frame(canvas, r, clWindowFrame);
        r = Inset(r, 1);
    }
    if (pushed) {
        Frame(canvas, r, clBtnShadow);
        r = Inset(r, 1);
        Fill(canvas, r, face);
        // A pushed button gets one shadow pixel instead of the two-pixel edge, and the caption
        // area moves one pixel right and down.
        return OffsetRect(r, 1, 1);
    }
    // DrawEdge shrinks r, so the fill covers only the inside of the raised edge.
    DrawEdge(canvas, r, ekRaised);
    Fill(canvas, r, face);
    return r;
}

void FillDither(TCanvas* canvas, const RECT& r, TColor first, TColor second)
{
    // Writes surface pixels directly, bypassing the canvas brush. Without a handle there is
    // nothing to draw on.
    HDC dc = canvas->Handle();
    if (!dc)
        return;
    uint32_t a = ColorToPixel(first), b = ColorToPixel(second);
    // r is moved into surface coordinates and cut to the context's clip.
    RECT area = IntersectRect(OffsetRect(r, dc->Origin.x, dc->Origin.y), dc->Clip);
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = dc->Bits + static_cast<size_t>(y) * dc->Stride;
        // The colour depends on x + y in surface coordinates, so neighbouring fills keep one
        // checkerboard.
        for (int x = area.left; x < area.right; ++x)
            row[x] = ((x + y) & 1) ? b : a;
    }
}

void DrawCheckMark(TCanvas* canvas, int x, int y, TColor color)
{
    // Each column is three pixels high; the columns fall to the third and rise to the last.
    static constexpr int columnTops[7] = {2, 3, 4, 3, 2, 1, 0};
    // Columns 0 to 6 cover rows 2-4, 3-5, 4-6, 3-5, 2-4, 1-3 and 0-2, which fills a 7 x 7 box.
    for (int i = 0; i < 7; ++i)
        Fill(canvas, RECT{x + i, y + columnTops[i], x + i + 1, y + columnTops[i] + 3}, color);
}

void DrawCheckBoxSquare(TCanvas* canvas, int x, int y, TCheckLook look, bool pushed, bool enabled)
{
    RECT r = Bounds(x, y, CheckBoxSize, CheckBoxSize);
    // The sunken edge shrinks the 13-pixel square to 9 x 9, and the check mark placed one pixel in
    // fills the middle 7 x 7.
    DrawEdge(canvas, r, ekSunken);
    // A grayed box gets a dithered interior and a shadow-coloured mark whatever its enabled state.
    if (look == ckGrayed)
        FillDither(canvas, r, clBtnHighlight, clBtnFace);
    else
        Fill(canvas, r, pushed || !enabled ? clBtnFace : clWindow);
    if (look == ckChecked)
        DrawCheckMark(canvas, r.left + 1, r.top + 1, enabled ? clWindowText : clGrayText);
    else if (look == ckGrayed)
        DrawCheckMark(canvas, r.left + 1, r.top + 1, clBtnShadow);
}

void DrawArrow(TCanvas* canvas, const RECT& r, TArrowDirection direction, bool enabled)
{
    if (enabled) {
        PaintArrowGlyph(canvas, r, direction, clBtnText);
        return;
    }
    // A disabled arrow is embossed: a highlight copy one pixel right and down, with the shadow
    // glyph drawn over it.
    PaintArrowGlyph(canvas, OffsetRect(r, 1, 1), direction, clBtnHighlight);
    PaintArrowGlyph(canvas, r, direction, clBtnShadow);
}

void DrawCaption(TCanvas* canvas, const std::string& text, RECT r, unsigned flags, bool enabled, TColor color)
{
    // A clear brush stops DrawText from painting a background behind each line.
    canvas->Brush()->SetStyle(bsClear);
    if (enabled) {
        canvas->Font()->SetColor(color);
        canvas->DrawText(text, r, flags);
        return;
    }
    // The highlight pass is drawn first so that the grey text lies on top of it.
    RECT emboss = OffsetRect(r, 1, 1);
    canvas->Font()->SetColor(clBtnHighlight);
    canvas->DrawText(text, emboss, flags);
    canvas->Font()->SetColor(clGrayText);
    canvas->DrawText(text, r, flags);
}
