// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/StdCtrls.h"
#include "toolkit/core/Properties.h"

void TEdit::DescribeProperties(TPropertyTable& t)
{
    // TEdit adds AutoSelect (default true), CharCase (default ecNormal) and Text; setting CharCase
    // converts the text already in the box.
    t.Boolean("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true)
        .Enum("CharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"}, &TEdit::CharCase, &TEdit::SetCharCase, ecNormal)
        .String("Text", &TControl::Text, &TControl::SetText);
}
