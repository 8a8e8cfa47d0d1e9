// SPDX-License-Identifier: MIT
// The small stay-on-top tool window a highlight opens: its radio panel, a
// memo with the panel's lines, Previous, Next and Done, and a status bar.
// Built once by ShowPopup, then only hidden and shown again.
#pragma once

#include "toolkit/forms/Forms.h"

class TBoardHighlight;
class TStatusBar;

class TPopupForm : public TForm {
public:
    explicit TPopupForm(TComponent* owner) : TForm(owner) {}
    static constexpr const char* StaticClassName = "TPopupForm";
    const char* ClassName() const override { return StaticClassName; }

    TStatusBar* PopupStatus() const;
    void SetPopupStatus(TStatusBar* value);
    // The highlight that built the popup; it follows the popup's activation.
    TBoardHighlight* Highlight() const;
    void SetHighlight(TBoardHighlight* value);
    // The mouse came straight from the circle: leaving the popup closes it.
    bool CloseOnLeave() const { return FCloseOnLeave; }
    void SetCloseOnLeave(bool value) { FCloseOnLeave = value; }

    void WndProc(TMessage& message) override;
    static void DescribeProperties(TPropertyTable& table);

private:
    void WMActivate(TMessage& message);
    void CMMouseLeave(TMessage& message);

    TComponentRef<TStatusBar> FPopupStatus;
    TComponentRef<TBoardHighlight> FHighlight;
    bool FCloseOnLeave = false;
};
