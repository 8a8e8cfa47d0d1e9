// SPDX-License-Identifier: MIT
// The paint pass: the dirty area of a form's surface is painted back to
// front (the frame, the menu bar, the form, each windowed control followed by
// its windowless children, then its windowed children) and presented.
#include "toolkit/forms/Menus.h"

// Paints only the area gathered in FDirty, then presents it; it does nothing without a surface,
// with nothing dirty, during a pass already running, or while the form is hidden.
void TCustomForm::PaintNow()
{
    if (!FSurface || IsRectEmpty(FDirty) || FPainting || !Visible())
        return;
    // The dirty area is cleared before painting, so anything invalidated during the pass collects
    // anew and is caught after presenting.
    RECT clip = FDirty;
    FDirty = RECT{};
    FPainting = true;
    // Clears FPainting however the pass ends, even by an exception, so later passes are not
    // blocked.
    struct Restore {
        bool& Flag;
        ~Restore() { Flag = false; }
    } restore{FPainting};

    TFrameLayout frame = FrameLayout();
    RECT client = frame.Client;
    // The frame is repainted only when the clip reaches outside the client rectangle.
    if (clip.left < client.left || clip.top < client.top || clip.right > client.right || clip.bottom > client.bottom)
        PaintNonClient();
    if (MenuHeight() > 0 && !IsRectEmpty(IntersectRect(clip, frame.MenuBar)))
        PaintMenuBar();
    PaintTree(this, clip);
    POINT inset = NativeOffset();
    // Rows still advance by the full surface width, passed as the stride, while the width and
    // height shrink by the inset on both sides.
    const uint32_t* shown = FSurface->Bits() + static_cast<ptrdiff_t>(inset.y) * FSurface->Width() + inset.x;
    PresentNativeWindow(FHandle, shown, FSurface->Width() - 2 * inset.x, FSurface->Height() - 2 * inset.y,
                        FSurface->Width());
    // A control that moved or changed while painting leaves more to paint.
    if (!IsRectEmpty(FDirty))
        InvalidateWindow(FHandle);
    if (!FPaintedOnce) {
        FPaintedOnce = true;
        RecheckMouseLater();
    }
}

namespace {

struct PaintClipScope {
    TControlCanvas* Canvas;
    // The paint clip holds for the scope's lifetime, so a control paints only within its share of
    // the dirty area.
    PaintClipScope(TControl* control, const RECT& clip) : Canvas(static_cast<TControlCanvas*>(control->ControlCanvas()))
    {
        Canvas->SetPaintClip(&clip);
    }
    ~PaintClipScope() { Canvas->SetPaintClip(nullptr); }
};

}   // namespace

void TCustomForm::PaintTree(TWinControl* control, const RECT& clip)
{
    // Each level narrows the clip, so a child never paints outside its ancestors' visible area.
    RECT area = IntersectRect(clip, control->VisibleSurfaceRect());
    if (IsRectEmpty(area))
        return;
    {
        PaintClipScope scope(control, area);
        control->PaintInPass();
    }
    for (TControl* child : control->WindowlessControls()) {
        if (!child->Visible())
            continue;
        RECT childArea = IntersectRect(area, child->SurfaceRect());
        if (IsRectEmpty(childArea))
            continue;
        PaintClipScope scope(child, childArea);
        child->PaintInPass();
    }
    // Windowed children paint last, so they lie above the windowless ones.
    for (TWinControl* child : control->WindowedControls())
        if (child->Visible())
            PaintTree(child, area);
}

void TCustomForm::PaintBackground(TCanvas* canvas)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
}

void TCustomForm::PaintMenuBar() { FMenu->PaintBar(FSurface->Canvas(), MenuBarRect()); }

void TCustomForm::PaintNonClient()
{
    TFrameLook look;
    look.Active = Active();
    look.Maximized = FWindowState == wsMaximized;
    if (FPointer.FramePress.Over)
        look.PushedButton = FPointer.FramePress.Area;
    look.Title = Caption();
    look.Icon = CaptionIcon();
    ::PaintFrame(FSurface->Canvas(), FrameLayout(), look);
}

void TCustomForm::InvalidateNonClient()
{
    if (!FSurface)
        return;
    TFrameLayout frame = FrameLayout();
    // Four strips: above the menu bar, below the client, and the left and right edges; the menu
    // bar is not among them.
    InvalidateSurface(Rect(0, 0, Width(), frame.MenuBar.top));
    InvalidateSurface(Rect(0, frame.Client.bottom, Width(), Height()));
    InvalidateSurface(Rect(0, 0, frame.Client.left, Height()));
    InvalidateSurface(Rect(frame.Client.right, 0, Width(), Height()));
}
