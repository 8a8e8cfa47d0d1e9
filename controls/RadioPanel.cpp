// SPDX-License-Identifier: MIT
#include "controls/RadioPanel.h"
#include "controls/TwoJumper.h"

#include "toolkit/stdctrls/StdCtrls.h"

TRadioPanel::TRadioPanel(TComponent* owner) : TCustomPanel(owner), FLines(std::make_unique<TStringList>())
{
    // The panel starts hidden at 194 x 100, the popup's minimum width, without csSetCaption and
    // without an outer bevel.
    SetAnchors(TAnchors{akLeft, akTop});
    SetControlStyle(ControlStyle().Without(csSetCaption));
    SetBevelOuter(bvNone);
    SetHeight(100);
    SetWidth(194);
    SetVisible(false);
}

void TRadioPanel::SetFinalAnchors(TAnchors value)
{
    // Before a popup takes the panel in, the value is only stored, for ShowPopup to apply.
    if (FInPopup)
        SetAnchors(value);
    FFinalAnchors = value;
}

TMemo* TRadioPanel::StatusMemo() const { return FStatusMemo; }

void TRadioPanel::SetStatusMemo(TMemo* value) { FStatusMemo = value; }

void TRadioPanel::SelectJumper(TTwoJumper* jumper)
{
    bool changed = false;
    // Only controls that are directly on the panel and that AsExactly takes as TTwoJumper are
    // affected.
    for (int i = 0; i < ControlCount(); ++i) {
        auto* other = AsExactly<TTwoJumper>(Controls(i));
        if (!other)
            continue;
        bool target = other == jumper;
        if (other->Closed() != target)
            changed = true;
        other->SetClosed(target);
    }
    // The event fires only when some jumper changed. Selecting the jumper that is already the only
    // closed one raises nothing; a null `jumper` opens them all.
    if (changed && OnRadioChange)
        OnRadioChange(jumper);
}

void TRadioPanel::Paint()
{
    // At design time the first paint hides the panel once; FDesignHidden stops later paints from
    // hiding it again.
    if (IsDesigning() && !FDesignHidden) {
        SetVisible(false);
        FDesignHidden = true;
    }
    TCustomPanel::Paint();
}
