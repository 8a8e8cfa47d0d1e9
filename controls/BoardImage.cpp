// SPDX-License-Identifier: MIT
#include "controls/BoardImage.h"
#include "controls/BoardHighlight.h"

#include "toolkit/forms/Forms.h"
#include "toolkit/forms/Menus.h"

#include <cmath>

TBoardImage::TBoardImage(TComponent* owner) : TCustomPanel(owner), FPicture(std::make_unique<TPicture>())
{
    // csReplicatable is added to the inherited style.
    SetControlStyle(ControlStyle().With(csReplicatable));
    FPicture->OnChange = TNotifyEvent::Of<&TBoardImage::PictureChanged>(this);
    SetHeight(105);
    SetWidth(105);
    // The image starts at 105 x 105, and AutoSize resizes it to the first picture.
    // SetStretch(false) returns at once, because FStretch already starts false.
    SetAutoSize(true);
    SetStretch(false);
}

TMainMenu* TBoardImage::Menu() const { return FMenu; }

TBoardHighlight* TBoardImage::First() const { return FFirst; }

void TBoardImage::SetPicture(const TPicture* value) { FPicture->Assign(value); }

// Each of these setters ignores an unchanged value; otherwise it reruns PictureChanged so that
// opacity and painting follow.
void TBoardImage::SetStretch(bool value)
{
    if (value == FStretch)
        return;
    FStretch = value;
    PictureChanged(this);
}

void TBoardImage::SetCenter(bool value)
{
    if (value == FCenter)
        return;
    FCenter = value;
    PictureChanged(this);
}

void TBoardImage::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    PictureChanged(this);
}

void TBoardImage::SetScale(bool value)
{
    if (value == FScale)
        return;
    FScale = value;
    PictureChanged(this);
}

void TBoardImage::SetMenu(TMainMenu* value) { FMenu = value; }

void TBoardImage::SetFirst(TBoardHighlight* value) { FFirst = value; }

RECT TBoardImage::DestRect() const
{
    if (FStretch)
        return ClientRect();
    int pictureWidth = FPicture->Width(), pictureHeight = FPicture->Height();
    if (FCenter)
        return Bounds((Width() - pictureWidth) / 2, (Height() - pictureHeight) / 2, pictureWidth, pictureHeight);
    return Rect(0, 0, pictureWidth, pictureHeight);
}

uintptr_t TBoardImage::GetPalette() const
{
    TGraphic* graphic = FPicture->Graphic();
    return graphic ? graphic->Palette() : 0;
}

bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight)
{
    // An empty picture proposes no size: the control keeps the one it is given.
    if (FPicture->Width() <= 0 || FPicture->Height() <= 0)
        return true;
    // The width follows the picture only for alNone, alLeft and alRight, and the height only for
    // alNone, alTop and alBottom. Example: a 300 x 200 picture on alTop sets the height to 200 and
    // leaves the width alone.
    if (Align() == alNone || Align() == alLeft || Align() == alRight)
        newWidth = FPicture->Width();
    if (Align() == alNone || Align() == alTop || Align() == alBottom)
        newHeight = FPicture->Height();
    return true;
}

void TBoardImage::PictureChanged(TObject*)
{
    int pictureWidth = FPicture->Width(), pictureHeight = FPicture->Height();
    if (pictureWidth > 0 && pictureHeight > 0) {
        try {
            // Height over width; 300 x 200 gives about 0.667. The guard above ensures the width is
            // positive.
            FAspectRatio = static_cast<double>(static_cast<long double>(pictureHeight) / pictureWidth);
        } catch (...) {
            FAspectRatio = 1.0;
        }
    }
    if (AutoSize() && pictureWidth > 0 && pictureHeight > 0)
        SetBounds(Left(), Top(), pictureWidth, pictureHeight);
    if (TGraphic* graphic = FPicture->Graphic()) {
        // Transparency is pushed to every graphic except metafiles and icons.
        if (!graphic->ClassNameIs("TMetafile") && !graphic->ClassNameIs("TIcon"))
            graphic->SetTransparent(FTransparent);
        // The control is marked opaque only when the graphic is not transparent and fills the
        // control, either stretched or at least as large. An opaque control skips PaintBackground.
        bool coversControl = FStretch || (graphic->Width() >= Width() && graphic->Height() >= Height());
        if (!graphic->Transparent() && coversControl)
            SetControlStyle(ControlStyle().With(csOpaque));
        else
            SetControlStyle(ControlStyle().Without(csOpaque));
        if (UpdatePalette() && FDrawing)
            Update();
    } else {
        SetControlStyle(ControlStyle().Without(csOpaque));
    }
    // A change raised while DrawPicture runs does not queue another paint.
    if (!FDrawing)
        Invalidate();
}

bool TBoardImage::UpdatePalette()
{
    TGraphic* graphic = FPicture->Graphic();
    // Nothing is done while hidden, while loading, without a graphic, or when the palette is
    // unchanged.
    if (!Visible() || IsLoading() || !graphic || !graphic->PaletteModified())
        return false;
    // A graphic without a palette only has its flag cleared.
    if (graphic->Palette() == 0) {
        graphic->SetPaletteModified(false);
        return false;
    }
    TCustomForm* form = ParentForm();
    if (!form || !form->Active() || !form->Handle())
        return false;
    // While drawing, the message is sent and handled at once; otherwise it is posted.
    if (FDrawing)
        SendMessage(form->Handle(), WM_QUERYNEWPALETTE, 0, 0);
    else
        PostMessage(form->Handle(), WM_QUERYNEWPALETTE, 0, 0);
    graphic->SetPaletteModified(false);
    return true;
}

void TBoardImage::Paint()
{
    // The image centres itself before drawing. When it moved, the background is painted at the new
    // place first.
    if (TakePlace())
        PaintBackgroundAtNewPlace();
    if (IsDesigning()) {
        if (FScale)
            SetHeight(static_cast<int>(std::nearbyint(Width() * FAspectRatio)));
        TCanvas* canvas = Canvas();
        canvas->Pen()->SetStyle(psDash);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(0, 0, Width(), Height());
        canvas->Pen()->SetStyle(psSolid);
        canvas->Brush()->SetStyle(bsSolid);
    }
    DrawPicture();
}

bool TBoardImage::TakePlace()
{
    // Only the first position is saved, so later centring never overwrites it.
    if (!FPositionSaved) {
        FSavedLeft = Left();
        FSavedTop = Top();
        FPositionSaved = true;
    }
    // An aligned image is placed by its alignment; centring it would only be
    // undone by the next alignment, and the two would repaint without end.
    if (!FCenterOnForm || IsDesigning() || Align() != alNone)
        return false;
    TWinControl* parent = Parent();
    if (!parent)
        return false;
    // Example: a 300 x 200 image in an 800 x 600 parent goes to (250, 200).
    int left = (parent->Width() - Width()) / 2, top = (parent->Height() - Height()) / 2;
    // Returns false when the image is already centred, so a steady image does not repaint its
    // background every time.
    if (left == Left() && top == Top())
        return false;
    SetBounds(left, top, Width(), Height());
    return true;
}

void TBoardImage::PaintBackgroundAtNewPlace()
{
    // The paint pass clipped this control to where it stood. Its new place is
    // already marked for the next pass, but the circles painted on it in this
    // pass copy what lies under them now: draw all of it at the new place.
    RECT visible = VisibleSurfaceRect();
    auto* canvas = static_cast<TControlCanvas*>(ControlCanvas());
    canvas->SetPaintClip(&visible);
    if (!ControlStyle().Contains(csOpaque))
        PaintBackground(canvas);
}

void TBoardImage::DrawPicture()
{
    // Restores the previous FDrawing value on scope exit, including when StretchDraw throws and
    // when a draw is nested inside another.
    struct TRestore {
        bool& Flag;
        bool Old;
        ~TRestore() { Flag = Old; }
    } restore{FDrawing, FDrawing};
    FDrawing = true;
    Canvas()->StretchDraw(DestRect(), FPicture->Graphic());
}

void TBoardImage::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_SHOWFIRST: WMShowFirst(message); break;
    default: TCustomPanel::WndProc(message); break;
    }
}

void TBoardImage::WMShowFirst(TMessage& message)
{
    // With no First highlight set, the message does nothing.
    if (!FFirst)
        return;
    // As if the user moved onto the circle, clicked it and moved off.
    TComponentRef<TBoardHighlight> first = FFirst.Get();
    // WParam is passed on to the enter and leave messages.
    first->Perform(CM_MOUSEENTER, message.WParam, 0);
    first->Click();
    first->Perform(CM_MOUSELEAVE, message.WParam, 0);
}
