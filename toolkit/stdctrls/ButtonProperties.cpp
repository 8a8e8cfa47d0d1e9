// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/StdCtrls.h"
#include "toolkit/stdctrls/SharedProperties.h"

void TButton::DescribeProperties(TPropertyTable& t)
{
    HideResizeEvents(t);
    // Each Boolean and Integer entry gives a property getter, its setter and the stored default,
    // so streamed values reach SetDefault, SetCancel and SetModalResult.
    t.Hide("Color")
        .Hide("ParentColor")
        .Hide("OnDblClick")
        .Default("TabStop", TPropValue(true))
        .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
        .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
        .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0);
}
