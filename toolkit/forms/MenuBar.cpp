// SPDX-License-Identifier: MIT
// The menu bar: its layout and painting, the mouse and the keyboard on it,
// and opening and closing its drop-down menus.
//
// The bar is either idle, or selected (menu mode: one top-level item is hot,
// keys go to the menu), and when selected its hot item may be pulled down,
// showing the item's sub-items in the popup window.
#include "toolkit/forms/Menus.h"

#include <cctype>

namespace {

constexpr int BarItemPadding = 6;

bool IsMnemonicKey(WORD key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'); }

}   // namespace

// ---- layout and painting ----

std::vector<RECT> TMainMenu::BarLayout() const
{
    std::vector<RECT> rects(static_cast<size_t>(FItems->Count()));
    TCanvas measure;   // the default font is the menu font
    int x = 0;
    for (int i = 0; i < FItems->Count(); ++i) {
        TMenuItem* item = FItems->Items(i);
        if (!item->Visible())
            continue;
        int width = measure.TextWidth(DisplayCaption(item->Caption())) + 2 * BarItemPadding;
        rects[static_cast<size_t>(i)] = Rect(x, 1, x + width, MenuBarHeight - 1);
        x += width;
    }
    return rects;
}

RECT TMainMenu::BarItemRect(int index) const
{
    if (index < 0 || index >= FItems->Count())
        return RECT{};
    return BarLayout()[static_cast<size_t>(index)];
}

int TMainMenu::BarItemAt(POINT p) const
{
    if (p.y < 0 || p.y >= MenuBarHeight)
        return -1;
    // An item takes the bar's whole height.
    POINT onItemRow{p.x, 1};
    std::vector<RECT> rects = BarLayout();
    for (size_t i = 0; i < rects.size(); ++i)
        if (PtInRect(&rects[i], onItemRow))
            return static_cast<int>(i);
    return -1;
}

void TMainMenu::PaintBar(TCanvas* canvas, const RECT& bar)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clMenu);
    canvas->FillRect(bar);
    TFont menuFont;
    canvas->SetFont(&menuFont);
    std::vector<RECT> rects = BarLayout();
    for (int i = 0; i < FItems->Count(); ++i) {
        TMenuItem* item = FItems->Items(i);
        RECT r = OffsetRect(rects[static_cast<size_t>(i)], bar.left, bar.top);
        if (!item->Visible() || IsRectEmpty(r))
            continue;
        bool hot = FBarSelected && item == FHotItem;
        RECT text = r;
        if (hot && FDropped) {
            // Pulled down: the item looks pressed in.
            RECT frame = r;
            canvas->Frame3D(frame, clBtnShadow, clBtnHighlight, 1);
            text = OffsetRect(r, 1, 1);
        } else if (hot) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clHighlight);
            canvas->FillRect(r);
        }
        canvas->Brush()->SetStyle(bsClear);
        unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
        if (!item->Enabled()) {
            if (!hot) {
                RECT emboss = OffsetRect(text, 1, 1);
                canvas->Font()->SetColor(clBtnHighlight);
                canvas->DrawText(item->Caption(), emboss, flags);
            }
            canvas->Font()->SetColor(clGrayText);
        } else {
            canvas->Font()->SetColor(hot && !FDropped ? clHighlightText : clMenuText);
        }
        canvas->DrawText(item->Caption(), text, flags);
    }
}

void TMainMenu::InvalidateBar()
{
    if (FForm && !FForm->IsDestroying() && FForm->MenuHeight() > 0)
        FForm->InvalidateSurface(FForm->MenuBarRect());
}

// ---- state ----

bool TMainMenu::IsOpen() const { return FPopup && FPopup->Visible(); }

int TMainMenu::HotIndex() const { return FHotItem ? FItems->IndexOf(FHotItem) : -1; }

TMenuItem* TMainMenu::FirstBarItem() const
{
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->Visible())
            return FItems->Items(i);
    return nullptr;
}

TMenuItem* TMainMenu::BarItemByMnemonic(char letter) const
{
    for (int i = 0; i < FItems->Count(); ++i) {
        TMenuItem* item = FItems->Items(i);
        if (item->Visible() && MnemonicOf(item->Caption()) == letter)
            return item;
    }
    return nullptr;
}

RECT TMainMenu::PopupAnchor(const TMenuItem* item) const
{
    RECT r = BarItemRect(FItems->IndexOf(item));
    POINT origin = FForm->ClientOrigin();
    return OffsetRect(r, origin.x, origin.y - FForm->MenuHeight());
}

void TMainMenu::SelectBar(TMenuItem* item)
{
    ClosePopup();
    FDropped = false;
    FBarSelected = item != nullptr;
    FHotItem = item;
    InvalidateBar();
}

void TMainMenu::MoveOnBar(int step)
{
    int count = FItems->Count();
    int start = HotIndex();
    if (start < 0)
        start = step > 0 ? -1 : count;
    for (int k = 1; k <= count; ++k) {
        TMenuItem* item = FItems->Items(((start + step * k) % count + count) % count);
        if (!item->Visible())
            continue;
        if (FDropped)
            OpenItem(item, true);
        else
            SelectBar(item);
        return;
    }
}

// An item with sub-items opens; a command on the bar itself runs.
void TMainMenu::ActivateBarItem(TMenuItem* item, bool byKeyboard)
{
    if (item->Enabled() && !HasVisibleSubItems(item))
        ChooseItem(item);
    else
        OpenItem(item, byKeyboard);
}

void TMainMenu::OpenItem(TMenuItem* item, bool byKeyboard, bool fromBottom)
{
    if (!FForm || !item)
        return;
    FAltPending = false;
    ClosePopup();
    FBarSelected = true;
    FDropped = true;
    FHotItem = item;
    InvalidateBar();
    if (!item->Enabled() || !HasVisibleSubItems(item) || !FForm->Visible())
        return;
    if (!FPopup)
        FPopup = new TMenuPopup(FForm, this);
    FPopup->Open(item, PopupAnchor(item));
    if (Application)
        Application->SetDropDown(FPopup.Get(), TNotifyEvent::Of<&TMainMenu::DropDownDismissed>(this));
    if (byKeyboard)
        FPopup->MoveHot(fromBottom ? -1 : 1);
}

void TMainMenu::ClosePopup()
{
    if (!IsOpen())
        return;
    FPopup->SetHotIndex(-1);
    FPopup->Hide();
    // Hidden first, so that the dismissal this causes finds nothing left to close.
    if (Application && Application->DropDown() == FPopup)
        Application->CloseDropDown();
    InvalidateBar();
}

void TMainMenu::FreePopup()
{
    if (!FPopup)
        return;
    TMenuPopup* popup = FPopup.Get();
    FPopup = nullptr;
    popup->Free();
}

void TMainMenu::CloseMenus()
{
    FAltPending = false;
    if (!FBarSelected && !IsOpen())
        return;
    ClosePopup();
    FBarSelected = false;
    FDropped = false;
    FHotItem = nullptr;
    InvalidateBar();
}

void TMainMenu::DropDownDismissed(TObject*)
{
    // A press elsewhere or the form's deactivation.
    if (IsOpen())
        CloseMenus();
}

void TMainMenu::ChooseItem(TMenuItem* item)
{
    if (!item || !item->Visible() || !item->Enabled() || item->IsLine() || HasVisibleSubItems(item))
        return;
    CloseMenus();
    // Last: the handler may open windows, close the form, or free this menu and the item.
    item->Click();
}

void TMainMenu::ItemsChanged()
{
    if (FHotItem && (FItems->IndexOf(FHotItem) < 0 || !FHotItem->Visible())) {
        CloseMenus();
    } else if (IsOpen()) {
        TMenuItem* parent = FPopup->ParentItem();
        if (!parent->Enabled() || !HasVisibleSubItems(parent))
            ClosePopup();
        else
            FPopup->Open(parent, PopupAnchor(parent));   // sizes and places it again
    }
    if (!FForm || FForm->IsDestroying())
        return;
    bool shown = HasVisibleItems();
    if (shown != FBarShown) {
        FBarShown = shown;
        FForm->MenuChanged();
    } else {
        InvalidateBar();
    }
}

// ---- mouse ----

bool TMainMenu::BarMouseDown(POINT p)
{
    FAltPending = false;
    int index = BarItemAt(p);
    TMenuItem* item = index >= 0 ? FItems->Items(index) : nullptr;
    if (!item || (FDropped && item == FHotItem)) {
        CloseMenus();
        return true;
    }
    ActivateBarItem(item, false);
    return true;
}

bool TMainMenu::BarMouseMove(POINT p)
{
    if (!FBarSelected || !FForm)
        return false;
    int index = BarItemAt(p);
    if (index >= 0) {
        TMenuItem* item = FItems->Items(index);
        if (item != FHotItem) {
            if (FDropped)
                OpenItem(item, false);
            else
                SelectBar(item);
        }
        return true;
    }
    if (!IsOpen())
        return false;
    POINT origin = FForm->ClientOrigin();
    POINT screen{p.x + origin.x, p.y + origin.y - FForm->MenuHeight()};
    RECT popup = FPopup->BoundsRect();
    if (!PtInRect(&popup, screen))
        return false;
    FPopup->TrackMouse(screen);
    return true;
}

bool TMainMenu::BarMouseUp(POINT p)
{
    if (!IsOpen() || !FForm)
        return false;
    if (p.y >= 0 && p.y < FForm->MenuHeight())
        return true;
    POINT origin = FForm->ClientOrigin();
    POINT screen{p.x + origin.x, p.y + origin.y - FForm->MenuHeight()};
    RECT popup = FPopup->BoundsRect();
    if (!PtInRect(&popup, screen))
        return false;
    if (TMenuItem* item = FPopup->ItemAtScreen(screen))
        ChooseItem(item);   // last
    return true;
}

// ---- keyboard ----

bool TMainMenu::HandleKeyDown(WORD key, TShiftState shift)
{
    if (!FForm)
        return false;
    if (key == VK_MENU) {
        // A lone press and release of Alt selects the bar (or leaves it). A
        // repeated press while it is held (auto-repeat, or the window system
        // telling again which keys are down after the focus moved to the
        // drop-down) starts nothing new.
        if (!FAltDown)
            FAltPending = !shift.Contains(ssCtrl) && !shift.Contains(ssShift);
        FAltDown = true;
        return FBarSelected;
    }
    FAltPending = false;
    if (!shift.Contains(ssAlt))
        FAltDown = false;   // its release went elsewhere
    if (key == VK_SHIFT || key == VK_CONTROL)
        return FBarSelected;
    if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl) && IsMnemonicKey(key)) {
        TMenuItem* item = BarItemByMnemonic(static_cast<char>(key));
        if (!item)
            return FBarSelected;
        FSwallowKey = key;
        ActivateBarItem(item, true);   // last: may run a command
        return true;
    }
    if (key == VK_F10 && !shift.Contains(ssShift) && !shift.Contains(ssCtrl)) {
        if (FBarSelected) {
            CloseMenus();
            return true;
        }
        SelectBar(FirstBarItem());
        return FBarSelected;
    }
    if (!FBarSelected)
        return false;
    return HandleMenuKey(key);
}

// A key in menu mode: every key is the menu's.
bool TMainMenu::HandleMenuKey(WORD key)
{
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT: MoveOnBar(key == VK_RIGHT ? 1 : -1); break;
    case VK_DOWN:
    case VK_UP:
        if (IsOpen())
            FPopup->MoveHot(key == VK_DOWN ? 1 : -1);
        else if (FHotItem)
            OpenItem(FHotItem, true, key == VK_UP);
        break;
    case VK_RETURN:
        if (IsOpen()) {
            int index = FPopup->HotIndex();
            if (index >= 0)
                ChooseItem(FPopup->ParentItem()->Items(index));   // last
        } else if (FHotItem) {
            ActivateBarItem(FHotItem, true);   // last
        }
        break;
    case VK_ESCAPE:
        if (FDropped) {
            // Back to the bar, the item still selected.
            ClosePopup();
            FDropped = false;
            InvalidateBar();
        } else {
            CloseMenus();
        }
        break;
    default:
        if (IsMnemonicKey(key)) {
            FSwallowKey = key;
            HandleMnemonic(static_cast<char>(key));   // last
        }
        break;
    }
    return true;
}

void TMainMenu::HandleMnemonic(char letter)
{
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (!IsOpen()) {
        if (TMenuItem* item = BarItemByMnemonic(letter))
            ActivateBarItem(item, true);
        return;
    }
    TMenuItem* parent = FPopup->ParentItem();
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Visible() || item->IsLine() || MnemonicOf(item->Caption()) != letter)
            continue;
        FPopup->SetHotIndex(i);
        ChooseItem(item);   // last
        return;
    }
}

bool TMainMenu::HandleKeyUp(WORD key, TShiftState shift)
{
    if (key != 0 && key == FSwallowKey) {
        FSwallowKey = 0;
        return true;
    }
    if (key == VK_MENU) {
        // When the focus moves to the drop-down, some window systems report
        // the held keys released and pressed again. Such a release finds Alt
        // down again by the time it is handled: it is not the user's.
        if (GetKeyState(VK_MENU) & 0x8000)
            return FBarSelected;
        bool lone = FAltPending;
        FAltPending = false;
        FAltDown = false;
        if (!lone)
            return FBarSelected;
        if (FBarSelected)
            CloseMenus();
        else
            SelectBar(FirstBarItem());
        return true;
    }
    return FBarSelected;
}

bool TMainMenu::HandleChar(char key)
{
    unsigned char c = static_cast<unsigned char>(key);
    // The character of a key the menu already acted on is not text.
    if (FSwallowKey != 0 && std::toupper(c) == FSwallowKey)
        return true;
    if (!FBarSelected)
        return false;
    if (c > ' ')
        HandleMnemonic(key);   // last
    return true;
}
