// SPDX-License-Identifier: MIT
#include "controls/RadioPanel.h"
#include "controls/PublishedOrder.h"

// Collects the panel's own properties in a separate table and lets PublishInOrder combine them
// with `table`, then changes the default recorded for Visible.
void TRadioPanel::DescribeProperties(TPropertyTable& table)
{
    TPropertyTable own;
    // The last argument of Boolean, Integer and Set is the default value: RadioEnabled false,
    // MemoHeight 58 and FinalAnchors {akLeft, akTop}. Lines is given only a getter, and each of
    // the three events only its member.
    own.Boolean("RadioEnabled", &TRadioPanel::RadioEnabled, &TRadioPanel::SetRadioEnabled, false)
        .Strings("Lines", &TRadioPanel::Lines)
        .Integer("MemoHeight", &TRadioPanel::MemoHeight, &TRadioPanel::SetMemoHeight, 58)
        .Set("FinalAnchors", {"akLeft", "akTop", "akRight", "akBottom"}, &TRadioPanel::FinalAnchors,
             &TRadioPanel::SetFinalAnchors, TAnchors{akLeft, akTop})
        .Event("OnRadioChange", &TRadioPanel::OnRadioChange)
        .Event("OnActivate", &TRadioPanel::OnActivate)
        .Event("OnDeactivate", &TRadioPanel::OnDeactivate);
    // The list gives the published order. It mixes the seven entries of `own` with names such as
    // Tag, Left or BevelInner that `own` never defines.
    PublishInOrder(table, own, {"Tag",         "Left",         "Top",          "Width",          "Height",
                                "Cursor",      "Hint",         "HelpContext",  "RadioEnabled",   "Lines",
                                "MemoHeight",  "Align",        "FinalAnchors", "BevelInner",     "BevelOuter",
                                "BevelWidth",  "BiDiMode",     "BorderWidth",  "BorderStyle",    "Color",
                                "Constraints", "Ctl3D",        "Enabled",      "FullRepaint",    "ParentBiDiMode",
                                "ParentColor", "ParentCtl3D",  "ParentFont",   "ParentShowHint", "PopupMenu",
                                "ShowHint",    "TabOrder",     "TabStop",      "Visible",        "OnRadioChange",
                                "OnActivate",  "OnDeactivate", "OnCanResize",  "OnClick",        "OnConstrainedResize",
                                "OnDblClick",  "OnEnter",      "OnExit",       "OnMouseDown",    "OnMouseMove",
                                "OnMouseUp",   "OnResize"});
    // This runs after PublishInOrder, so the Visible entry placed by the list above ends up with
    // false as its default.
    table.Default("Visible", TPropValue(false));
}
