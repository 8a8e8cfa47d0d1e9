// SPDX-License-Identifier: MIT
#include "toolkit/forms/Controls.h"
#include "toolkit/core/Properties.h"

// Registers the windowed control's properties in the property table by chaining calls on it: tab
// order as an integer and tab stop as a boolean, each with a getter and setter, then the
// focus-enter, focus-exit and three keyboard events.
void TWinControl::DescribeProperties(TPropertyTable& t)
{
    t.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
        .Event("OnEnter", &TWinControl::OnEnter)
        .Event("OnExit", &TWinControl::OnExit)
        .Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyPress", &TWinControl::OnKeyPress)
        .Event("OnKeyUp", &TWinControl::OnKeyUp);
}
