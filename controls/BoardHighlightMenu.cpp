// SPDX-License-Identifier: MIT
// A highlight's entry in the main menu, and stepping through the entries
// with the popup's Previous and Next buttons. Each highlight type has its
// own top-level menu (group); the highlight keeps no reference to its items
// and finds them again by caption.
#include "controls/BoardHighlight.h"
#include "controls/PopupForm.h"

#include "toolkit/forms/Menus.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct TMenuGroup {
    const char* Caption;
    const char* Stem;
    // A new group goes before the first top-level item with one of these captions.
    std::vector<std::string> Before;
};

const TMenuGroup& GroupOf(THighlightType type)
{
    static const TMenuGroup settings{"&Settings", "Settings", {"&Calibration", "&Options", "&Help"}};
    static const TMenuGroup calibration{"&Calibration", "Calibration", {"&Options", "&Help"}};
    static const TMenuGroup options{"&Options", "Options", {"&Help"}};
    switch (type) {
    case htOptions: return options;
    case htCalibration: return calibration;
    case htSettings:
    default: return settings;
    }
}

// The top-level items of the menu bar that carry this caption.
std::vector<TMenuItem*> GroupItems(TMainMenu* menu, const std::string& caption)
{
    std::vector<TMenuItem*> groups;
    TMenuItem* bar = menu->Items();
    for (int i = 0; i < bar->Count(); ++i)
        if (bar->Items(i)->Caption() == caption)
            groups.push_back(bar->Items(i));
    return groups;
}

// The stem followed by the first number that no component of `owner` has
// taken with that name, letter case ignored.
std::string UniqueName(TComponent* owner, const std::string& stem)
{
    int n = 1;
    while (owner && owner->FindComponent(stem + std::to_string(n)))
        ++n;
    return stem + std::to_string(n);
}

TMenuItem* NewItem(TMainMenu* menu, const std::string& caption, const std::string& stem)
{
    TComponent* owner = menu->Owner() ? menu->Owner() : menu;
    auto* item = new TMenuItem(owner);
    item->SetName(UniqueName(owner, stem));
    item->SetCaption(caption);
    return item;
}

}   // namespace

void TBoardHighlight::AddToMenu()
{
    if (!FMenu)
        return;
    const TMenuGroup& group = GroupOf(FHighlightType);
    // A title without a letter or underscore gives no name stem and so no valid item name: no entry.
    bool wantsEntry = !FTitle.empty() && !FMenuName.empty();
    auto addEntry = [&](TMenuItem* groupItem) {
        TMenuItem* entry = NewItem(FMenu, FTitle, FMenuName);
        entry->SetChecked(false);
        entry->OnClick = TNotifyEvent::Of<&TBoardHighlight::MenuItemClick>(this);
        groupItem->Add(entry);
    };

    std::vector<TMenuItem*> groups = GroupItems(FMenu, group.Caption);
    if (!groups.empty()) {
        TMenuItem* groupItem = groups.front();
        for (int i = 0; i < groupItem->Count(); ++i)
            if (groupItem->Items(i)->Caption() == FTitle)
                return;
        if (wantsEntry)
            addEntry(groupItem);
        return;
    }

    TMenuItem* bar = FMenu->Items();
    int at = bar->Count();
    for (int i = 0; i < bar->Count(); ++i) {
        const std::string& caption = bar->Items(i)->Caption();
        if (std::find(group.Before.begin(), group.Before.end(), caption) != group.Before.end()) {
            at = i;
            break;
        }
    }
    TMenuItem* groupItem = NewItem(FMenu, group.Caption, group.Stem);
    bar->Insert(at, groupItem);
    if (wantsEntry)
        addEntry(groupItem);
}

void TBoardHighlight::SetMenuCheck(bool value)
{
    if (!FMenu)
        return;
    for (TMenuItem* groupItem : GroupItems(FMenu, GroupOf(FHighlightType).Caption))
        for (int i = 0; i < groupItem->Count(); ++i)
            if (groupItem->Items(i)->Caption() == FTitle) {
                groupItem->Items(i)->SetChecked(value);
                return;
            }
}

void TBoardHighlight::MenuItemClick(TObject* sender)
{
    auto* item = AsExactly<TMenuItem>(sender);
    if (!item || !item->Checked()) {
        // Open: as if the user moved onto the circle, pinned it and moved off.
        Perform(CM_MOUSEENTER, 0, 0);
        PinPopup();
        Perform(CM_MOUSELEAVE, 0, 0);
        return;
    }
    if (FPopup) {
        FPopup->Close();
        return;
    }
    // The entry belongs to a twin without a popup of its own: close the one that has it.
    for (TBoardHighlight* twin : Twins())
        if (twin->FPopup)
            twin->MenuItemClick(sender);
}

void TBoardHighlight::StepToEntry(int step)
{
    if (!FMenu)
        return;
    for (TMenuItem* groupItem : GroupItems(FMenu, GroupOf(FHighlightType).Caption)) {
        int count = groupItem->Count();
        for (int p = 0; p < count; ++p) {
            if (groupItem->Items(p)->Caption() != FTitle)
                continue;
            int target = (p + step + count) % count;
            TMenuItem* next = groupItem->Items(target);
            if (FPopup)
                FPopup->Close();
            if (next->OnClick)
                next->OnClick(this);
            return;
        }
    }
}

void TBoardHighlight::PreviousButtonClick(TObject* sender) { StepToEntry(-1); }

void TBoardHighlight::NextButtonClick(TObject* sender) { StepToEntry(1); }

void TBoardHighlight::DoneButtonClick(TObject* sender)
{
    if (FPopup)
        FPopup->Close();
}
