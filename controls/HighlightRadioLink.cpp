// SPDX-License-Identifier: MIT
// Linking a highlight to the radio panel its popup shows. A panel is shared
// only among twins; in a form designer the refusal and the offer to link the
// twins too are shown in message boxes.
#include "controls/BoardHighlight.h"
#include "controls/RadioPanel.h"

void TBoardHighlight::SetRadioPanel(TRadioPanel* value)
{
    if (value == FRadioPanel)
        return;
    if (value && RadioPanelLinkRefused(value))
        return;
    FRadioPanel = value;
    if (value && IsDesigning() && !IsLoading())
        OfferRadioPanelToTwins(value);
}

bool TBoardHighlight::RadioPanelLinkRefused(TRadioPanel* value)
{
    TWinControl* parent = Parent();
    if (!parent)
        return false;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* other = AsExactly<TBoardHighlight>(parent->Controls(i));
        if (!other || other == this || other->RadioPanel() != value || SharesEntryWith(*other))
            continue;
        if (IsDesigning() && Application)
            Application->MessageBox(value->Name() + " has already been assigned to " + other->Name() + ".",
                                    Application->Title(), MB_OK | MB_ICONHAND);
        return true;
    }
    return false;
}

void TBoardHighlight::OfferRadioPanelToTwins(TRadioPanel* value)
{
    if (!Application)
        return;
    for (TBoardHighlight* twin : Twins()) {
        if (twin == this || twin->FRadioPanel == value)
            continue;
        std::string question = Name() + "'s RadioPanel property changed. Synchronize linked component " + twin->Name() +
                               "?";
        if (Application->MessageBox(question, Application->Title(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            twin->FRadioPanel = value;
    }
}
