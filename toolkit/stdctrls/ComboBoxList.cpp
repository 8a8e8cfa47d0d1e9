// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/ComboBoxList.h"

#include <algorithm>

// The popup is built with the combo as its owner and keeps a pointer to it, and every size, item
// and font it uses is read from that combo.
TComboListPopup::TComboListPopup(TComboBox* combo) : TCustomForm(combo), FCombo(combo), FScroller(this, sbVertical)
{
    // Moving the scroll bar reports its position through Scrolled, which goes through ScrollTo, so
    // FTopIndex and the bar's position stay in step.
    FScroller.OnScroll = TScrollEvent::Of<&TComboListPopup::Scrolled>(this);
    SetPopupWindow(true);
    SetPosition(poDesigned);
    SetColor(clWindow);
    // Choosing an item may free the combo and this list with it: no click
    // may follow the release that chose.
    SetControlStyle(ControlStyle().Without(csClickEvents).Without(csDoubleClicks));
}

// Rebuilds the whole layout on each call, so the list follows the items and DropDownCount as they
// are at that moment, and shows the window only if it is hidden.
void TComboListPopup::Open()
{
    TStrings* items = FCombo->Items();
    int count = items->Count();
    // At least one row even with no items, and at most DropDownCount: 20 items with a count of 8
    // give 8 rows and a scroll bar, 3 items give 3 rows, 0 items give 1 empty row.
    int rows = std::clamp(count, 1, std::max(1, FCombo->DropDownCount()));
    int itemHeight = FCombo->ItemHeight();
    bool scrolls = count > rows;
    // The 2 extra pixels are the one-pixel frame above and below the rows.
    int width = FCombo->Width(), height = rows * itemHeight + 2;

    // Below the combo, or above it when the work area ends first.
    RECT work = Screen ? Screen->WorkAreaRect() : Rect(0, 0, 1024, 768);
    POINT below = FCombo->ClientToScreen(POINT{0, FCombo->Height()});
    int top = below.y;
    // If the list does not fit above either, it stays below the combo and runs past the bottom of
    // the work area.
    if (top + height > work.bottom) {
        int above = FCombo->ClientToScreen(POINT{0, 0}).y - height;
        if (above >= work.top)
            top = above;
    }
    Font()->Assign(FCombo->Font());
    SetBounds(below.x, top, width, height);
    // The bar sits inside the right frame line; an empty rectangle hides it, and ItemsRect checks
    // for that.
    FScroller.SetBounds(scrolls ? Rect(width - 1 - ScrollBarSize, 1, width - 1, height - 1) : RECT{});
    // FTopIndex is kept from the last time the list opened, so it is clamped again in case the
    // item count has changed since.
    FTopIndex = std::clamp(FTopIndex, 0, std::max(0, count - rows));
    FScroller.SetInfo(TScrollInfo{0, std::max(0, count - 1), rows, FTopIndex});
    // Drops the highlight of an earlier opening; SetHotIndex then scrolls the combo's current item
    // into view and highlights it.
    FHot = -1;
    SetHotIndex(FCombo->ItemIndex());
    Invalidate();
    if (!Visible())
        Show();
}

// Counts from the window's real height less the frame, so it can differ from the row count chosen
// in Open; the divisor is kept at 1 or more so an ItemHeight of 0 cannot divide by zero.
int TComboListPopup::VisibleRows() const
{
    return std::max(1, (ClientHeight() - 2) / std::max(1, FCombo->ItemHeight()));
}

// The rows lie inside the one-pixel frame and end at the scroll bar's left edge when the bar is
// shown.
RECT TComboListPopup::ItemsRect() const
{
    int right = IsRectEmpty(FScroller.Bounds()) ? ClientWidth() - 1 : FScroller.Bounds().left;
    return Rect(1, 1, right, ClientHeight() - 1);
}

int TComboListPopup::ItemAt(POINT p) const
{
    RECT items = ItemsRect();
    if (!PtInRect(&items, p))
        return -1;
    // With TopIndex 5, ItemHeight 13 and y = 30: (30 - 1) / 13 = 2, so the point is on item 7.
    int index = TopIndex() + (p.y - items.top) / std::max(1, FCombo->ItemHeight());
    return index < FCombo->Items()->Count() ? index : -1;
}

void TComboListPopup::SetHotIndex(int index)
{
    // Any out-of-range index, such as one left over after the items shrank, means no highlight.
    if (index < -1 || index >= FCombo->Items()->Count())
        index = -1;
    // Scrolls even when the index is already hot, so a hot item that has gone out of view is
    // brought back.
    if (index >= 0) {
        if (index < TopIndex())
            ScrollTo(index);
        else if (index >= TopIndex() + VisibleRows())
            ScrollTo(index - VisibleRows() + 1);
    }
    if (index == FHot)
        return;
    FHot = index;
    Invalidate();
}

void TComboListPopup::ScrollTo(int topIndex)
{
    TScrollInfo info = FScroller.Info();
    // The top never goes past the last full page: with 20 items and 8 visible rows it stays
    // between 0 and 12.
    topIndex = std::clamp(topIndex, 0, std::max(0, FCombo->Items()->Count() - VisibleRows()));
    if (topIndex == FTopIndex)
        return;
    FTopIndex = topIndex;
    info.Position = topIndex;
    FScroller.SetInfo(info);
    Invalidate();
}

void TComboListPopup::Scrolled(TObject*, int position) { ScrollTo(position); }

void TComboListPopup::TrackPoint(POINT p)
{
    int index = ItemAt(p);
    if (index >= 0)
        SetHotIndex(index);
}

void TComboListPopup::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomForm::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    // A press the scroll bar takes is not an item press, and FPressedOnItems then sends the
    // matching release to the bar.
    if (FScroller.MouseDown(x, y)) {
        FPressedOnItems = false;
        return;
    }
    FPressedOnItems = true;
    TrackPoint(POINT{x, y});
}

void TComboListPopup::MouseMove(TShiftState shift, int x, int y)
{
    TCustomForm::MouseMove(shift, x, y);
    // While the thumb is dragged, moves go to the bar and the highlight does not follow the mouse.
    if (FScroller.Tracking()) {
        FScroller.MouseMove(x, y);
        return;
    }
    TrackPoint(POINT{x, y});
}

void TComboListPopup::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomForm::MouseUp(button, shift, x, y);
    if (button != mbLeft)
        return;
    if (!FPressedOnItems) {
        FScroller.MouseUp(x, y);
        return;
    }
    // The item under the release is chosen, not the one under the press, so a press can be dragged
    // to another item before it is let go.
    FPressedOnItems = false;
    int index = ItemAt(POINT{x, y});
    // Last: choosing runs the combo's handlers, which may free this list.
    if (index >= 0)
        FCombo->ListChose(index);
}

// Each wheel step moves three rows; positive steps scroll toward the first item.
void TComboListPopup::MouseWheel(TShiftState shift, int steps) { ScrollTo(TopIndex() - steps * 3); }

void TComboListPopup::PaintControl()
{
    TCanvas* canvas = ControlCanvas();
    RECT all = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clWindow);
    // The background is filled first and then framed in clWindowFrame; the rows are drawn inside
    // that frame.
    canvas->FillRect(all);
    canvas->Brush()->SetColor(clWindowFrame);
    canvas->FrameRect(all);

    RECT items = ItemsRect();
    int itemHeight = std::max(1, FCombo->ItemHeight());
    TStrings* list = FCombo->Items();
    canvas->SetFont(Font());
    // Stops at the last item, so a short list leaves the lower rows blank.
    for (int row = 0; row < VisibleRows(); ++row) {
        int index = TopIndex() + row;
        if (index >= list->Count())
            break;
        RECT r = Rect(items.left, items.top + row * itemHeight, items.right, items.top + (row + 1) * itemHeight);
        bool hot = index == FHot;
        if (hot) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clHighlight);
            canvas->FillRect(r);
        }
        canvas->Font()->SetColor(hot ? clHighlightText : clWindowText);
        // Clear brush, so the text does not paint over the highlight fill below it.
        canvas->Brush()->SetStyle(bsClear);
        RECT text = Rect(r.left + 2, r.top, r.right - 2, r.bottom);
        canvas->DrawText(list->Strings(index), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
    }
    // Drawn last, over the row area.
    FScroller.Paint(canvas);
}
