// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/StdCtrls.h"
#include "toolkit/stdctrls/SharedProperties.h"

void TCustomEdit::DescribeProperties(TPropertyTable& t)
{
    // Resize events and Caption are hidden from the table; TabStop defaults to true, BorderStyle
    // to bsSingle, MaxLength to 0 and ReadOnly to false.
    HideResizeEvents(t);
    t.Hide("Caption")
        .Default("TabStop", TPropValue(true))
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, bsSingle)
        .Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0)
        .Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false)
        .Event("OnChange", &TCustomEdit::OnChange);
}
