// SPDX-License-Identifier: MIT
// The combo box: items and the selected item, and the keys. Opening and
// closing the list and the mouse are in ComboBoxDropDown.cpp, the editable
// part in ComboBoxEdit.cpp, the drawing in ComboBoxPaint.cpp, the list window
// itself in ComboBoxList.cpp.
//
// OnChange is raised for what the user does (choosing in the list, arrow
// keys, letters, typing, pasting), never for ItemIndex, Text or Items set by
// code. Text that becomes equal to an item, whether typed or set by code,
// selects that item (exact match, letter case respected); other text leaves
// no item selected.
#include "toolkit/stdctrls/ComboBoxList.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <algorithm>
#include <cctype>

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), FItems(std::make_unique<TStringList>())
{
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    SetTabStop(true);
    // OnClick is raised when the user chooses an item, not for any press.
    SetControlStyle(ControlStyle().Without(csClickEvents));
    FItems->OnChange = TNotifyEvent::Of<&TComboBox::ItemsChanged>(this);
}

// The list window goes with the combo that owns it.
void TComboBox::BeforeDestruction() { TWinControl::BeforeDestruction(); }

void TComboBox::Loaded()
{
    TWinControl::Loaded();
    // ItemIndex may have been read before the items, or not at all.
    if (FItemIndex >= 0 && FItemIndex < FItems->Count()) {
        SelectItem(FItemIndex, false);   // shows the item's text, whatever text was read
    } else if (Editable()) {
        FItemIndex = FItems->IndexOf(Text());
        RememberSelection();
    } else {
        SelectItem(FItems->IndexOf(Text()), false);
    }
}

bool TComboBox::Editable() const { return FStyle == csDropDown || FStyle == csSimple; }

// ---- properties ----

void TComboBox::SetItemIndex(int value)
{
    if (IsLoading()) {
        FItemIndex = value;
        return;
    }
    if (value < -1 || value >= FItems->Count())
        value = -1;
    SelectItem(value, false);
}

void TComboBox::SetStyle(TComboBoxStyle value)
{
    if (value == FStyle)
        return;
    CloseUp();
    FStyle = value;
    if (!Editable() && !IsLoading())
        TControl::SetText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string());
    Invalidate();
}

void TComboBox::SetItemHeight(int value)
{
    value = std::max(1, value);
    if (value == FItemHeight)
        return;
    FItemHeight = value;
    SetHeight(value + 8);
    Invalidate();
}

void TComboBox::SetText(const std::string& value)
{
    if (IsLoading()) {
        TControl::SetText(value);
        return;
    }
    int index = FItems->IndexOf(value);
    if (!Editable()) {
        // A choose-only combo shows nothing but its items.
        SelectItem(index, false);
        return;
    }
    FItemIndex = index;
    RememberSelection();
    if (FPopup && DroppedDown())
        FPopup->SetHotIndex(index);
    if (value == Text())
        return;
    // Text from code leaves the caret at the start with nothing selected.
    TControl::SetText(value);
    FEdit.Reset();
    FScrollX = 0;
}

void TComboBox::TextChanged() { Invalidate(); }

void TComboBox::EnabledChanged()
{
    if (!Enabled())
        CloseUp();
    TWinControl::EnabledChanged();
}

void TComboBox::VisibleChanged()
{
    if (!Visible())
        CloseUp();
    TWinControl::VisibleChanged();
}

// ---- selection ----

void TComboBox::SelectItem(int index, bool byUser)
{
    if (index < -1 || index >= FItems->Count())
        index = -1;
    std::string text = index >= 0 ? FItems->Strings(index) : std::string();
    bool changed = index != FItemIndex || text != Text();
    FItemIndex = index;
    RememberSelection();
    if (FPopup && DroppedDown())
        FPopup->SetHotIndex(index);
    if (!changed)
        return;
    TControl::SetText(text);
    FScrollX = 0;
    // A chosen item's text is selected, so that typing replaces it.
    FEdit.Reset();
    if (Editable() && Focused())
        FEdit.SelectAll();
    Invalidate();
    if (byUser) {
        Click();
        Change();
    }
}

void TComboBox::RememberSelection()
{
    FKnownCount = FItems->Count();
    bool valid = FItemIndex >= 0 && FItemIndex < FItems->Count();
    FSelectedText = valid ? FItems->Strings(FItemIndex) : std::string();
    FSelectedObject = valid ? FItems->Objects(FItemIndex) : nullptr;
}

// The string list tells only that something changed: a replaced string keeps
// the selection where it is (and the shown text follows), an insertion or
// deletion elsewhere moves it with its item, and a deleted selection is gone.
void TComboBox::ItemsChanged(TObject*)
{
    if (IsLoading() || FItemIndex < 0) {
        FKnownCount = FItems->Count();
        if (FPopup && DroppedDown())
            FPopup->Open();
        return;
    }
    int count = FItems->Count();
    int index = FItemIndex;
    bool same = index < count && FItems->Strings(index) == FSelectedText && FItems->Objects(index) == FSelectedObject;
    if (!same && count != FKnownCount) {
        index = -1;
        for (int i = 0; i < count; ++i)
            if (FItems->Strings(i) == FSelectedText && FItems->Objects(i) == FSelectedObject) {
                index = i;
                break;
            }
    } else if (index >= count) {
        index = -1;
    }
    SelectItem(index, false);
    if (FPopup && DroppedDown())
        FPopup->Open();
}

void TComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

bool TComboBox::SelectByLetter(char letter)
{
    int count = FItems->Count();
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    int from = FPopup && DroppedDown() && FPopup->HotIndex() >= 0 ? FPopup->HotIndex() : FItemIndex;
    for (int step = 1; step <= count; ++step) {
        int i = ((from < 0 ? -1 : from) + step) % count;
        const std::string& s = FItems->Strings(i);
        if (!s.empty() && lower(s[0]) == lower(letter)) {
            SelectItem(i, true);
            return true;
        }
    }
    return false;
}

void TComboBox::SelectFromKey(WORD key)
{
    int count = FItems->Count();
    if (count == 0)
        return;
    int page = std::max(1, std::min(FDropDownCount, count) - 1);
    int from = FPopup && DroppedDown() && FPopup->HotIndex() >= 0 ? FPopup->HotIndex() : FItemIndex;
    int to = from;
    switch (key) {
    case VK_UP: to = from < 0 ? 0 : from - 1; break;
    case VK_DOWN: to = from + 1; break;
    case VK_PRIOR: to = from - page; break;
    case VK_NEXT: to = from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    default: return;
    }
    SelectItem(std::clamp(to, 0, count - 1), true);
}

// ---- keys ----

unsigned TComboBox::DialogCode() const
{
    unsigned code = dlgWantArrows | dlgWantChars;
    if (DroppedDown())
        code |= dlgWantReturn | dlgWantEscape;
    return code;
}

void TComboBox::KeyDown(WORD& key, TShiftState shift)
{
    TComponentRef<TComboBox> self = this;
    TWinControl::KeyDown(key, shift);
    if (!self)
        return;
    if (!key)
        return;
    bool alt = shift.Contains(ssAlt);
    if ((key == VK_F4 && !alt) || (alt && (key == VK_DOWN || key == VK_UP))) {
        SetDroppedDown(!DroppedDown());
        key = 0;
        return;
    }
    if (DroppedDown()) {
        switch (key) {
        case VK_ESCAPE:
            CloseUp();
            key = 0;
            return;
        case VK_RETURN:
            ListChose(FPopup->HotIndex() >= 0 ? FPopup->HotIndex() : FItemIndex);
            key = 0;
            return;
        default: break;
        }
    }
    bool listKey = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
    if (!Editable() || DroppedDown())
        listKey = listKey || key == VK_HOME || key == VK_END;
    if (listKey && !alt) {
        SelectFromKey(key);
        key = 0;
        return;
    }
    if (Editable() && FEdit.KeyDown(key, shift))
        key = 0;
}

void TComboBox::KeyPress(char& key)
{
    TComponentRef<TComboBox> self = this;
    TWinControl::KeyPress(key);
    if (!self)
        return;
    if (!key)
        return;
    if (Editable()) {
        if (FEdit.KeyPress(key))
            key = 0;
        return;
    }
    unsigned char c = static_cast<unsigned char>(key);
    if (c >= ' ' && c != 0x7F && SelectByLetter(key))
        key = 0;
}

void TComboBox::DoEnter()
{
    if (Editable())
        FEdit.SelectAll();
    Invalidate();
    TWinControl::DoEnter();
}

void TComboBox::DoExit()
{
    CloseUp();
    FEdit.Release();
    Invalidate();
    TWinControl::DoExit();
}
