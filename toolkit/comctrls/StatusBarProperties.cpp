// SPDX-License-Identifier: MIT
#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/core/Properties.h"

// Hides Caption, TabOrder and TabStop, gives Align and Color the defaults alBottom and clBtnFace,
// and publishes SimplePanel (default false), SimpleText and SizeGrip (default true) through their
// getters and setters.
void TStatusBar::DescribeProperties(TPropertyTable& t)
{
    t.Hide("Caption")
        .Hide("TabOrder")
        .Hide("TabStop")
        .Default("Align", TPropValue(static_cast<int64_t>(alBottom)))
        .Default("Color", TPropValue(static_cast<int64_t>(clBtnFace)))
        .Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false)
        .String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
        .Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true);
}
