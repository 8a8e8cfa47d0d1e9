// SPDX-License-Identifier: MIT
// Main menus: a menu bar drawn at the top of its form's surface, drop-down
// menus in popup windows of their own, opened by mouse, by Alt with a
// mnemonic letter, or F10, and navigated with the arrow keys, Enter and Escape.
#pragma once

#include "toolkit/forms/Forms.h"

#include <string>
#include <vector>

class TMainMenu;
class TMenuPopup;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    static constexpr const char* StaticClassName = "TMenuItem";
    const char* ClassName() const override { return StaticClassName; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool IsLine() const { return FCaption == "-"; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return FParent; }
    int IndexOf(const TMenuItem* item) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    void Delete(int index);   // removes and frees

    // Runs OnClick (a sub-menu item opens its menu instead when chosen by the user).
    virtual void Click();
    TNotifyEvent OnClick;

    // The menu this item belongs to (through its parents), or nullptr.
    TMainMenu* Menu() const;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    std::vector<TComponent*> GetChildren(TComponent* root) const override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void BeforeDestruction() override;

private:
    friend class TMainMenu;
    void Changed();
    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    TMenuItem* FParent = nullptr;
    TMainMenu* FMenu = nullptr;   // set on the root item only
    std::vector<TMenuItem*> FItems;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);
    static constexpr const char* StaticClassName = "TMainMenu";
    const char* ClassName() const override { return StaticClassName; }

    // The invisible root whose sub-items are the menu bar's entries.
    TMenuItem* Items() const { return FItems; }

    // --- What a form asks of its menu bar. Coordinates are the bar's own,
    // with (0, 0) at its top-left corner.
    TCustomForm* Form() const { return FForm; }
    void SetForm(TCustomForm* form);
    bool HasVisibleItems() const;
    void PaintBar(TCanvas* canvas, const RECT& bar);
    // Mouse on the bar; true when the menu took the event. While a drop-down
    // is open the form also passes the moves and the release elsewhere on
    // it: the bar keeps the pointer after the press that opened the menu, so
    // the user can drag into the menu and release on an item.
    bool BarMouseDown(POINT barPoint);
    bool BarMouseMove(POINT barPoint);
    bool BarMouseUp(POINT barPoint);
    // Keys while the form is active: Alt+letter and F10 open the bar; while a
    // menu is open, arrows, Enter and Escape navigate. True when taken.
    // A key pressed with Alt held arrives with ssAlt in the shift state.
    bool HandleKeyDown(WORD key, TShiftState shift);
    bool HandleKeyUp(WORD key, TShiftState shift);
    bool HandleChar(char key);
    // A drop-down menu is showing.
    bool IsOpen() const;
    // Leaves the menu bar: closes the drop-down and drops the selection.
    void CloseMenus();
    // The form tells the menu when an item changed (caption, count).
    void ItemsChanged();

    // The tracking state, for the form and for tests.
    // The bar is selected (from the keyboard, or with a drop-down open).
    bool BarSelected() const { return FBarSelected; }
    // The selected top-level item's index in Items(), or -1.
    int HotIndex() const;
    TMenuPopup* Popup() const { return FPopup.Get(); }
    // A top-level item's place on the bar in surface coordinates (empty when hidden).
    RECT BarItemRect(int index) const;
    int BarItemAt(POINT surfacePoint) const;

    std::vector<TComponent*> GetChildren(TComponent* root) const override;

protected:
    void BeforeDestruction() override;

private:
    friend class TMenuPopup;
    std::vector<RECT> BarLayout() const;
    RECT PopupAnchor(const TMenuItem* item) const;
    TMenuItem* FirstBarItem() const;
    TMenuItem* BarItemByMnemonic(char letter) const;
    void InvalidateBar();
    void SelectBar(TMenuItem* item);
    void MoveOnBar(int step);
    void ActivateBarItem(TMenuItem* item, bool byKeyboard);
    void OpenItem(TMenuItem* item, bool byKeyboard, bool fromBottom = false);
    void ClosePopup();
    void FreePopup();
    void ChooseItem(TMenuItem* item);
    void DropDownDismissed(TObject* sender);
    bool HandleMenuKey(WORD key);
    void HandleMnemonic(char letter);

    TMenuItem* FItems = nullptr;
    TCustomForm* FForm = nullptr;
    TMenuItem* FHotItem = nullptr;      // the selected top-level item
    bool FBarSelected = false;          // the bar is in menu mode
    bool FDropped = false;              // the selected item's menu is pulled down
    TComponentRef<TMenuPopup> FPopup;   // made at the first opening, then reused
    bool FBarShown = false;             // the form gave the bar its rows
    bool FAltDown = false;              // its press was seen and its release not yet
    bool FAltPending = false;           // Alt went down and nothing happened since
    WORD FSwallowKey = 0;               // a key the menu took: its typed character is not text
};

// The window of an open drop-down menu, listing the sub-items of one item of
// the menu bar. It belongs to the menu's form and is reused for each opening.
class TMenuPopup : public TCustomForm {
public:
    TMenuPopup(TCustomForm* owner, TMainMenu* menu);
    const char* ClassName() const override { return "TMenuPopup"; }

    TMenuItem* ParentItem() const { return FParentItem; }
    // Shows the sub-items of `item` under its place on the bar (screen
    // coordinates), or above it when there is no room below.
    void Open(TMenuItem* item, const RECT& screenItemRect);
    // The highlighted sub-item's index in ParentItem(), or -1.
    int HotIndex() const { return FHotIndex; }
    void SetHotIndex(int index);
    // Moves the highlight to the next (step 1) or previous (step -1)
    // selectable item, wrapping around; from none, to the first or last.
    void MoveHot(int step);
    // A sub-item's rectangle in client coordinates (empty when hidden).
    RECT ItemRect(int index) const;
    int ItemAt(POINT clientPoint) const;
    // Measures the items again and sizes the window to them.
    void UpdateLayout();
    // The pointer while the menu bar holds it (screen coordinates).
    void TrackMouse(POINT screenPoint);
    TMenuItem* ItemAtScreen(POINT screenPoint) const;

    void WndProc(TMessage& message) override;

protected:
    void PaintControl() override;
    // Items are chosen when the button comes up.
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void PaintItem(TCanvas* canvas, int index);

    TMainMenu* FMenu;
    TMenuItem* FParentItem = nullptr;
    int FHotIndex = -1;
    std::vector<RECT> FRects;   // one per sub-item
};

// The letter after a single '&' (upper-cased), or 0.
char MnemonicOf(const std::string& caption);
// The caption as shown: "&&" becomes "&", a single '&' disappears.
std::string DisplayCaption(const std::string& caption);
// An item that opens a menu of its own instead of being chosen.
bool HasVisibleSubItems(const TMenuItem* item);
