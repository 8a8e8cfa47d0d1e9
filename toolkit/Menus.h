// Main menus: a menu bar drawn at the top of its form's surface, drop-down
// menus in popup windows of their own, opened by mouse, by Alt with a
// mnemonic letter, or F10, and navigated with the arrow keys, Enter and Escape.
#pragma once

#include "Controls.h"

#include <string>
#include <vector>

class TCustomForm;
class TMainMenu;
class TMenuPopup;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    const char* ClassName() const override { return "TMenuItem"; }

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
    const char* ClassName() const override { return "TMainMenu"; }

    // The invisible root whose sub-items are the menu bar's entries.
    TMenuItem* Items() const { return FItems; }

    // --- What a form asks of its menu bar. Coordinates are in the form's
    // surface (the bar occupies the top MenuBarHeight rows).
    TCustomForm* Form() const { return FForm; }
    void SetForm(TCustomForm* form);
    bool HasVisibleItems() const;
    void PaintBar(TCanvas* canvas, const RECT& bar);
    // Mouse on the bar; true when the menu took the event.
    bool BarMouseDown(POINT surfacePoint);
    bool BarMouseMove(POINT surfacePoint);
    // Keys while the form is active: Alt+letter and F10 open the bar; while a
    // menu is open, arrows, Enter and Escape navigate. True when taken.
    bool HandleKeyDown(WORD key, TShiftState shift);
    bool HandleChar(char key);
    bool IsOpen() const;
    void CloseMenus();
    // The form tells the menu when an item changed (caption, count).
    void ItemsChanged();

    std::vector<TComponent*> GetChildren(TComponent* root) const override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void BeforeDestruction() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TMenuItem* FItems = nullptr;
    TCustomForm* FForm = nullptr;
    // Menu-bar tracking state is the implementer's.
    int FHotIndex = -1;
    bool FBarSelected = false;
    TMenuPopup* FOpen = nullptr;
};

void RegisterMenuClasses();

// The letter after a single '&' (upper-cased), or 0.
char MnemonicOf(const std::string& caption);
// The caption as shown: "&&" becomes "&", a single '&' disappears.
std::string DisplayCaption(const std::string& caption);
