// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/StdCtrls.h"
#include "toolkit/core/Properties.h"

void TGroupBox::DescribeProperties(TPropertyTable& t)
{
    // These defaults match the constructor's: the button face colour, taken from the parent.
    t.Default("Color", TPropValue(static_cast<int64_t>(clBtnFace))).Default("ParentColor", TPropValue(true));
}
