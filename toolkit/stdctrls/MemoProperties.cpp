// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/StdCtrls.h"
#include "toolkit/stdctrls/SharedProperties.h"

// A memo's content is published as its lines only.
void TMemo::DescribeProperties(TPropertyTable& t)
{
    // The defaults here match TMemo's field initialisers (taLeftJustify, ssNone, true, true), so a
    // change to one must follow in the other; Lines has a getter only, so the table works on the
    // memo's own list.
    t.Enum("Alignment", AlignmentNames, &TMemo::Alignment, &TMemo::SetAlignment, taLeftJustify)
        .Strings("Lines", &TMemo::Lines)
        .Enum("ScrollBars", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}, &TMemo::ScrollBars,
              &TMemo::SetScrollBars, ssNone)
        .Boolean("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns, true)
        .Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true);
}
