// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/StdCtrls.h"
#include "toolkit/core/Properties.h"

void TComboBox::DescribeProperties(TPropertyTable& t)
{
    // Caption is hidden and TabStop defaults to true; Style starts as csDropDown, DropDownCount as
    // 8, ItemHeight as 13 and ItemIndex as -1 (none), while Text and Items are listed with no
    // default value.
    t.Hide("Caption")
        .Default("TabStop", TPropValue(true))
        .Enum("Style", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"},
              &TComboBox::Style, &TComboBox::SetStyle, csDropDown)
        .Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8)
        .Integer("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight, 13)
        .String("Text", &TComboBox::Text, &TComboBox::SetText)
        .Strings("Items", &TComboBox::Items)
        .Integer("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1)
        .Event("OnChange", &TComboBox::OnChange)
        .Event("OnDropDown", &TComboBox::OnDropDown)
        .Event("OnCloseUp", &TComboBox::OnCloseUp);
}
