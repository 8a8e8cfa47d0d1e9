// SPDX-License-Identifier: MIT
// Push buttons: pushed in while the mouse or Space holds them, clicked on
// release; the form's default (Enter) and cancel (Escape) buttons.
#include "toolkit/look/ClassicLook.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/stdctrls/StdCtrls.h"

namespace {
// Pixels between each client edge and the dotted focus rectangle; on the default 75 by 25 button
// the rectangle runs from (4,4) to (71,21).
constexpr int FocusInset = 4;
}   // namespace

TButton::TButton(TComponent* owner) : TButtonControl(owner)
{
    SetBounds(0, 0, 75, 25);
    SetColor(clBtnFace);
}

// Without a parent form only the flag and the repaint change; Register hands the flag to a form
// later, after loading or reparenting.
void TButton::SetDefault(bool value)
{
    if (value == FDefault)
        return;
    FDefault = value;
    // The previous default is read before SetDefaultButton replaces it, so the button that loses
    // the role can still be repainted without its frame.
    if (TCustomForm* form = ParentForm()) {
        // The button that was the default loses its frame.
        if (TWinControl* previous = form->DefaultButton(); previous && previous != this && value)
            previous->Invalidate();
        form->SetDefaultButton(this, value);
    }
    // The button repaints itself too, because DrawsFrame depends on FDefault.
    Invalidate();
}

// Nothing is repainted, because DrawsFrame does not look at FCancel.
void TButton::SetCancel(bool value)
{
    if (value == FCancel)
        return;
    FCancel = value;
    if (TCustomForm* form = ParentForm())
        form->SetCancelButton(this, value);
}

// Does nothing for a null form or for a button that is neither default nor cancel.
void TButton::Register(TCustomForm* form)
{
    if (!form || (!FDefault && !FCancel))
        return;
    if (FDefault)
        form->SetDefaultButton(this, true);
    if (FCancel)
        form->SetCancelButton(this, true);
}

// Both registrations are withdrawn, whatever the flags say; a form that is being destroyed is left
// alone.
void TButton::Unregister(TCustomForm* form)
{
    if (!form || form->IsDestroying())
        return;
    form->SetDefaultButton(this, false);
    form->SetCancelButton(this, false);
}

void TButton::SetParent(TWinControl* parent)
{
    // Forms are compared before and after the move, so reparenting inside the same form keeps the
    // registrations; a move between forms unregisters from the old one and registers with the new
    // one.
    TCustomForm* before = ParentForm();
    TButtonControl::SetParent(parent);
    TCustomForm* after = ParentForm();
    if (before == after)
        return;
    Unregister(before);
    Register(after);
}

void TButton::Loaded()
{
    TButtonControl::Loaded();
    // Flags read during loading may have been set while no parent form was known, so they are
    // registered once loading ends.
    Register(ParentForm());
}

void TButton::Click()
{
    // A nonzero ModalResult is handed to the form before the base Click runs; zero leaves the
    // form's result alone.
    if (FModalResult != 0)
        if (TCustomForm* form = ParentForm())
            form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

// DrawsFrame on the default button depends on which control is active, so a focus change onto or
// off this button repaints that default button.
void TButton::RepaintDefaultButton()
{
    if (TCustomForm* form = ParentForm())
        if (TWinControl* button = form->DefaultButton(); button && button != this)
            button->Invalidate();
}

void TButton::DoEnter()
{
    RepaintDefaultButton();
    TButtonControl::DoEnter();
}

void TButton::DoExit()
{
    RepaintDefaultButton();
    TButtonControl::DoExit();
}

bool TButton::DrawsFrame() const
{
    if (Focused())
        return true;
    TCustomForm* form = ParentForm();
    // A focused button always wears the frame; otherwise only a default button does, and only when
    // it is the form's registered default or there is no form.
    if (!FDefault || (form && form->DefaultButton() != this))
        return false;
    // While another button has the focus, Enter clicks that one, and it wears the frame.
    TWinControl* active = form ? form->ActiveControl() : nullptr;
    return !(active && active != this && active->ClicksOnReturn());
}

void TButton::PaintControl()
{
    TCanvas* canvas = ControlCanvas();
    RECT r = ClientRect();
    RECT caption = DrawButtonFace(canvas, r, Pressed(), DrawsFrame(), Color());
    canvas->SetFont(Font());
    DrawCaption(canvas, Caption(), caption, DT_SINGLELINE | DT_CENTER | DT_VCENTER, IsEnabledInTree(), Font()->Color());
    if (Focused())
        canvas->DrawFocusRect(
            Rect(r.left + FocusInset, r.top + FocusInset, r.right - FocusInset, r.bottom - FocusInset));
}

bool TButton::AcceleratorPressed()
{
    // The click happens even when the button cannot take the focus; true reports the accelerator
    // as handled.
    if (CanFocus())
        SetFocus();
    Click();
    return true;
}
