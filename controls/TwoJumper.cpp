// SPDX-License-Identifier: MIT
#include "controls/TwoJumper.h"
#include "controls/RadioPanel.h"

#include <algorithm>
#include <cmath>

namespace {

// True for otUp and otDown, the orientations in which Turn keeps the upright bitmap's width and
// height; otLeft and otRight swap them.
bool Lying(TOrientationType value) { return value == otUp || value == otDown; }

// Nearest integer, halves to the even neighbour.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}   // namespace

TTwoJumper::TTwoJumper(TComponent* owner)
    : TGraphicControl(owner), FTurnedBitmap(std::make_unique<TBitmap>()), FUprightBitmap(std::make_unique<TBitmap>())
{
    // The jumper is created 34 by 18 pixels at its current position.
    SetControlStyle(ControlStyle().With(csReplicatable));
    SetBounds(Left(), Top(), 34, 18);
}

void TTwoJumper::SetClosed(bool value)
{
    if (value == FClosed)
        return;
    FClosed = value;
    Invalidate();
}

void TTwoJumper::SetBaseColor(TColor value)
{
    if (value == FBaseColor)
        return;
    FBaseColor = value;
    Invalidate();
}

void TTwoJumper::SetPinColor(TColor value)
{
    if (value == FPinColor)
        return;
    FPinColor = value;
    Invalidate();
}

void TTwoJumper::SetJumperColor(TColor value)
{
    if (value == FJumperColor)
        return;
    FJumperColor = value;
    Invalidate();
}

void TTwoJumper::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    Invalidate();
}

void TTwoJumper::SetOrientation(TOrientationType value)
{
    if (value == FOrientation)
        return;
    // Only a move between the up/down pair and the left/right pair changes the jumper's shape, so
    // only that move marks its width and height for swapping, which Paint carries out.
    if (Lying(value) != Lying(FOrientation))
        FSizeSwapPending = true;
    FOrientation = value;
    Invalidate();
}

void TTwoJumper::Click()
{
    SetClosed(!FClosed);
    // The jumper is toggled first, so the radio panel's SelectJumper sees its new state.
    if (auto* panel = AsExactly<TRadioPanel>(Parent()); panel && panel->RadioEnabled())
        panel->SelectJumper(this);
    TGraphicControl::Click();
}

void TTwoJumper::DrawUpright(int width, int height)
{
    FUprightBitmap->SetSize(width, height);
    TCanvas* canvas = FUprightBitmap->Canvas();
    // The canvas's pen and brush are copied here and put back at the end, so the bitmap's canvas
    // is left as it was found.
    TPen savedPen;
    TBrush savedBrush;
    savedPen.Assign(canvas->Pen());
    savedBrush.Assign(canvas->Brush());

    auto* panel = AsExactly<TRadioPanel>(Parent());
    // Fills the whole bitmap with the parent panel's colour, or clBtnFace without a panel, so the
    // corners around the rounded header blend with what lies behind.
    TColor background = panel ? panel->Color() : clBtnFace;
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(background);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(background);
    canvas->Rectangle(0, 0, width, height);

    TColor body = FClosed ? FJumperColor : FBaseColor;
    // With bsSingle the outline is black; otherwise the pen takes the body colour, so no outline
    // shows.
    canvas->Pen()->SetColor(FBorderStyle == bsSingle ? clBlack : body);
    canvas->Brush()->SetColor(body);
    // A closed jumper fills the whole bitmap with its cap. An open one draws a header inset by 1
    // pixel, with corners rounded by half the height.
    if (FClosed)
        canvas->Rectangle(0, 0, width, height);
    else
        canvas->RoundRect(1, 1, width - 1, height - 1, height / 2, height / 2);

    canvas->Pen()->SetStyle(psClear);
    canvas->Brush()->SetColor(FPinColor);
    // Pin placement for 34 by 18: a = RoundEven(9.71) = 10, cx = 11, r = min(3, RoundEven(4.5) =
    // 4) = 3, cy = 9. The pins span x 8..14 and 20..26.
    int a = RoundEven(width / 3.5);
    int cx = a + 1;
    int r = std::min(a / 3, RoundEven(height / 4.0));
    int cy = height / 2;
    canvas->Ellipse(cx - r, cy - r, cx + r, cy + r);
    canvas->Ellipse(width - cx - r, cy - r, width - cx + r, cy + r);

    canvas->Pen()->Assign(&savedPen);
    canvas->Brush()->Assign(&savedBrush);
}

void TTwoJumper::Turn()
{
    // Each upright pixel (x, y) is copied to its turned place. For otLeft with w = 34 and h = 18,
    // the turned bitmap is 18 by 34 and pixel (0, 0) lands at (0, 33).
    int w = FUprightBitmap->Width(), h = FUprightBitmap->Height();
    bool lying = Lying(FOrientation);
    FTurnedBitmap->SetSize(lying ? w : h, lying ? h : w);
    for (int y = 0; y < h; ++y) {
        const uint32_t* from = FUprightBitmap->ScanLine(y);
        for (int x = 0; x < w; ++x) {
            int tx = x, ty = y;
            switch (FOrientation) {
            case otUp: break;
            case otDown:
                tx = w - 1 - x;
                ty = h - 1 - y;
                break;
            case otLeft:
                tx = y;
                ty = w - 1 - x;
                break;
            case otRight:
                tx = h - 1 - y;
                ty = x;
                break;
            }
            FTurnedBitmap->ScanLine(ty)[tx] = from[x];
        }
    }
}

void TTwoJumper::Paint()
{
    bool lying = Lying(FOrientation);
    // The upright drawing is sized so that, after Turn, the turned bitmap has the control's
    // current width and height.
    DrawUpright(lying ? Width() : Height(), lying ? Height() : Width());
    Turn();
    if (FSizeSwapPending) {
        // The flag is cleared before SetBounds, so a later paint, including one the resize brings,
        // does not swap the bounds again.
        FSizeSwapPending = false;
        // Only a jumper already on screen turns its shape; sizes given before
        // the first paint (a description's standing jumper) stay as they are.
        if (FPaintedOnce)
            SetBounds(Left(), Top(), Height(), Width());
    }
    // Copies the turned bitmap onto the control's canvas at the control's current size.
    BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), FTurnedBitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
    FPaintedOnce = true;
}
