// SPDX-License-Identifier: MIT
// A highlight circle over a part of the card: a shaded ring that lights up
// when the mouse comes onto it and opens a popup window that explains that
// part. Circles with the same title and type on one board image are twins:
// they light, pin and activate together and share one popup and menu entry.
#pragma once

#include "toolkit/forms/Controls.h"
#include "toolkit/forms/Forms.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMainMenu;
class TPopupForm;
class TRadioPanel;

enum THighlightType : uint8_t { htOptions = 0, htSettings = 1, htCalibration = 2 };

class TBoardHighlight : public TGraphicControl {
public:
    explicit TBoardHighlight(TComponent* owner);
    static constexpr const char* StaticClassName = "TBoardHighlight";
    const char* ClassName() const override { return StaticClassName; }

    bool CreatePopup() const { return FCreatePopup; }
    void SetCreatePopup(bool value) { FCreatePopup = value; }
    THighlightType HighlightType() const { return FHighlightType; }
    void SetHighlightType(THighlightType value);
    TRadioPanel* RadioPanel() const;
    void SetRadioPanel(TRadioPanel* value);
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value);

    // State, for the popup, the menu entries and tests.
    bool Lit() const { return FLit; }
    bool Pinned() const { return FPinned; }
    bool PopupActive() const { return FPopupActive; }
    bool Prepared() const { return FPrepared; }
    TPopupForm* Popup() const;
    TMainMenu* Menu() const;
    const std::string& PopupCaption() const { return FPopupCaption; }
    const std::string& MenuName() const { return FMenuName; }
    TColor RingColor() const { return FColor; }
    // The three shaded images, built at the first paint.
    TBitmap* IdleBitmap() const { return FIdleBitmap.get(); }
    TBitmap* HotBitmap() const { return FHotBitmap.get(); }
    TBitmap* LitBitmap() const { return FLitBitmap.get(); }

    // The circles that share this one's popup, this one included, in the
    // parent's child order; none unless the parent is exactly a TBoardImage.
    std::vector<TBoardHighlight*> Twins() const;
    bool IsTwinOf(const TControl* other) const;
    // The same title and type: the same menu entry and popup.
    bool SharesEntryWith(const TBoardHighlight& other) const;

    void Click() override;
    void PinPopup();
    void PinAndFocus();
    // The popup's activation changed: ring, z-order, and with propagate the twins.
    void SetPopupActive(bool active, bool propagate);
    void Unlight();

    // Popup window (BoardHighlightPopup.cpp).
    void ShowPopup();
    void PopupClosed(TObject* sender, TCloseAction& action);

    // Menu entries and the popup's buttons (BoardHighlightMenu.cpp).
    void AddToMenu();
    void SetMenuCheck(bool value);
    void MenuItemClick(TObject* sender);
    void PreviousButtonClick(TObject* sender);
    void NextButtonClick(TObject* sender);
    void DoneButtonClick(TObject* sender);

    void WndProc(TMessage& message) override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void Paint() override;

private:
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);
    void PrepareHighlight();
    void BuildBitmaps();
    bool CursorInPopup() const;
    void StepToEntry(int step);
    bool RadioPanelLinkRefused(TRadioPanel* value);
    void OfferRadioPanelToTwins(TRadioPanel* value);

    std::unique_ptr<TBitmap> FIdleBitmap;
    std::unique_ptr<TBitmap> FHotBitmap;
    std::unique_ptr<TBitmap> FLitBitmap;
    float FIdleIntensity = 0;
    float FHotIntensity = 0;
    float FLitIntensity = 0;
    TColor FColor = clBlack;
    THighlightType FHighlightType = htOptions;
    bool FLit = false;
    TComponentRef<TPopupForm> FPopup;   // owned, through the toolkit's ownership
    std::string FTitle;
    std::string FPopupCaption;
    std::string FMenuName;
    TComponentRef<TMainMenu> FMenu;
    bool FPrepared = false;
    bool FCreatePopup = true;
    bool FPinned = false;
    TComponentRef<TRadioPanel> FRadioPanel;
    bool FPopupActive = false;
};

// The popup caption of a title: every '&' removed.
std::string StripAmpersands(const std::string& text);
// The menu item name stem of a title: the text itself when it is already an
// identifier, else what is left after dropping leading characters up to the
// first letter or underscore and every later character that is not a
// letter, digit or underscore (ASCII only).
std::string MakeIdentifier(const std::string& text);
