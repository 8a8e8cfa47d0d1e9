// SPDX-License-Identifier: MIT
// The status bar: panels of text from left to right (the last one takes the
// rest of the bar) or one simple text, and the size grip in the bottom right
// corner that resizes the form when dragged.
#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/forms/Forms.h"

#include <algorithm>

namespace {

// The grip's hot area at the right end of the bar.
constexpr int GripWidth = 16;
// Room between panels, and between a bevel and its text.
constexpr int PanelGap = 2;
constexpr int TextInset = 3;

}   // namespace

// ---- panels ----

void TStatusPanel::SetText(const std::string& value)
{
    if (value == FText)
        return;
    FText = value;
    if (FBar)
        FBar->Invalidate();
}

void TStatusPanel::SetWidth(int value)
{
    value = std::max(0, value);
    if (value == FWidth)
        return;
    FWidth = value;
    if (FBar)
        FBar->Invalidate();
}

void TStatusPanel::SetBevel(TStatusPanelBevel value)
{
    if (value == FBevel)
        return;
    FBevel = value;
    if (FBar)
        FBar->Invalidate();
}

void TStatusPanel::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    if (FBar)
        FBar->Invalidate();
}

TStatusPanel* TStatusPanels::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<size_t>(index)].get();
}

TStatusPanel* TStatusPanels::Add()
{
    FItems.push_back(std::make_unique<TStatusPanel>());
    FItems.back()->FBar = FBar;
    FBar->Invalidate();
    return FItems.back().get();
}

void TStatusPanels::Clear()
{
    if (FItems.empty())
        return;
    FItems.clear();
    FBar->Invalidate();
}

// ---- the bar ----

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner), FPanels(std::make_unique<TStatusPanels>(this))
{
    SetBounds(0, 0, 185, 19);
    SetColor(clBtnFace);
    SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool value)
{
    if (value == FSimplePanel)
        return;
    FSimplePanel = value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& value)
{
    if (value == FSimpleText)
        return;
    FSimpleText = value;
    if (FSimplePanel)
        Invalidate();
}

void TStatusBar::SetSizeGrip(bool value)
{
    if (value == FSizeGrip)
        return;
    FSizeGrip = value;
    Invalidate();
}

namespace {

// The grip works only on a sizeable form, with the bar in its bottom right corner.
bool GripApplies(const TStatusBar* bar)
{
    const TCustomForm* form = bar->ParentForm();
    if (!bar->SizeGrip() || !form)
        return false;
    if (form->BorderStyle() != bsSizeable && form->BorderStyle() != bsSizeToolWin)
        return false;
    RECT own = bar->SurfaceRect(), client = form->SurfaceRect();
    return own.right == client.right && own.bottom == client.bottom;
}

void DrawPanelText(TCanvas* canvas, const std::string& text, RECT r, TAlignment alignment)
{
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (alignment == taCenter)
        flags |= DT_CENTER;
    else if (alignment == taRightJustify)
        flags |= DT_RIGHT;
    r = Rect(r.left + TextInset, r.top, r.right - TextInset, r.bottom);
    if (IsRectEmpty(r))
        return;
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(text, r, flags);
}

void DrawPanel(TCanvas* canvas, RECT r, TStatusPanelBevel bevel, const std::string& text, TAlignment alignment)
{
    if (bevel == pbLowered)
        canvas->Frame3D(r, clBtnShadow, clBtnHighlight, 1);
    else if (bevel == pbRaised)
        canvas->Frame3D(r, clBtnHighlight, clBtnShadow, 1);
    else
        r = Rect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    DrawPanelText(canvas, text, r, alignment);
}

// Diagonal ridges in the corner, each a highlight line over two shadow lines.
void DrawGrip(TCanvas* canvas, int width, int height)
{
    for (int d = 1; d < 12; ++d) {
        int phase = (d - 1) % 4;
        if (phase == 3)
            continue;
        TColor color = phase == 2 ? clBtnHighlight : clBtnShadow;
        for (int i = 0; i <= d; ++i)
            canvas->SetPixel(width - 1 - d + i, height - 1 - i, color);
    }
}

}   // namespace

void TStatusBar::PaintControl()
{
    TCanvas* canvas = ControlCanvas();
    int width = ClientWidth(), height = ClientHeight();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    canvas->SetFont(Font());
    if (!IsEnabledInTree())
        canvas->Font()->SetColor(clGrayText);
    bool grip = GripApplies(this);
    int top = PanelGap;
    if (FSimplePanel) {
        DrawPanel(canvas, Rect(0, top, width, height), pbNone, FSimpleText, taLeftJustify);
    } else {
        int x = 0;
        for (int i = 0; i < FPanels->Count() && x < width; ++i) {
            TStatusPanel* panel = FPanels->Items(i);
            bool last = i == FPanels->Count() - 1;
            int right = last ? width : std::min(width, x + panel->Width());
            DrawPanel(canvas, Rect(x, top, right, height), panel->Bevel(), panel->Text(), panel->Alignment());
            x = right + PanelGap;
        }
    }
    if (grip)
        DrawGrip(canvas, width, height);
}

// The grip sizes the window the way the frame's bottom right corner does.
int TStatusBar::HitTestArea(int x, int y) const
{
    if (GripApplies(this) && x >= ClientWidth() - GripWidth)
        return HTBOTTOMRIGHT;
    return HTCLIENT;
}
