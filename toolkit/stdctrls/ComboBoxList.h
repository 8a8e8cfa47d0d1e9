// SPDX-License-Identifier: MIT
// The drop-down list of a combo box: a popup window below the combo, as many
// rows high as the combo's DropDownCount allows, with a scroll bar when the
// items do not all fit. It highlights the item under the mouse; a click on an
// item chooses it.
#pragma once

#include "toolkit/stdctrls/ClassicScrollBar.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/stdctrls/StdCtrls.h"

class TComboListPopup : public TCustomForm {
public:
    explicit TComboListPopup(TComboBox* combo);
    const char* ClassName() const override { return "TComboListPopup"; }

    // Sizes and places the list for the combo's items and shows it.
    void Open();
    // The highlighted item (-1 for none), kept in view.
    int HotIndex() const { return FHot; }
    void SetHotIndex(int index);
    int TopIndex() const { return FTopIndex; }
    int VisibleRows() const;
    // The item at a point of the list, or -1.
    int ItemAt(POINT clientPoint) const;
    // Hot-tracking for a drag that began on the combo.
    void TrackPoint(POINT clientPoint);

protected:
    void PaintControl() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseWheel(TShiftState shift, int steps) override;

private:
    RECT ItemsRect() const;
    void ScrollTo(int topIndex);
    void Scrolled(TObject* sender, int position);

    TComboBox* FCombo;
    int FHot = -1;
    int FTopIndex = 0;
    bool FPressedOnItems = false;
    TScrollBarTracker FScroller;
};
