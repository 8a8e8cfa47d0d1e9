// SPDX-License-Identifier: MIT
#include "controls/BoardHighlight.h"
#include "controls/RadioPanel.h"
#include "controls/PublishedOrder.h"

void TBoardHighlight::DescribeProperties(TPropertyTable& table)
{
    // Declares the four properties the highlight adds. CreatePopup defaults to true and
    // HighlightType defaults to htSettings.
    TPropertyTable own;
    own.Boolean("CreatePopup", &TBoardHighlight::CreatePopup, &TBoardHighlight::SetCreatePopup, true)
        .Enum("HighlightType", {"htOptions", "htSettings", "htCalibration"}, &TBoardHighlight::HighlightType,
              &TBoardHighlight::SetHighlightType, htSettings)
        .Component("RadioPanel", &TBoardHighlight::RadioPanel, &TBoardHighlight::SetRadioPanel)
        .String("Title", &TBoardHighlight::Title, &TBoardHighlight::SetTitle);
    // Inherited names such as Tag or OnClick come from `table`; a name found in neither table
    // makes PublishInOrder throw EComponentError.
    PublishInOrder(table, own, {"Tag",     "Left",        "Top",           "Width",          "Height",   "Cursor",
                                "Hint",    "CreatePopup", "HighlightType", "RadioPanel",     "Title",    "Align",
                                "Anchors", "Enabled",     "Constraints",   "ParentShowHint", "ShowHint", "Visible",
                                "OnClick", "OnMouseDown", "OnMouseMove",   "OnMouseUp"});
}
