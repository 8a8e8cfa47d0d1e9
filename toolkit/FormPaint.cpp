// The paint pass: the dirty area of a form's surface is painted back to
// front (the menu bar, the form, each windowed control followed by its
// windowless children, then its windowed children) and presented.
#include "Forms.h"
#include "Menus.h"

void TCustomForm::PaintNow()
{
    if (!FSurface || IsRectEmpty(FDirty) || FPainting || !Visible())
        return;
    RECT clip = FDirty;
    FDirty = RECT{};
    FPainting = true;
    struct Restore {
        bool& Flag;
        ~Restore() { Flag = false; }
    } restore{FPainting};

    if (MenuHeight() > 0 && clip.top < MenuHeight())
        PaintMenuBar();
    PaintTree(this, clip);
    PresentNativeWindow(FHandle, FSurface->Bits(), FSurface->Width(), FSurface->Height(), FSurface->Width());
    // A control that moved or changed while painting leaves more to paint.
    if (!IsRectEmpty(FDirty))
        InvalidateWindow(FHandle);
}

namespace {

struct PaintClipScope {
    TControlCanvas* Canvas;
    PaintClipScope(TControl* control, const RECT& clip) : Canvas(static_cast<TControlCanvas*>(control->ControlCanvas()))
    {
        Canvas->SetPaintClip(&clip);
    }
    ~PaintClipScope() { Canvas->SetPaintClip(nullptr); }
};

RECT VisibleSurfaceRect(TControl* control)
{
    RECT r = control->SurfaceRect();
    for (TWinControl* p = control->Parent(); p; p = p->Parent())
        r = IntersectRect(r, p->SurfaceRect());
    return r;
}

}  // namespace

void TCustomForm::PaintTree(TWinControl* control, const RECT& clip)
{
    RECT area = IntersectRect(clip, VisibleSurfaceRect(control));
    if (IsRectEmpty(area))
        return;
    {
        PaintClipScope scope(control, area);
        ++control->FPaintCount;
        static_cast<TControl*>(control)->PaintControl();
    }
    for (TControl* child : control->WindowlessControls()) {
        if (!child->Visible())
            continue;
        RECT childArea = IntersectRect(area, child->SurfaceRect());
        if (IsRectEmpty(childArea))
            continue;
        PaintClipScope scope(child, childArea);
        ++child->FPaintCount;
        child->PaintControl();
    }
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

void TCustomForm::PaintMenuBar()
{
    TCanvas* canvas = FSurface->Canvas();
    FMenu->PaintBar(canvas, Rect(0, 0, FSurface->Width(), MenuHeight()));
}
