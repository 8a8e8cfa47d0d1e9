// SPDX-License-Identifier: MIT
// Measuring and painting the text of edit boxes and memos.
#include "toolkit/look/ClassicLook.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <algorithm>

// ---- metrics ----

void TCustomEdit::UpdateMetrics() const
{
    // Widths are cached per font: all 256 byte values are measured once, so a string's width is
    // the sum of its characters' widths, without kerning.
    if (FMetricsValid)
        return;
    TCanvas canvas;
    canvas.SetFont(Font());
    for (int c = 0; c < 256; ++c)
        FCharWidths[static_cast<size_t>(c)] = canvas.TextWidth(std::string(1, static_cast<char>(c)));
    FLineHeight = canvas.TextMetrics().Height;
    FMetricsValid = true;
}

int TCustomEdit::TextWidth(std::string_view text) const
{
    UpdateMetrics();
    int width = 0;
    // Reading the bytes as unsigned char makes bytes of 0x80 and up index 128 to 255 rather than a
    // negative slot.
    for (unsigned char c : text)
        width += FCharWidths[c];
    return width;
}

int TCustomEdit::LineHeight() const
{
    UpdateMetrics();
    return FLineHeight;
}

void TCustomEdit::FontChanged()
{
    // The cache is dropped before the base handler runs, so any code that measures during the
    // change sees the new font; the scroll is then rechecked because every text width may have
    // changed.
    FMetricsValid = false;
    TWinControl::FontChanged();
    ScrollCaretIntoView();
}

// ---- painting ----

void TCustomEdit::PaintFace(TCanvas* canvas)
{
    RECT r = ClientRect();
    if (BorderStyle() == bsSingle)
        DrawEdge(canvas, r, ekSunken);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    // The control's font is left on the canvas for the text calls that follow.
    canvas->SetFont(Font());
}

void TCustomEdit::PaintRun(TCanvas* canvas, std::string_view text, int selFrom, int selTo, int x, int y,
                           const RECT& clip)
{
    // Selection bounds are clamped, and an end before the start gives an empty selection. For
    // "hello" with 1 to 3, the parts are "h", "el" and "lo"; passing 0 and 0 draws the run with no
    // highlight.
    size_t from = static_cast<size_t>(std::clamp(selFrom, 0, static_cast<int>(text.size())));
    size_t to = static_cast<size_t>(std::clamp(selTo, static_cast<int>(from), static_cast<int>(text.size())));
    std::string_view before = text.substr(0, from), selected = text.substr(from, to - from), after = text.substr(to);
    int selLeft = x + TextWidth(before), selRight = selLeft + TextWidth(selected);

    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(IsEnabledInTree() ? Font()->Color() : clGrayText);
    if (!before.empty())
        canvas->TextRect(clip, x, y, std::string(before));
    if (!after.empty())
        canvas->TextRect(clip, selRight, y, std::string(after));
    if (selected.empty())
        return;
    // The highlight band is clipped, so a selection scrolled partly out of view does not paint
    // outside the text area.
    RECT band = IntersectRect(Rect(selLeft, y, selRight, y + LineHeight()), clip);
    if (IsRectEmpty(band))
        return;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clHighlight);
    canvas->Font()->SetColor(clHighlightText);
    canvas->TextRect(band, selLeft, y, std::string(selected));
}

void TCustomEdit::PaintCaret(TCanvas* canvas, int x, int y, const RECT& clip, bool inSelection)
{
    RECT caret = IntersectRect(Rect(x, y, x + 1, y + LineHeight()), clip);
    if (IsRectEmpty(caret))
        return;
    canvas->Brush()->SetStyle(bsSolid);
    // Inside a selection the caret takes the highlight text colour, so it still shows against the
    // highlight band.
    canvas->Brush()->SetColor(inSelection ? clHighlightText : Font()->Color());
    canvas->FillRect(caret);
}
