// SPDX-License-Identifier: MIT
#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/core/Properties.h"

// ReadOnly's setter only stores the flag, while the ScrollBars and WordWrap setters lay the text
// out again.
void TRichEdit::DescribeProperties(TPropertyTable& t)
{
    t.Hide("Caption")
        .Default("TabStop", TPropValue(true))
        .Boolean("ReadOnly", &TRichEdit::ReadOnly, &TRichEdit::SetReadOnly, false)
        .Enum("ScrollBars", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}, &TRichEdit::ScrollBars,
              &TRichEdit::SetScrollBars, ssNone)
        .Boolean("WordWrap", &TRichEdit::WordWrap, &TRichEdit::SetWordWrap, true);
}
