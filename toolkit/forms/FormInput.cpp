// How a form turns the window system's mouse and keyboard messages into
// messages and calls on its controls.
#include "toolkit/forms/Forms.h"
#include "toolkit/forms/Menus.h"

#include <cctype>

namespace {

TShiftState KeyboardShift()
{
    TShiftState s;
    if (GetKeyState(VK_SHIFT) & 0x8000)
        s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) & 0x8000)
        s.Include(ssCtrl);
    if (GetKeyState(VK_MENU) & 0x8000)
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

void TCustomForm::HandleMouse(TMessage& m)
{
    // The wheel goes to the focused window, wherever the pointer is.
    if (m.Msg != WM_MOUSEWHEEL)
        FPointerOn = m.Msg != WM_MOUSELEAVE;
    if (!Application || !Application->AcceptsInput(this))
        return;
    if (m.Msg == WM_MOUSELEAVE) {
        PostMessage(Application->Handle(), CM_CHECKMOUSELEAVE, 0, reinterpret_cast<LPARAM>(this));
        return;
    }
    // Mouse messages come in the shown window's coordinates (the wheel's in
    // the screen's); the surface is the whole window.
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    if (m.Msg == WM_MOUSEWHEEL)
        p = POINT{p.x - Left(), p.y - Top()};
    else
        p = POINT{p.x + NativeOffset().x, p.y + NativeOffset().y};
    // The pointer is hit-tested against what the window has shown: a move
    // before its first paint is taken up again after it.
    if (!FPaintedOnce && m.Msg == WM_MOUSEMOVE)
        return;
    if (HandleFrameMouse(m, p))
        return;
    bool press = m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDOWN;
    TControl* capture = Application->CaptureControl();
    if (capture && capture->ParentForm() != this)
        capture = nullptr;
    RECT bar = MenuBarRect();
    bool onBar = PtInRect(&bar, p) && !capture;
    // The menu bar works in its own coordinates.
    POINT onMenu{p.x - bar.left, p.y - bar.top};

    // A press on the bar leaves the bar's own drop-down to the bar.
    if (press && Application->DropDown() && Application->DropDown() != this && !(onBar && FMenu->IsOpen()))
        Application->CloseDropDown();
    if (press && !onBar && FMenu)
        FMenu->CloseMenus();

    if (onBar) {
        Application->SetMouseControl(this);
        if (m.Msg == WM_MOUSEMOVE)
            FMenu->BarMouseMove(onMenu);
        else if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK)
            FMenu->BarMouseDown(onMenu);
        else if (m.Msg == WM_LBUTTONUP)
            FMenu->BarMouseUp(onMenu);
        return;
    }
    if (FMenu && FMenu->IsOpen()) {
        if (m.Msg == WM_MOUSEMOVE)
            FMenu->BarMouseMove(onMenu);
        else if (m.Msg == WM_LBUTTONUP && FMenu->BarMouseUp(onMenu))
            return;
    }

    POINT origin = ClientSurfaceOrigin();
    POINT client{p.x - origin.x, p.y - origin.y};
    TControl* hit = ControlAtPos(client, true, true);
    if (!hit)
        hit = this;
    if (m.Msg == WM_MOUSEMOVE || press) {
        Application->SetMouseControl(hit);
        if (hit->IsDestroying() || !Application->AcceptsInput(this))
            return;
    }
    TControl* target = capture ? capture : hit;
    if (target != this && !target->IsEnabledInTree())
        return;
    if (target == this && !IsEnabledInTree())
        return;

    RECT r = target->SurfaceRect();
    LPARAM local = MAKELPARAM(p.x - r.left, p.y - r.top);
    if (press) {
        if (auto* w = dynamic_cast<TWinControl*>(target))
            if (w != this && w->FocusOnClick() && w->CanFocus())
                w->SetFocus();
        if (target->ControlStyle().Contains(csCaptureMouse) && m.Msg != WM_RBUTTONDOWN)
            Application->SetCaptureControl(target);
    } else if (m.Msg == WM_LBUTTONUP || m.Msg == WM_RBUTTONUP) {
        Application->SetCaptureControl(nullptr);
    }
    target->Perform(m.Msg, m.WParam, local);
}

void TCustomForm::RecheckMouseLater()
{
    if (!FPointerOn || FMouseRecheckPending || !FHandle || !Visible() || IsDestroying())
        return;
    FMouseRecheckPending = true;
    PostMessage(FHandle, CM_RECHECKMOUSE, 0, 0);
}

void TCustomForm::RecheckMouse()
{
    FMouseRecheckPending = false;
    if (!FPointerOn || !Visible() || !Application)
        return;
    // A drag keeps its own target; its next real move is enough.
    if (FFramePress.Area != HTNOWHERE || Application->CaptureControl())
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    RECT window = NativeRect();
    if (!PtInRect(&window, cursor))
        return;
    TMessage move{WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x - window.left, cursor.y - window.top), 0};
    HandleMouse(move);
}

void TCustomForm::HandleKey(TMessage& m)
{
    if (!Application || !Application->AcceptsInput(this))
        return;
    TShiftState shift = KeyboardShift();
    TWinControl* focused = Usable(FActiveControl) ? FActiveControl : nullptr;

    if (m.Msg == WM_CHAR) {
        char key = static_cast<char>(m.WParam);
        if (FMenu && FMenu->HandleChar(key))
            return;
        // A character typed with Alt held is a menu keystroke, never text.
        if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl))
            return;
        if (KeyPreview())
            TWinControl::KeyPress(key);
        if (key && focused)
            focused->KeyPress(key);
        return;
    }
    WORD key = static_cast<WORD>(m.WParam);
    // The display knew Alt was held when it made a system key of this one.
    if (m.Msg == WM_SYSKEYDOWN && key != VK_F10)
        shift.Include(ssAlt);
    if (m.Msg == WM_KEYUP || m.Msg == WM_SYSKEYUP) {
        if (FMenu && FMenu->HandleKeyUp(key, shift))
            return;
        if (focused)
            focused->KeyUp(key, shift);
        return;
    }
    // Alt+F4 closes the window, as the frame's close box does.
    if (m.Msg == WM_SYSKEYDOWN && key == VK_F4 && shift.Contains(ssAlt)) {
        Close();
        return;
    }
    if (FMenu && FMenu->HandleKeyDown(key, shift))
        return;
    if (m.Msg == WM_SYSKEYDOWN && shift.Contains(ssAlt) && PressAccelerator(this, static_cast<char>(key)))
        return;
    if (KeyPreview()) {
        TWinControl::KeyDown(key, shift);
        if (!key)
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
            TWinControl* button = focused && focused->ClicksOnReturn() ? focused : FDefaultButton;
            if (Usable(button)) {
                button->Click();
                return;
            }
        }
        break;
    case VK_ESCAPE:
        if (!(wants & dlgWantEscape) && Usable(FCancelButton)) {
            FCancelButton->Click();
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
