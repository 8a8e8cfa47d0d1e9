// SPDX-License-Identifier: MIT
#include "controls/BoardImage.h"
#include "controls/BoardHighlight.h"
#include "controls/PublishedOrder.h"
#include "toolkit/forms/Menus.h"

void TBoardImage::DescribeProperties(TPropertyTable& table)
{
    TPropertyTable own;
    // Declares nine own properties. The defaults match the constructor and the field initialisers:
    // AutoSize, Scale and CenterOnForm are true; Center, Stretch and Transparent are false.
    // Picture is an object property with a getter only.
    own.Component("First", &TBoardImage::First, &TBoardImage::SetFirst)
        .Component("Menu", &TBoardImage::Menu, &TBoardImage::SetMenu)
        .Boolean("CenterOnForm", &TBoardImage::CenterOnForm, &TBoardImage::SetCenterOnForm, true)
        .Boolean("Scale", &TBoardImage::Scale, &TBoardImage::SetScale, true)
        .Boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, true)
        .Boolean("Center", &TBoardImage::Center, &TBoardImage::SetCenter, false)
        .Object("Picture", &TBoardImage::Picture)
        .Boolean("Stretch", &TBoardImage::Stretch, &TBoardImage::SetStretch, false)
        .Boolean("Transparent", &TBoardImage::Transparent, &TBoardImage::SetTransparent, false);
    // Inherited names such as HelpContext, PopupMenu and OnDblClick must already be in `table`, or
    // PublishInOrder throws. Names that are not listed are no longer published.
    PublishInOrder(table, own, {"Tag",          "Left",        "Top",         "Width",          "Height",
                                "Cursor",       "Hint",        "HelpContext", "First",          "Menu",
                                "CenterOnForm", "Scale",       "Align",       "Anchors",        "AutoSize",
                                "Center",       "Constraints", "Enabled",     "ParentShowHint", "Picture",
                                "PopupMenu",    "ShowHint",    "Stretch",     "Transparent",    "Visible",
                                "OnClick",      "OnDblClick",  "OnMouseDown", "OnMouseMove",    "OnMouseUp"});
}
