// What push buttons and check boxes share: pushed in while the mouse or Space
// holds them, let go by the release.
#include "toolkit/stdctrls/StdCtrls.h"

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    SetTabStop(true);
}

void TButtonControl::SetPressed(bool value)
{
    if (value == FPressed)
        return;
    FPressed = value;
    Invalidate();
}

void TButtonControl::KeyDown(WORD& key, TShiftState shift)
{
    TWinControl::KeyDown(key, shift);
    if (key == VK_SPACE && !shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
        FSpaceDown = true;
        SetPressed(true);
    }
}

void TButtonControl::KeyUp(WORD& key, TShiftState shift)
{
    TWinControl::KeyUp(key, shift);
    if (key != VK_SPACE || !FSpaceDown)
        return;
    FSpaceDown = false;
    SetPressed(FMouseDown);
    SpaceReleased();
}

void TButtonControl::DoExit()
{
    FSpaceDown = false;
    SetPressed(FMouseDown);
    TWinControl::DoExit();
}

void TButtonControl::WndProc(TMessage& m)
{
    int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
    switch (m.Msg) {
    case WM_LBUTTONDBLCLK: {
        TMessage press{WM_LBUTTONDOWN, m.WParam, m.LParam, 0};
        WndProc(press);
        m.Result = press.Result;
        return;
    }
    case WM_LBUTTONDOWN:
        FMouseDown = true;
        SetPressed(true);
        break;
    case WM_MOUSEMOVE:
        if (FMouseDown)
            SetPressed(x >= 0 && y >= 0 && x < Width() && y < Height());
        break;
    case WM_LBUTTONUP:
        FMouseDown = false;
        SetPressed(FSpaceDown);
        break;
    default: break;
    }
    TWinControl::WndProc(m);
}
