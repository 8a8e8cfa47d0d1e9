// SPDX-License-Identifier: MIT
// The container a highlight's popup shows: instruction lines for the popup's
// memo and the controls of one part of the card. It waits hidden on the main
// window until a popup takes it in, and can make the drawn jumpers directly
// on it behave as a radio group.
#pragma once

#include "toolkit/stdctrls/ExtCtrls.h"

#include <memory>

class TMemo;
class TTwoJumper;

using TRadioPanelChangeEvent = TEvent<void(TObject* Sender)>;

class TRadioPanel : public TCustomPanel {
public:
    explicit TRadioPanel(TComponent* owner);
    static constexpr const char* StaticClassName = "TRadioPanel";
    const char* ClassName() const override { return StaticClassName; }

    bool RadioEnabled() const { return FRadioEnabled; }
    void SetRadioEnabled(bool value) { FRadioEnabled = value; }
    TStrings* Lines() const { return FLines.get(); }
    // Copies the lines; the caller keeps its own list.
    void SetLines(const TStrings* value) { FLines->Assign(value); }
    int MemoHeight() const { return FMemoHeight; }
    void SetMemoHeight(int value) { FMemoHeight = value; }
    // The anchors the panel takes once it sits in its popup.
    TAnchors FinalAnchors() const { return FFinalAnchors; }
    void SetFinalAnchors(TAnchors value);

    // Set by the popup that takes the panel in.
    bool InPopup() const { return FInPopup; }
    void SetInPopup() { FInPopup = true; }
    TMemo* StatusMemo() const;
    void SetStatusMemo(TMemo* value);

    // The radio rule: `jumper` closed, every other jumper directly on the panel open.
    void SelectJumper(TTwoJumper* jumper);

    TRadioPanelChangeEvent OnRadioChange;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    static void DescribeProperties(TPropertyTable& table);

protected:
    void Paint() override;

private:
    bool FRadioEnabled = false;
    std::unique_ptr<TStringList> FLines;
    TComponentRef<TMemo> FStatusMemo;
    int FMemoHeight = 58;
    bool FDesignHidden = false;
    TAnchors FFinalAnchors{akLeft, akTop};
    bool FInPopup = false;
};
