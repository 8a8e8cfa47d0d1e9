// SPDX-License-Identifier: MIT
// The drop-down window of a main menu: layout, painting and the mouse.
#include "toolkit/forms/Menus.h"

#include <algorithm>

namespace {

// Gap between every item rectangle and the window edge. It is also added twice to the total width
// and height in UpdateLayout.
constexpr int PopupBorder = 3;    // two 3-D edges and a line of menu colour
// Widths reserved on each row around the caption. The window width is 2*3 + 19 + widest caption +
// 19, for example 6 + 19 + 40 + 19 = 84 at the minimum text width.
constexpr int CheckColumn = 19;   // left of the caption: the check mark
constexpr int ArrowColumn = 19;   // right of the caption: a sub-menu's arrow
constexpr int SeparatorHeight = 8;
// Rows are at least this tall even when the font's text height plus 5 is smaller.
constexpr int MinItemHeight = 17;
constexpr int MinTextWidth = 40;

// Only these rows can take the highlight, from either keys or mouse. Hidden items and separator
// lines (caption "-") are skipped, while disabled items can still be highlighted.
bool Selectable(const TMenuItem* item) { return item->Visible() && !item->IsLine(); }

// A tick seven pixels wide and three thick, centred in `r`.
void DrawCheckMark(TCanvas* canvas, const RECT& r, TColor color)
{
    // Integer centring: in a 19-wide, 17-high box the tick starts at left + 6, top + 5. Each of
    // the three passes draws the same stroke one pixel lower, which makes it three pixels thick.
    int x = r.left + (r.right - r.left - 7) / 2;
    int y = r.top + (r.bottom - r.top - 7) / 2;
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(color);
    for (int d = 0; d < 3; ++d) {
        canvas->MoveTo(x, y + 2 + d);
        canvas->LineTo(x + 2, y + 4 + d);
        canvas->LineTo(x + 7, y - 1 + d);
    }
}

// A small triangle pointing right, centred in `r`.
void DrawSubMenuArrow(TCanvas* canvas, const RECT& r, TColor color)
{
    int x = r.left + (r.right - r.left - 4) / 2;
    int y = r.top + (r.bottom - r.top) / 2;
    canvas->Pen()->SetColor(color);
    // Four vertical strokes, each one pixel further right and one pixel shorter at both ends, so
    // they narrow to the triangle's point.
    for (int d = 0; d < 4; ++d) {
        canvas->MoveTo(x + d, y - 3 + d);
        canvas->LineTo(x + d, y + 4 - d);
    }
}

}   // namespace

// The popup is placed only by its own SetBounds calls (poDesigned) and filled with the menu
// colour. FMenu is where released rows are reported.
TMenuPopup::TMenuPopup(TCustomForm* owner, TMainMenu* menu) : TCustomForm(owner), FMenu(menu)
{
    SetPopupWindow(true);
    SetPosition(poDesigned);
    SetColor(clMenu);
}

void TMenuPopup::Open(TMenuItem* item, const RECT& screenItemRect)
{
    // Opening a different item drops the highlight. Reopening the same item keeps it, unless
    // UpdateLayout finds it out of range or no longer selectable.
    if (item != FParentItem)
        FHotIndex = -1;
    FParentItem = item;
    UpdateLayout();
    // Under the bar item, or above it when the screen ends below.
    RECT screen = Rect(0, 0, Screen ? Screen->Width() : 1024, Screen ? Screen->Height() : 768);
    // Keeps the right edge on screen but never moves past the left edge. For example, an item at x
    // = 1000 with a 100-wide popup on a 1024-wide screen opens at 924.
    int left = std::max(static_cast<int>(screen.left), std::min<int>(screenItemRect.left, screen.right - Width()));
    int top = screenItemRect.bottom;
    // Flips above the item only when the popup overflows below and also fits above; otherwise it
    // stays below, even if it is cut off.
    if (top + Height() > screen.bottom && screenItemRect.top - Height() >= screen.top)
        top = screenItemRect.top - Height();
    SetBounds(left, top, Width(), Height());
    Show();
}

void TMenuPopup::UpdateLayout()
{
    int count = FParentItem ? FParentItem->Count() : 0;
    // One rectangle per sub-item, indexed like the parent's items. Hidden items keep an empty
    // rectangle, so ItemAt never hits them and PaintItem skips them.
    FRects.assign(static_cast<size_t>(count), RECT{});
    // A standalone canvas, used only to measure text in the popup's font.
    TCanvas measure;
    measure.SetFont(Font());
    // For example, a 13-pixel text height gives max(17, 18) = 18.
    int itemHeight = std::max(MinItemHeight, measure.TextHeight("Ag") + 5);
    int widest = MinTextWidth;
    int y = PopupBorder;
    for (int i = 0; i < count; ++i) {
        TMenuItem* item = FParentItem->Items(i);
        if (!item->Visible())
            continue;
        int height = item->IsLine() ? SeparatorHeight : itemHeight;
        // The right edge stays 0 until the widest caption is known.
        FRects[static_cast<size_t>(i)] = Rect(PopupBorder, y, 0, y + height);
        y += height;
        // Width is measured on the caption as displayed, with ampersands resolved.
        if (!item->IsLine())
            widest = std::max(widest, measure.TextWidth(DisplayCaption(item->Caption())));
    }
    int width = 2 * PopupBorder + CheckColumn + widest + ArrowColumn;
    // Only rows that were laid out (non-zero height) get the common right edge; hidden rows stay
    // empty.
    for (RECT& r : FRects)
        if (r.bottom > r.top)
            r.right = width - PopupBorder;
    // Drops a highlight that now lies past the item count, or on an item that became hidden or a
    // separator.
    if (FHotIndex >= count || (FHotIndex >= 0 && !Selectable(FParentItem->Items(FHotIndex))))
        FHotIndex = -1;
    // Height is the sum of the rows plus the border at top and bottom; the current position is
    // kept.
    SetBounds(Left(), Top(), width, y + PopupBorder);
    Invalidate();
}

RECT TMenuPopup::ItemRect(int index) const
{
    // Any out-of-range index, including -1 for no highlight, gives an empty rectangle, so callers
    // can pass FHotIndex unchecked.
    if (index < 0 || index >= static_cast<int>(FRects.size()))
        return RECT{};
    return FRects[static_cast<size_t>(index)];
}

int TMenuPopup::ItemAt(POINT p) const
{
    // Returns the first hit in item order.
    for (size_t i = 0; i < FRects.size(); ++i)
        if (PtInRect(&FRects[i], p))
            return static_cast<int>(i);
    return -1;
}

TMenuItem* TMenuPopup::ItemAtScreen(POINT screenPoint) const
{
    if (!Visible() || !FParentItem)
        return nullptr;
    int index = ItemAt(ScreenToClient(screenPoint));
    // Also checked against the current item count, because FRects is rebuilt only by UpdateLayout.
    return index >= 0 && index < FParentItem->Count() ? FParentItem->Items(index) : nullptr;
}

void TMenuPopup::SetHotIndex(int index)
{
    // Only the old row and the new row are invalidated, not the whole window.
    if (index == FHotIndex)
        return;
    InvalidateSurface(ItemRect(FHotIndex));
    FHotIndex = index;
    InvalidateSurface(ItemRect(FHotIndex));
}

void TMenuPopup::MoveHot(int step)
{
    int count = FParentItem ? FParentItem->Count() : 0;
    if (count == 0)
        return;
    // With no highlight, the start is placed just outside the list, so the first step lands on 0
    // going forward or on count - 1 going back.
    int start = FHotIndex >= 0 ? FHotIndex : (step > 0 ? -1 : count);
    // At most count tries are made, so a menu with nothing selectable leaves the highlight as it
    // was.
    for (int k = 1; k <= count; ++k) {
        // The double modulo keeps backward steps non-negative. For example, with count 5, start 0
        // and step -1: ((-1 % 5) + 5) % 5 = 4.
        int i = ((start + step * k) % count + count) % count;
        if (Selectable(FParentItem->Items(i))) {
            SetHotIndex(i);
            return;
        }
    }
}

void TMenuPopup::TrackMouse(POINT screenPoint)
{
    if (!FParentItem)
        return;
    int index = ItemAt(ScreenToClient(screenPoint));
    // A pointer over a separator, over a hidden row or outside every row clears the highlight.
    SetHotIndex(index >= 0 && Selectable(FParentItem->Items(index)) ? index : -1);
}

// Local moves are turned into screen coordinates, so they share one path with the moves relayed by
// the menu bar.
void TMenuPopup::MouseMove(TShiftState shift, int x, int y) { TrackMouse(ClientToScreen(POINT{x, y})); }

void TMenuPopup::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Any button's release over a laid-out row, separators and disabled items included, is passed
    // to the main menu; a release outside every row does nothing.
    int index = ItemAt(POINT{x, y});
    // Last: the item's handler may free this window along with its form.
    if (index >= 0 && FParentItem)
        FMenu->ChooseItem(FParentItem->Items(index));
}

void TMenuPopup::WndProc(TMessage& m)
{
    // A mouse-leave with LParam 0 clears the highlight and is not passed on; every other message
    // goes to TCustomForm.
    if (m.Msg == CM_MOUSELEAVE && m.LParam == 0) {
        SetHotIndex(-1);
        return;
    }
    TCustomForm::WndProc(m);
}

void TMenuPopup::PaintControl()
{
    TCanvas* canvas = ControlCanvas();
    RECT r = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clMenu);
    canvas->FillRect(r);
    // The two 3-D frames draw the edges that PopupBorder leaves room for.
    canvas->Frame3D(r, cl3DLight, cl3DDkShadow, 1);
    canvas->Frame3D(r, clBtnHighlight, clBtnShadow, 1);
    // Bounded by both counts, because items may have been added since the last UpdateLayout.
    for (int i = 0; FParentItem && i < FParentItem->Count() && i < static_cast<int>(FRects.size()); ++i)
        PaintItem(canvas, i);
}

void TMenuPopup::PaintItem(TCanvas* canvas, int index)
{
    TMenuItem* item = FParentItem->Items(index);
    RECT r = FRects[static_cast<size_t>(index)];
    if (!item->Visible() || IsRectEmpty(r))
        return;
    if (item->IsLine()) {
        // Two one-pixel lines just above the middle, shadow then highlight, form an etched groove.
        // For example, an 8-high row at top 10 gets lines at 13 and 14.
        int y = r.top + (r.bottom - r.top) / 2 - 1;
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->MoveTo(r.left, y);
        canvas->LineTo(r.right, y);
        canvas->Pen()->SetColor(clBtnHighlight);
        canvas->MoveTo(r.left, y + 1);
        canvas->LineTo(r.right, y + 1);
        return;
    }
    bool hot = index == FHotIndex;
    if (hot) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clHighlight);
        canvas->FillRect(r);
    }
    // Disabled takes precedence over hot: a highlighted disabled row gets the highlight fill but
    // keeps grey text.
    TColor color = !item->Enabled() ? clGrayText : hot ? clHighlightText : clMenuText;
    RECT checkBox = Rect(r.left, r.top, r.left + CheckColumn, r.bottom);
    RECT text = Rect(r.left + CheckColumn, r.top, r.right - ArrowColumn, r.bottom);
    RECT arrow = Rect(r.right - ArrowColumn, r.top, r.right, r.bottom);
    canvas->SetFont(Font());
    canvas->Brush()->SetStyle(bsClear);
    // Only a disabled row that is not highlighted gets the emboss. It is drawn first, so the grey
    // caption drawn afterwards lands over it.
    if (!item->Enabled() && !hot) {
        // Disabled: grey text with a white emboss below and to the right.
        RECT emboss = OffsetRect(text, 1, 1);
        canvas->Font()->SetColor(clBtnHighlight);
        canvas->DrawText(item->Caption(), emboss, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (item->Checked())
            DrawCheckMark(canvas, OffsetRect(checkBox, 1, 1), clBtnHighlight);
    }
    canvas->Font()->SetColor(color);
    canvas->DrawText(item->Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (item->Checked())
        DrawCheckMark(canvas, checkBox, color);
    // The arrow appears only on items that have at least one visible sub-item.
    if (HasVisibleSubItems(item))
        DrawSubMenuArrow(canvas, arrow, color);
}
