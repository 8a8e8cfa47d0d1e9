// SPDX-License-Identifier: MIT
// The one-line edit box: a sunken white field whose text scrolls sideways
// to keep the caret in view.
#include "toolkit/look/ClassicLook.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <algorithm>

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) { SetBounds(0, 0, 121, 21); }

void TEdit::SetCharCase(TEditCharCase value)
{
    if (value == FEdit.CharCase())
        return;
    FEdit.SetCharCase(value);
    SetText(Text());   // converts it
}

RECT TEdit::TextArea() const
{
    int border = BorderStyle() == bsSingle ? 2 : 0;
    return Rect(border + 1, border, std::max(border + 1, Width() - border - 1), std::max(border, Height() - border));
}

void TEdit::Resize()
{
    TCustomEdit::Resize();
    ScrollCaretIntoView();
}

void TEdit::ScrollCaretIntoView()
{
    RECT area = TextArea();
    int visible = area.right - area.left;
    if (visible <= 0)
        return;
    const std::string& text = Text();
    int caretX = TextWidth(std::string_view(text).substr(0, static_cast<size_t>(FEdit.Caret())));
    int scroll = FScrollX;
    if (caretX < scroll)
        scroll = caretX - visible / 4;   // leaves some of the text before the caret in view
    else if (caretX >= scroll + visible)
        scroll = caretX - visible + 1;
    // Once the end of the text is in view, no empty room follows it.
    scroll = std::clamp(scroll, 0, std::max(0, TextWidth(text) + 1 - visible));
    if (scroll == FScrollX)
        return;
    FScrollX = scroll;
    Invalidate();
}

int TEdit::CharIndexAt(int x, int)
{
    const std::string& text = Text();
    int target = x - TextArea().left + FScrollX;
    int at = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int width = TextWidth(std::string_view(text).substr(i, 1));
        if (target < at + width / 2)
            return static_cast<int>(i);
        at += width;
    }
    return static_cast<int>(text.size());
}

void TEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomEdit::MouseDown(button, shift, x, y);
}

void TEdit::MouseMove(TShiftState shift, int x, int y) { TCustomEdit::MouseMove(shift, x, y); }

void TEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { TCustomEdit::MouseUp(button, shift, x, y); }

void TEdit::PaintControl() { Paint(); }

void TEdit::Paint()
{
    TCanvas* canvas = ControlCanvas();
    PaintFace(canvas);
    RECT area = TextArea();
    int y = area.top + std::clamp((area.bottom - area.top - LineHeight()) / 2, 0, 2);
    int x = area.left - FScrollX;
    // The selection and the caret show only while the box has the focus.
    bool focused = Focused();
    int selStart = FEdit.SelStart(), selEnd = selStart + FEdit.SelLength();
    PaintRun(canvas, Text(), focused ? selStart : 0, focused ? selEnd : 0, x, y, area);
    int caret = FEdit.Caret();
    if (focused && IsEnabledInTree())
        PaintCaret(canvas, x + TextWidth(std::string_view(Text()).substr(0, static_cast<size_t>(caret))), y, area,
                   FEdit.InSelection(caret));
}
