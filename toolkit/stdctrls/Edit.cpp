// SPDX-License-Identifier: MIT
// What edit boxes and memos share: the text set from code, and the keyboard
// and the mouse handed to the editing state. The subclasses lay the text out
// and paint it.
//
// Setting the text from code puts the caret at the start with nothing
// selected, as the platform's edit control does.
#include "toolkit/stdctrls/StdCtrls.h"

#include <algorithm>

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    SetColor(clWindow);
    SetTabStop(true);
}

// ---- text and selection ----

void TCustomEdit::SetText(const std::string& value)
{
    std::string text = value;
    FEdit.ApplyCharCase(text);
    if (text == Text())
        return;
    TWinControl::SetText(text);
    FScrollX = 0;
    FEdit.Reset();
    ScrollCaretIntoView();
    Invalidate();
    Change();
}

void TCustomEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomEdit::StoreEditText(const std::string& text) { TWinControl::SetText(text); }

void TCustomEdit::EditUpdated(bool textChanged)
{
    ScrollCaretIntoView();
    Invalidate();
    if (textChanged)
        Change();
}

void TCustomEdit::SetSelStart(int value) { FEdit.Select(value, value); }

void TCustomEdit::SetSelLength(int value)
{
    int start = FEdit.SelStart();
    FEdit.Select(start, start + std::max(0, value));
}

void TCustomEdit::SetSelText(const std::string& value) { FEdit.ReplaceSelection(value, false); }

void TCustomEdit::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    ScrollCaretIntoView();
    Invalidate();
}

int TCustomEdit::CharIndexAt(int, int) { return 0; }

// ---- keyboard ----

void TCustomEdit::DoEnter()
{
    if (FAutoSelect && !FEdit.MultiLine())
        FEdit.SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::KeyDown(WORD& key, TShiftState shift)
{
    TComponentRef<TCustomEdit> self = this;
    TWinControl::KeyDown(key, shift);
    if (!self)
        return;
    if (key && FEdit.KeyDown(key, shift))
        key = 0;
}

void TCustomEdit::KeyPress(char& key)
{
    TComponentRef<TCustomEdit> self = this;
    TWinControl::KeyPress(key);
    if (!self)
        return;
    if (key && FEdit.KeyPress(key))
        key = 0;
}

// ---- mouse ----

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TComponentRef<TCustomEdit> self = this;
    TWinControl::MouseDown(button, shift, x, y);
    if (!self)
        return;
    if (button != mbLeft)
        return;
    int pos = CharIndexAt(x, y);
    if (shift.Contains(ssDouble))
        FEdit.SelectWordAt(pos);
    else
        FEdit.PressAt(pos, shift.Contains(ssShift));
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y)
{
    TComponentRef<TCustomEdit> self = this;
    TWinControl::MouseMove(shift, x, y);
    if (!self)
        return;
    if (FEdit.Dragging())
        FEdit.DragTo(CharIndexAt(x, y));
}

void TCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TComponentRef<TCustomEdit> self = this;
    TWinControl::MouseUp(button, shift, x, y);
    if (!self)
        return;
    if (button == mbLeft)
        FEdit.Release();
}
