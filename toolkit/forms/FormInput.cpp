// SPDX-License-Identifier: MIT
// How a form routes the pointer and the keyboard to its controls: hit-testing,
// hover, capture and clicks for the pointer; menus, accelerators, Tab, Enter
// and Escape, then the focused control for the keyboard.
//
// Every call into a control may run a handler that frees it, another control
// or the form: what the routing holds across such a call it holds by
// TComponentRef, and it looks before going on.
#include "toolkit/forms/Menus.h"

#include <cctype>

namespace {

using MouseAction = platform::MouseInput::Action;
using KeyAction = platform::KeyInput::Action;

TShiftState ShiftOf(uint32_t modifiers)
{
    TShiftState s;
    if (modifiers & MK_SHIFT)
        s.Include(ssShift);
    if (modifiers & MK_CONTROL)
        s.Include(ssCtrl);
    if (modifiers & platform::ModAlt)
        s.Include(ssAlt);
    return s;
}

bool Usable(TWinControl* c) { return c && c->Visible() && c->IsEnabledInTree() && c->Showing(); }

// The first control inside `parent`, in z-order, whose caption marks `key`
// and that acts on it.
bool PressAccelerator(TWinControl* parent, char key)
{
    if (!std::isalnum(static_cast<unsigned char>(key)))
        return false;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible() || !c->IsEnabledInTree())
            continue;
        if (MnemonicOf(c->Caption()) == std::toupper(static_cast<unsigned char>(key)) && c->AcceleratorPressed())
            return true;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (PressAccelerator(w, key))
                return true;
    }
    return false;
}

}   // namespace

void TCustomForm::HandleMouse(const platform::MouseInput& input)
{
    // The wheel goes to the focused window, wherever the pointer is.
    if (input.What != MouseAction::Wheel)
        FPointer.On = input.What != MouseAction::Leave;
    if (!Application || !Application->AcceptsInput(this) || input.Button == 2)
        return;
    if (input.What == MouseAction::Leave) {
        // Off the window; another window of ours hears of the pointer itself.
        if (!FPointer.Capture)
            SetHover(nullptr);
        return;
    }
    // The pointer is hit-tested against what the window has shown: a move
    // before its first paint is taken up again after it.
    if (!FPaintedOnce && input.What == MouseAction::Move)
        return;
    // The surface is the whole window; the display may show less of it.
    POINT p{input.At.x + NativeOffset().x, input.At.y + NativeOffset().y};
    if (HandleFrameMouse(input, p))
        return;
    TComponentRef<TCustomForm> self = this;
    bool press = input.What == MouseAction::Press;
    TComponentRef<TControl> capture = FPointer.Capture.Get();
    RECT bar = MenuBarRect();
    bool onBar = PtInRect(&bar, p) && !capture;
    // The menu bar works in its own coordinates.
    POINT onMenu{p.x - bar.left, p.y - bar.top};

    // A press on the bar leaves the bar's own drop-down to the bar.
    if (press && Application->DropDown() && Application->DropDown() != this && !(onBar && FMenu->IsOpen()))
        Application->CloseDropDown();
    if (!self)
        return;
    if (press && !onBar && FMenu)
        FMenu->CloseMenus();

    if (onBar) {
        SetHover(this);
        if (!self)
            return;
        if (input.What == MouseAction::Move)
            FMenu->BarMouseMove(onMenu);
        else if (press && input.Button == 1)
            FMenu->BarMouseDown(onMenu);
        else if (input.What == MouseAction::Release && input.Button == 1)
            FMenu->BarMouseUp(onMenu);
        return;
    }
    if (FMenu && FMenu->IsOpen()) {
        if (input.What == MouseAction::Move)
            FMenu->BarMouseMove(onMenu);
        else if (input.What == MouseAction::Release && input.Button == 1 && FMenu->BarMouseUp(onMenu))
            return;
        if (!self)
            return;
    }

    POINT origin = ClientSurfaceOrigin();
    TControl* under = ControlAtPos(POINT{p.x - origin.x, p.y - origin.y}, true, true);
    TComponentRef<TControl> hit = under ? under : this;
    if (input.What == MouseAction::Move || press) {
        SetHover(hit);
        if (!self || !hit || !Application->AcceptsInput(this))
            return;
    }
    TComponentRef<TControl> target = capture ? capture : hit;
    if (!target || !target->IsEnabledInTree())
        return;

    if (press) {
        if (auto* w = dynamic_cast<TWinControl*>(target.Get()))
            if (w != this && w->FocusOnClick() && w->CanFocus()) {
                w->SetFocus();
                if (!self || !target)
                    return;
            }
        if (target->ControlStyle().Contains(csCaptureMouse) && input.Button == 1)
            FPointer.Capture = target;
    } else if (input.What == MouseAction::Release) {
        FPointer.Capture = nullptr;
    }
    RECT r = target->SurfaceRect();
    target->DispatchMouse(input, POINT{p.x - r.left, p.y - r.top});
}

void TCustomForm::SetHover(TControl* control)
{
    if (control == FPointer.Hover)
        return;
    TComponentRef<TControl> old = FPointer.Hover.Get(), next = control;
    FPointer.Hover = control;
    if (old)
        old->Perform(CM_MOUSELEAVE, 0, 0);
    // The leave handling may have moved the hover again or freed the new control.
    if (next && FPointer.Hover == next)
        next->Perform(CM_MOUSEENTER, 0, 0);
}

void TCustomForm::RecheckMouseLater()
{
    if (!FPointer.On || FPointer.RecheckPending || !FHandle || !Visible() || IsDestroying())
        return;
    FPointer.RecheckPending = true;
    PostMessage(FHandle, CM_RECHECKMOUSE, 0, 0);
}

void TCustomForm::RecheckMouse()
{
    FPointer.RecheckPending = false;
    if (!FPointer.On || !Visible() || !Application)
        return;
    // A drag keeps its own target; its next real move is enough.
    if (FPointer.Held())
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    RECT window = NativeRect();
    if (!PtInRect(&window, cursor))
        return;
    platform::MouseInput move;
    move.At = POINT{cursor.x - window.left, cursor.y - window.top};
    move.Screen = cursor;
    HandleMouse(move);
}

void TCustomForm::HandleKey(const platform::KeyInput& input)
{
    if (!Application || !Application->AcceptsInput(this))
        return;
    TComponentRef<TCustomForm> self = this;
    TShiftState shift = ShiftOf(input.Modifiers);
    TComponentRef<TWinControl> focused = Usable(FActiveControl) ? FActiveControl.Get() : nullptr;

    if (input.What == KeyAction::Char) {
        char key = input.Char;
        if (FMenu && FMenu->HandleChar(key))
            return;
        // A character typed with Alt held is a menu keystroke, never text.
        if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl))
            return;
        if (KeyPreview()) {
            TWinControl::KeyPress(key);
            if (!self)
                return;
        }
        if (key && focused)
            focused->KeyPress(key);
        return;
    }
    WORD key = input.Key;
    if (input.What == KeyAction::Up) {
        if (FMenu && FMenu->HandleKeyUp(key, shift))
            return;
        if (focused)
            focused->KeyUp(key, shift);
        return;
    }
    // Alt+F4 closes the window, as the frame's close box does.
    if (key == VK_F4 && shift.Contains(ssAlt)) {
        Close();
        return;
    }
    if (FMenu && FMenu->HandleKeyDown(key, shift))
        return;
    if (!self)
        return;
    if (shift.Contains(ssAlt) && PressAccelerator(this, static_cast<char>(key)))
        return;
    if (KeyPreview()) {
        TWinControl::KeyDown(key, shift);
        if (!key || !self)
            return;
    }
    unsigned wants = focused ? focused->DialogCode() : 0;
    switch (key) {
    case VK_TAB:
        if (!(wants & dlgWantTab) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
            SelectNext(focused, !shift.Contains(ssShift));
            return;
        }
        break;
    case VK_RETURN:
        if (!(wants & dlgWantReturn)) {
            // A focused button takes Enter itself; otherwise the default button does.
            TWinControl* button = focused && focused->ClicksOnReturn() ? focused.Get() : DefaultButton();
            if (Usable(button)) {
                button->Click();
                return;
            }
        }
        break;
    case VK_ESCAPE:
        if (!(wants & dlgWantEscape) && Usable(CancelButton())) {
            CancelButton()->Click();
            return;
        }
        break;
    default: break;
    }
    if (!focused)
        return;
    focused->KeyDown(key, shift);
    if (!key || !Usable(focused))
        return;
    // Keys that type a character of their own.
    char typed = 0;
    if (key == VK_BACK)
        typed = '\b';
    else if (key == VK_RETURN && (wants & dlgWantReturn))
        typed = '\r';
    else if (key == VK_TAB && (wants & dlgWantTab))
        typed = '\t';
    else if (key == VK_ESCAPE && (wants & dlgWantEscape))
        typed = '\x1b';
    if (typed)
        focused->KeyPress(typed);
}
