// SPDX-License-Identifier: MIT
#include "toolkit/forms/Menus.h"
#include "toolkit/core/Properties.h"

// Registers the menu item's published properties with their getters and setters. Checked defaults
// to false, Enabled and Visible default to true, and OnClick is registered as an event.
void TMenuItem::DescribeProperties(TPropertyTable& t)
{
    t.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
        .Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
        .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
        .Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
        .Event("OnClick", &TMenuItem::OnClick);
}
