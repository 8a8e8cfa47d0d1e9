// SPDX-License-Identifier: MIT
// Opening and closing a combo box's list, and the mouse on the combo: the
// button (or a choose-only field) opens and closes the list, a press dragged
// onto an item chooses it, and a press that closed the list does not open it
// again.
#include "toolkit/stdctrls/ComboBoxList.h"
#include "toolkit/stdctrls/StdCtrls.h"

bool TComboBox::DroppedDown() const { return FPopup && FPopup->Visible(); }

void TComboBox::SetDroppedDown(bool value)
{
    if (value)
        DropDown();
    else
        CloseUp();
}

void TComboBox::DropDown()
{
    if (DroppedDown() || !Showing() || !IsEnabledInTree())
        return;
    if (OnDropDown)
        OnDropDown(this);
    if (!FPopup)
        FPopup = new TComboListPopup(this);
    FPopup->Open();
    FSwallowPress = false;
    if (Application)
        Application->SetDropDown(FPopup.Get(), TNotifyEvent::Of<&TComboBox::ListDismissed>(this));
    Invalidate();
}

void TComboBox::CloseUp()
{
    if (!DroppedDown())
        return;
    FClosingUp = true;
    if (Application && Application->DropDown() == FPopup)
        Application->CloseDropDown();
    else
        ListDismissed(FPopup.Get());
    FClosingUp = false;
}

void TComboBox::ListDismissed(TObject*)
{
    if (!DroppedDown())
        return;
    if (!FClosingUp) {
        // Dismissed by a press somewhere; if that press is on this combo it
        // arrives next and must not open the list again.
        POINT cursor{};
        GetCursorPos(&cursor);
        RECT own = ClientRect();
        FSwallowPress = PtInRect(&own, ScreenToClient(cursor));
        FSwallowPoint = cursor;
    }
    FTrackingList = false;
    FPopup->Hide();
    Invalidate();
    if (OnCloseUp && !IsDestroying())
        OnCloseUp(this);
}

void TComboBox::ListChose(int index)
{
    SelectItem(index, true);
    CloseUp();
}

// ---- mouse ----

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TComponentRef<TComboBox> self = this;
    TWinControl::MouseDown(button, shift, x, y);
    if (!self)
        return;
    if (button != mbLeft)
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    bool swallow = FSwallowPress && cursor.x == FSwallowPoint.x && cursor.y == FSwallowPoint.y;
    FSwallowPress = false;
    RECT buttonRect = ButtonRect();
    bool onButton = PtInRect(&buttonRect, POINT{x, y});
    if (onButton || !Editable()) {
        if (swallow)
            return;
        FButtonDown = onButton;
        if (DroppedDown()) {
            CloseUp();
        } else {
            DropDown();
            FTrackingList = DroppedDown();
        }
        Invalidate();
        return;
    }
    if (swallow)
        return;
    // A double click selects a word; the press before it placed the caret.
    if (shift.Contains(ssDouble))
        FEdit.SelectWordAt(CharIndexAt(x));
    else
        FEdit.PressAt(CharIndexAt(x), shift.Contains(ssShift));
}

void TComboBox::MouseMove(TShiftState shift, int x, int y)
{
    TComponentRef<TComboBox> self = this;
    TWinControl::MouseMove(shift, x, y);
    if (!self)
        return;
    if (FTrackingList && FPopup && DroppedDown()) {
        FPopup->TrackPoint(FPopup->ScreenToClient(ClientToScreen(POINT{x, y})));
        return;
    }
    if (FEdit.Dragging())
        FEdit.DragTo(CharIndexAt(x));
}

void TComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TComponentRef<TComboBox> self = this;
    TWinControl::MouseUp(button, shift, x, y);
    if (!self)
        return;
    if (button != mbLeft)
        return;
    FEdit.Release();
    if (FButtonDown) {
        FButtonDown = false;
        Invalidate();
    }
    if (!FTrackingList)
        return;
    FTrackingList = false;
    // A press on the combo dragged onto an item and released there chooses it.
    if (FPopup && DroppedDown()) {
        int index = FPopup->ItemAt(FPopup->ScreenToClient(ClientToScreen(POINT{x, y})));
        if (index >= 0)
            ListChose(index);
    }
}
