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

    TStatusBar* PopupStatus() const { return FPopupStatus; }
    void SetPopupStatus(TStatusBar* value) { FPopupStatus = value; }
    // The highlight that built the popup; it follows the popup's activation.
    TBoardHighlight* Highlight() const { return FHighlight; }
    void SetHighlight(TBoardHighlight* value) { FHighlight = value; }
    // The mouse came straight from the circle: leaving the popup closes it.
    bool CloseOnLeave() const { return FCloseOnLeave; }
    void SetCloseOnLeave(bool value) { FCloseOnLeave = value; }

    void WndProc(TMessage& message) override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void WMActivate(TMessage& message);
    void CMMouseLeave(TMessage& message);

    TStatusBar* FPopupStatus = nullptr;
    TBoardHighlight* FHighlight = nullptr;
    bool FCloseOnLeave = false;
};
