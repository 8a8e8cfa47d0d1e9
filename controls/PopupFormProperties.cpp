// SPDX-License-Identifier: MIT
#include "controls/PopupForm.h"
#include "toolkit/comctrls/ComCtrls.h"

void TPopupForm::DescribeProperties(TPropertyTable& table)
{
    // PopupStatus is the only property the form publishes here.
    table.Component("PopupStatus", &TPopupForm::PopupStatus, &TPopupForm::SetPopupStatus);
}
