// SPDX-License-Identifier: MIT
// Drawing of the combo box: a sunken field with the drop-down button at its
// right end; the editable style shows its text with selection and caret, the
// choose-only style its item, highlighted while the combo has the focus.
#include "toolkit/look/ClassicLook.h"
#include "toolkit/stdctrls/ClassicScrollBar.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <algorithm>

namespace {

// The drop-down button: a raised face with a down arrow, pushed in while pressed.
void DrawDropButton(TCanvas* canvas, RECT r, bool pressed, bool enabled)
{
    // The glyph rectangle is kept apart from r, so when pressed the face shrinks inside its shadow
    // frame while the arrow shifts one pixel right and down.
    RECT glyph = r;
    canvas->Brush()->SetStyle(bsSolid);
    if (pressed) {
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(r);
        r = Rect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
        glyph = OffsetRect(glyph, 1, 1);
    } else {
        DrawEdge(canvas, r, ekRaisedSoft);
    }
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(r);
    DrawArrow(canvas, glyph, adDown, enabled);
}

}   // namespace

RECT TComboBox::ButtonRect() const
{
    int width = Width(), height = Height();
    // The button is ScrollBarSize wide, but never more than the width left after the 2-pixel
    // edges: with a width of 10 it is 6 wide, from x 2 to 8; with a width of 3 it is 0 wide and is
    // not drawn.
    int buttonWidth = std::min(ScrollBarSize, std::max(0, width - 4));
    return Rect(width - 2 - buttonWidth, 2, width - 2, std::max(2, height - 2));
}

RECT TComboBox::FieldRect() const
{
    RECT button = ButtonRect();
    // The field runs from the left edge to the button's left; the max keeps it from turning inside
    // out when the control is very small.
    return Rect(2, 2, std::max(2, static_cast<int>(button.left)), std::max(2, Height() - 2));
}

void TComboBox::PaintControl()
{
    TCanvas* canvas = ControlCanvas();
    bool enabled = IsEnabledInTree();
    bool focused = Focused();
    RECT field = FieldRect();
    canvas->Brush()->SetStyle(bsSolid);
    // A disabled combo fills with the button face colour, not its own colour.
    canvas->Brush()->SetColor(enabled ? Color() : clBtnFace);
    canvas->FillRect(ClientRect());
    canvas->SetFont(Font());
    if (!enabled)
        canvas->Font()->SetColor(clGrayText);
    // "Wg" gives a height that covers both ascenders and descenders; the text is centred on that
    // height within the field.
    int textHeight = canvas->TextHeight("Wg");
    int textTop = field.top + (field.bottom - field.top - textHeight) / 2;

    if (Editable()) {
        // Text first: it may run under the edge and button, which are drawn over it.
        RECT clip = Rect(field.left + 1, field.top, field.right, field.bottom);
        // FScrollX is the sideways scroll kept by ScrollCaretIntoView, so text scrolled off to the
        // left starts before the clip.
        int x = field.left + 2 - FScrollX;
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextRect(clip, x, textTop, Text());
        int selStart = FEdit.SelStart(), selLength = FEdit.SelLength();
        // The selected part is drawn a second time over the plain text, in highlight colours and
        // clipped to the field, so only the selection changes colour.
        if (focused && enabled && selLength > 0) {
            int from = x + TextOffset(selStart), to = x + TextOffset(selStart + selLength);
            RECT selection = IntersectRect(Rect(from, textTop, to, textTop + textHeight), clip);
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clHighlight);
            canvas->Font()->SetColor(clHighlightText);
            canvas->TextRect(selection, from, textTop, FEdit.SelText());
        }
        if (focused && enabled) {
            int caret = x + TextOffset(FEdit.Caret());
            // The one-pixel caret is drawn only when it falls inside the clip, so it never lands
            // on the edge or the button.
            if (caret >= clip.left && caret < clip.right) {
                canvas->Brush()->SetStyle(bsSolid);
                canvas->Brush()->SetColor(clWindowText);
                canvas->FillRect(Rect(caret, textTop, caret + 1, textTop + textHeight));
            }
        }
    } else {
        RECT inner = Rect(field.left + 1, field.top + 1, field.right - 1, field.bottom - 1);
        // In the choose-only style, focus is shown by filling the field with the highlight colour
        // and adding a focus rectangle, not by a caret.
        if (focused && enabled && !IsRectEmpty(inner)) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clHighlight);
            canvas->FillRect(inner);
            canvas->Font()->SetColor(clHighlightText);
        }
        RECT textRect = Rect(inner.left + 1, inner.top, inner.right - 1, inner.bottom);
        canvas->Brush()->SetStyle(bsClear);
        canvas->DrawText(Text(), textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
        if (focused && enabled && !IsRectEmpty(inner))
            canvas->DrawFocusRect(inner);
    }

    RECT edge = ClientRect();
    // The sunken edge and the button are painted after the contents, so any text that ran under
    // them is covered.
    DrawEdge(canvas, edge, ekSunken);
    RECT button = ButtonRect();
    if (!IsRectEmpty(button))
        DrawDropButton(canvas, button, FButtonDown, enabled);
}
