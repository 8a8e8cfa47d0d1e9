// SPDX-License-Identifier: MIT
// Check boxes: a square that shows the state beside a caption; the user
// toggles it with a click or Space, and every change of state raises OnClick.
#include "toolkit/look/ClassicLook.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <algorithm>

namespace {
constexpr int TextGap = 4;   // between the square and the caption
}   // namespace

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner)
{
    // No csClickEvents: OnClick follows the state, which the release toggles.
    SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks});
    SetBounds(0, 0, 97, 17);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TCheckBox::SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }

void TCheckBox::SetState(TCheckBoxState value)
{
    if (value == FState)
        return;
    FState = value;
    Invalidate();
    if (!FClicksDisabled && !IsLoading())
        Click();
}

void TCheckBox::SetAlignment(TLeftRight value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Invalidate();
}

void TCheckBox::Toggle()
{
    switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TCheckBox::Click() { TButtonControl::Click(); }

// A release over the box toggles it; each press of a double click counts.
void TCheckBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    RECT own = ClientRect();
    bool toggle = button == mbLeft && MouseHeld() && PtInRect(&own, POINT{x, y});
    TComponentRef<TCheckBox> self = this;
    TButtonControl::MouseUp(button, shift, x, y);
    if (toggle && self)
        Toggle();
}

void TCheckBox::PaintControl()
{
    TCanvas* canvas = ControlCanvas();
    PaintBackground(canvas);
    RECT r = ClientRect();
    bool enabled = IsEnabledInTree();
    bool boxLeft = FAlignment == lrRightJustify;
    int boxX = boxLeft ? r.left : r.right - CheckBoxSize;
    TCheckLook look = FState == cbChecked ? ckChecked : FState == cbGrayed ? ckGrayed : ckUnchecked;
    DrawCheckBoxSquare(canvas, boxX, r.top + (r.bottom - r.top - CheckBoxSize) / 2, look, Pressed(), enabled);

    canvas->SetFont(Font());
    TSize size = MeasureText(Font(), Caption(), DT_SINGLELINE);
    int textLeft = boxLeft ? r.left + CheckBoxSize + TextGap : r.left;
    int textRight = boxLeft ? r.right : r.right - CheckBoxSize - TextGap;
    int textTop = r.top + (r.bottom - r.top - size.cy) / 2;
    RECT text = Rect(textLeft, textTop, textRight, textTop + size.cy);
    DrawCaption(canvas, Caption(), text, DT_SINGLELINE | DT_LEFT, enabled, Font()->Color());
    if (Focused() && !Caption().empty()) {
        RECT focus = Rect(textLeft - 1, textTop - 1, std::min(textLeft + size.cx + 1, textRight),
                          textTop + size.cy + 1);
        canvas->DrawFocusRect(IntersectRect(focus, r));
    }
}

bool TCheckBox::AcceleratorPressed()
{
    if (CanFocus())
        SetFocus();
    Toggle();
    return true;
}
