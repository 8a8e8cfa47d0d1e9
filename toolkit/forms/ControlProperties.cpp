// SPDX-License-Identifier: MIT
#include "toolkit/forms/Controls.h"
#include "toolkit/core/Properties.h"

// Each property is registered under the name it is streamed with, together with its getter and
// setter. Where a trailing argument is given, it is the default: Cursor and HelpContext default to
// 0, Color to clWindow, Align to alNone, and Anchors to left and top.
void TControl::DescribeProperties(TPropertyTable& t)
{
    // Left, Top, Width, Height, Hint and Caption are given no default. Constraints and Font are
    // registered with a getter only, so the control keeps its own instance and only their contents
    // are set. ParentFont, ParentBiDiMode, ParentShowHint, Enabled and Visible default to true,
    // while ParentColor and ShowHint default to false.
    t.Integer("Left", &TControl::Left, &TControl::SetLeft)
        .Integer("Top", &TControl::Top, &TControl::SetTop)
        .Integer("Width", &TControl::Width, &TControl::SetWidth)
        .Integer("Height", &TControl::Height, &TControl::SetHeight)
        .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, 0)
        .String("Hint", &TControl::Hint, &TControl::SetHint)
        .Integer("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext, 0)
        .Enum("Align", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}, &TControl::Align,
              &TControl::SetAlign, alNone)
        .Set("Anchors", {"akLeft", "akTop", "akRight", "akBottom"}, &TControl::Anchors, &TControl::SetAnchors,
             TAnchors{akLeft, akTop})
        .Enum("BiDiMode", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"},
              &TControl::BiDiMode, &TControl::SetBiDiMode, bdLeftToRight)
        .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
        .String("Caption", &TControl::Caption, &TControl::SetCaption)
        .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
        .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
        .Object("Constraints", &TControl::Constraints)
        .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
        .Object("Font", &TControl::Font)
        .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
        .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
        .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
        .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
        .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
        .Event("OnCanResize", &TControl::OnCanResize)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnConstrainedResize", &TControl::OnConstrainedResize)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Event("OnResize", &TControl::OnResize);
}
