#include "controls/RadioPanel.h"
#include "controls/TwoJumper.h"

#include "toolkit/stdctrls/StdCtrls.h"

TRadioPanel::TRadioPanel(TComponent* owner) : TCustomPanel(owner), FLines(std::make_unique<TStringList>())
{
    SetAnchors(TAnchors{akLeft, akTop});
    FFinalAnchors = TAnchors{akLeft, akTop};
    FInPopup = false;
    SetControlStyle(ControlStyle().Without(csSetCaption));
    FRadioEnabled = false;
    SetBevelOuter(bvNone);
    SetHeight(100);
    SetWidth(194);
    FMemoHeight = 58;
    SetVisible(false);
    FDesignHidden = false;
}

void TRadioPanel::SetFinalAnchors(TAnchors value)
{
    if (FInPopup)
        SetAnchors(value);
    FFinalAnchors = value;
}

void TRadioPanel::SetStatusMemo(TMemo* value)
{
    if (value == FStatusMemo)
        return;
    if (FStatusMemo)
        RemoveFreeNotification(FStatusMemo);
    FStatusMemo = value;
    if (value)
        FreeNotification(value);
}

void TRadioPanel::Notification(TComponent* component, TOperation operation)
{
    TCustomPanel::Notification(component, operation);
    if (operation == opRemove && component == FStatusMemo)
        FStatusMemo = nullptr;
}

void TRadioPanel::SelectJumper(TTwoJumper* jumper)
{
    bool changed = false;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (!child->ClassNameIs("TTwoJumper"))
            continue;
        auto* other = dynamic_cast<TTwoJumper*>(child);
        if (!other)
            continue;
        bool target = other == jumper;
        if (other->Closed() != target)
            changed = true;
        other->SetClosed(target);
    }
    if (changed && OnRadioChange)
        OnRadioChange(jumper);
}

void TRadioPanel::Paint()
{
    if (IsDesigning() && !FDesignHidden) {
        SetVisible(false);
        FDesignHidden = true;
    }
    TCustomPanel::Paint();
}
