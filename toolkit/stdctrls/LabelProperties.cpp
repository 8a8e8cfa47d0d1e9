// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/StdCtrls.h"
#include "toolkit/stdctrls/SharedProperties.h"

void TLabel::DescribeProperties(TPropertyTable& t)
{
    // Resize events and HelpContext are left out of the label's property table.
    HideResizeEvents(t);
    // The Color, ParentColor and AutoSize defaults agree with the constructor. FocusControl is
    // stored as a component reference, the one AcceleratorPressed focuses.
    t.Hide("HelpContext")
        .Default("Color", TPropValue(static_cast<int64_t>(clBtnFace)))
        .Default("ParentColor", TPropValue(true))
        .Enum("Alignment", AlignmentNames, &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify)
        .Boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, true)
        .Component("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
        .Enum("Layout", {"tlTop", "tlCenter", "tlBottom"}, &TLabel::Layout, &TLabel::SetLayout, tlTop)
        .Boolean("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true)
        .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false)
        .Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false);
}
