// SPDX-License-Identifier: MIT
#include "controls/PopupForm.h"
#include "controls/BoardHighlight.h"

#include "toolkit/comctrls/ComCtrls.h"

TStatusBar* TPopupForm::PopupStatus() const { return FPopupStatus; }

void TPopupForm::SetPopupStatus(TStatusBar* value) { FPopupStatus = value; }

TBoardHighlight* TPopupForm::Highlight() const { return FHighlight; }

void TPopupForm::SetHighlight(TBoardHighlight* value) { FHighlight = value; }

void TPopupForm::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ACTIVATE: WMActivate(message); break;
    case CM_MOUSELEAVE: CMMouseLeave(message); break;
    default: TForm::WndProc(message); break;
    }
}

void TPopupForm::WMActivate(TMessage& message)
{
    bool active = message.WParam != WA_INACTIVE;
    if (FHighlight)
        FHighlight->SetPopupActive(active, true);
    message.Result = 0;
    // The form's own activation handling is left out (it would move the
    // focus); its activation events still reach the radio panel's handlers.
    if (active)
        Activate();
    else
        Deactivate();
}

void TPopupForm::CMMouseLeave(TMessage& message)
{
    POINT p;
    GetCursorPos(&p);
    RECT window = BoundsRect();
    if (FCloseOnLeave && !PtInRect(&window, p)) {
        Close();
        return;
    }
    TForm::WndProc(message);
}
