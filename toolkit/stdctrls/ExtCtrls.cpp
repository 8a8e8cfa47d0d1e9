// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/forms/Forms.h"

// ---- panels ----

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner)
{
    // csOpaque fits Paint, which covers the whole client area: the border, the bevels and a solid
    // fill of the rest.
    SetControlStyle(
        TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    SetParentColor(false);
}

void TCustomPanel::SetBevelInner(TBevelCut value)
{
    if (value == FBevelInner)
        return;
    FBevelInner = value;
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut value)
{
    if (value == FBevelOuter)
        return;
    FBevelOuter = value;
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int value)
{
    if (value == FBevelWidth)
        return;
    FBevelWidth = value;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int value)
{
    if (value == FBorderWidth)
        return;
    FBorderWidth = value;
    // The border width narrows AlignRect, so aligned children are laid out again before the
    // repaint.
    AlignControls();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Invalidate();
}

RECT TCustomPanel::AlignRect() const
{
    // The inset adds the border width, one bevel width for each bevel that is drawn, and one pixel
    // for a single border. For example, BorderWidth 4, a raised outer bevel of width 2 and
    // bsSingle give 7, so a 185x41 panel yields (7,7)-(178,34).
    int inset = FBorderWidth;
    if (FBevelOuter != bvNone)
        inset += FBevelWidth;
    if (FBevelInner != bvNone)
        inset += FBevelWidth;
    if (FBorderStyle == bsSingle)
        inset += 1;
    // The max keeps the rectangle from turning inside out when the panel is smaller than twice the
    // inset.
    return Rect(inset, inset, std::max(inset, ClientWidth() - inset), std::max(inset, ClientHeight() - inset));
}

void TCustomPanel::Paint()
{
    TCanvas* canvas = Canvas();
    RECT r = ClientRect();
    // The single border is a one-pixel frame in the window frame colour, and the rest of the
    // painting happens inside it.
    if (FBorderStyle == bsSingle) {
        canvas->Brush()->SetColor(clWindowFrame);
        canvas->FrameRect(r);
        r = Rect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    }
    // A lowered bevel swaps highlight and shadow, so it looks pressed in. bvSpace paints both
    // edges in the panel colour, so it takes room but does not show.
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        TColor light = cut == bvLowered ? clBtnShadow : clBtnHighlight;
        TColor dark = cut == bvLowered ? clBtnHighlight : clBtnShadow;
        if (cut == bvSpace)
            light = dark = Color();
        canvas->Frame3D(r, light, dark, FBevelWidth);
    };
    bevel(FBevelOuter);
    // The border width lies between the outer and the inner bevel, in the same order that
    // AlignRect counts them.
    r = Rect(r.left + FBorderWidth, r.top + FBorderWidth, r.right - FBorderWidth, r.bottom - FBorderWidth);
    bevel(FBevelInner);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    if (!Caption().empty()) {
        canvas->SetFont(Font());
        // A clear brush draws the caption over the fill without a background box of its own.
        canvas->Brush()->SetStyle(bsClear);
        unsigned flags = DT_SINGLELINE | DT_VCENTER;
        // Any alignment other than centred or right-justified draws the caption from the left.
        flags |= FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
        canvas->DrawText(Caption(), r, flags);
    }
}

// ---- timers ----

TTimer::TTimer(TComponent* owner) : TComponent(owner)
{
    // Ticks arrive at a private message window. The handler runs only while the timer is enabled
    // and has an OnTimer, and not while the application is reporting an error raised by this
    // timer.
    FWindow = CreateMessageWindow([this](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (msg == WM_TIMER) {
            if (FOnTimer && FEnabled && !(Application && Application->Reporting(this)))
                RunOnTimer();
            return 0;
        }
        return DefWindowProc(h, msg, w, l);
    });
}

// A failing handler is reported with the timer as its source, so that the
// ticks under its error box neither run it nor open another box.
void TTimer::RunOnTimer()
{
    try {
        FOnTimer(this);
    } catch (...) {
        // With no application to report to, the exception leaves the window procedure unhandled
        // here.
        if (!Application)
            throw;
        Application->HandleException(this);
    }
}

void TTimer::BeforeDestruction()
{
    // Disabling first makes any tick still delivered skip the handler. The timer is then killed
    // and the window destroyed, and the null window keeps UpdateTimer from starting it again.
    FEnabled = false;
    if (FWindow) {
        KillTimer(FWindow, 1);
        DestroyWindow(FWindow);
        FWindow = nullptr;
    }
    TComponent::BeforeDestruction();
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    // UpdateTimer does nothing while loading, so the timer starts here, once all the stored
    // properties have been read.
    UpdateTimer();
}

void TTimer::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned value)
{
    if (value == FInterval)
        return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value)
{
    // There is no equality check here, so assigning a handler always restarts the interval count.
    FOnTimer = value;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    // This is reached with no window after BeforeDestruction, or during loading, when Loaded
    // starts the timer later.
    if (!FWindow || IsLoading())
        return;
    // Killing the timer first restarts the count on every change. A new timer starts only when it
    // is enabled, has an interval above zero and has a handler.
    KillTimer(FWindow, 1);
    if (FEnabled && FInterval > 0 && FOnTimer)
        if (SetTimer(FWindow, 1, FInterval) == 0)
            throw EOutOfResources("Not enough timers available");
}
