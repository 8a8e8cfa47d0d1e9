// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/StdCtrls.h"
#include "toolkit/stdctrls/SharedProperties.h"

void TCheckBox::DescribeProperties(TPropertyTable& t)
{
    HideResizeEvents(t);
    // These defaults match the constructor (clBtnFace colour with ParentColor on); Checked and
    // State both read and write FState, since SetChecked maps to cbChecked or cbUnchecked, and
    // Alignment is streamed by the names listed, with lrRightJustify as its default.
    t.Default("Color", TPropValue(static_cast<int64_t>(clBtnFace)))
        .Default("ParentColor", TPropValue(true))
        .Default("TabStop", TPropValue(true))
        .Enum("Alignment", {"taLeftJustify", "taRightJustify"}, &TCheckBox::Alignment, &TCheckBox::SetAlignment,
              lrRightJustify)
        .Boolean("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false)
        .Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false)
        .Enum("State", {"cbUnchecked", "cbChecked", "cbGrayed"}, &TCheckBox::State, &TCheckBox::SetState, cbUnchecked);
}
