// SPDX-License-Identifier: MIT
// Menu items and main menus as components: the tree of items, captions,
// check marks and click handlers. The menu bar's drawing and interaction are
// in MenuBar.cpp.
#include "toolkit/forms/Menus.h"

#include <algorithm>
#include <cctype>

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

void TMenuItem::BeforeDestruction()
{
    // Each child is detached (FParent cleared) before it is freed, so its own BeforeDestruction
    // finds no parent and does not call Remove on this list while it is being emptied. Children
    // already being destroyed are only detached.
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        FItems.pop_back();
        item->FParent = nullptr;
        if (!item->IsDestroying())
            item->Free();
    }
    TMenuItem* parent = FParent;
    TComponent::BeforeDestruction();
    // Leaving the parent goes through Remove, which also notifies the menu through Changed.
    if (parent)
        parent->Remove(this);
}

void TMenuItem::SetCaption(const std::string& value)
{
    // Each setter returns early when the value is equal, so the menu is notified only of real
    // changes.
    if (value == FCaption)
        return;
    FCaption = value;
    Changed();
}

void TMenuItem::SetChecked(bool value)
{
    if (value == FChecked)
        return;
    FChecked = value;
    Changed();
}

void TMenuItem::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    Changed();
}

void TMenuItem::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    FVisible = value;
    Changed();
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("Menu index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // A null item is ignored without error.
    if (!item)
        return;
    // An item can have only one parent and must be removed before it is inserted elsewhere. An
    // index equal to Count appends.
    if (item->FParent)
        throw EInvalidOperation("Menu inserted twice");
    if (index < 0 || index > Count())
        throw EListError("Menu index out of bounds (" + std::to_string(index) + ")");
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    Changed();
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    // Removing something that is not a child does nothing; Remove never frees the item.
    if (it == FItems.end())
        return;
    FItems.erase(it);
    item->FParent = nullptr;
    Changed();
}

void TMenuItem::Delete(int index)
{
    // Items() throws on a bad index before anything is removed or freed.
    TMenuItem* item = Items(index);
    Remove(item);
    item->Free();
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

TMainMenu* TMenuItem::Menu() const
{
    const TMenuItem* root = this;
    // Walks up to the root. FMenu is set only on the root made by TMainMenu, so a detached subtree
    // yields nullptr.
    while (root->FParent)
        root = root->FParent;
    return root->FMenu;
}

void TMenuItem::Changed()
{
    // Changes made while the menu itself is being destroyed are not reported.
    if (TMainMenu* menu = Menu())
        if (!menu->IsDestroying())
            menu->ItemsChanged();
}

TComponent* TMenuItem::GetParentComponent() const
{
    // A top-level item reports the main menu as its parent, rather than the invisible root item.
    if (FParent && FParent->FMenu)
        return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* parent)
{
    // An item placed under a TMainMenu goes into that menu's root item; a parent of any other kind
    // is ignored.
    if (auto* item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
    else if (auto* menu = dynamic_cast<TMainMenu*>(parent))
        menu->Items()->Add(this);
}

std::vector<TComponent*> TMenuItem::GetChildren(TComponent* root) const
{
    std::vector<TComponent*> out;
    // Only direct children whose owner is root are listed.
    for (TMenuItem* item : FItems)
        if (item->Owner() == root)
            out.push_back(item);
    return out;
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner)
{
    // The root item has no owner, so the menu frees it itself in BeforeDestruction.
    FItems = new TMenuItem(nullptr);
    FItems->FMenu = this;
}

void TMainMenu::BeforeDestruction()
{
    // Open menus are closed and the popup is freed before the items go. The menu detaches from the
    // form unless the form is itself being destroyed.
    CloseMenus();
    FreePopup();
    if (FForm && FForm->Menu() == this && !FForm->IsDestroying())
        FForm->SetMenu(nullptr);
    FForm = nullptr;
    TComponent::BeforeDestruction();
    // The root is freed after the base destruction; its BeforeDestruction frees every child that
    // is not already being destroyed.
    FItems->Free();
    FItems = nullptr;
}

void TMainMenu::SetForm(TCustomForm* form)
{
    if (form == FForm)
        return;
    CloseMenus();
    FreePopup();   // it belongs to the old form
    FForm = form;
    // The bar is shown only when there is a form and at least one visible top-level item.
    FBarShown = form && HasVisibleItems();
}

bool TMainMenu::HasVisibleItems() const
{
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->Visible())
            return true;
    return false;
}

std::vector<TComponent*> TMainMenu::GetChildren(TComponent* root) const { return FItems->GetChildren(root); }

char MnemonicOf(const std::string& caption)
{
    // Stops one character before the end, so a trailing '&' gives no mnemonic. "&&" is skipped as
    // a literal ampersand; for example, "Save && &Exit" gives 'E'.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

bool HasVisibleSubItems(const TMenuItem* item)
{
    for (int i = 0; i < item->Count(); ++i)
        if (item->Items(i)->Visible())
            return true;
    return false;
}

std::string DisplayCaption(const std::string& caption)
{
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // A lone '&' is dropped, trailing ones included, and "&&" yields one '&'. For example,
            // "&File && Edit" becomes "File & Edit".
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}
