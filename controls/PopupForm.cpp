#include "controls/PopupForm.h"
#include "controls/BoardHighlight.h"

#include "toolkit/comctrls/ComCtrls.h"

void TPopupForm::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation == opRemove && component == FPopupStatus)
        FPopupStatus = nullptr;
}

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
    bool outside = p.x < Left() || p.x >= Left() + Width() || p.y < Top() || p.y >= Top() + Height();
    if (outside && FCloseOnLeave) {
        Close();
        return;
    }
    TForm::WndProc(message);
}
