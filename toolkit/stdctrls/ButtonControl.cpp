// SPDX-License-Identifier: MIT
// What push buttons and check boxes share: pushed in while the mouse or Space
// holds them, let go by the release.
#include "toolkit/stdctrls/StdCtrls.h"

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner)
{
    // csCaptureMouse keeps mouse messages coming after a press, so MouseUp arrives even when the
    // release is outside the button.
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
    // The base handler can run user events that free the control, so the reference is checked
    // before any member is touched.
    TComponentRef<TButtonControl> self = this;
    TWinControl::KeyDown(key, shift);
    if (!self)
        return;
    if (key == VK_SPACE && !shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
        FSpaceDown = true;
        SetPressed(true);
    }
}

void TButtonControl::KeyUp(WORD& key, TShiftState shift)
{
    TComponentRef<TButtonControl> self = this;
    TWinControl::KeyUp(key, shift);
    if (!self)
        return;
    if (key != VK_SPACE || !FSpaceDown)
        return;
    FSpaceDown = false;
    // The button stays pushed in if the left mouse button still holds it; SpaceReleased runs after
    // the state is updated.
    SetPressed(FMouseDown);
    SpaceReleased();
}

void TButtonControl::DoExit()
{
    // Losing focus drops a held Space without calling SpaceReleased, so leaving the control never
    // counts as a release.
    FSpaceDown = false;
    SetPressed(FMouseDown);
    TWinControl::DoExit();
}

void TButtonControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        FMouseDown = true;
        SetPressed(true);
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TButtonControl::MouseMove(TShiftState shift, int x, int y)
{
    RECT own = ClientRect();
    // While the mouse holds the button, its pushed look follows whether the pointer is inside the
    // client area.
    if (FMouseDown)
        SetPressed(PtInRect(&own, POINT{x, y}));
    TWinControl::MouseMove(shift, x, y);
}

void TButtonControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        FMouseDown = false;
        // The button stays pushed in while Space is still held.
        SetPressed(FSpaceDown);
    }
    TWinControl::MouseUp(button, shift, x, y);
}
