// SPDX-License-Identifier: MIT
// The message box icons, drawn in a 32 x 32 square.
#include "toolkit/dialogs/MessageIcon.h"

namespace {

// Solid sets the brush and the pen for filled shapes with a one-pixel outline. Each painter calls
// it before each group of shapes because the canvas keeps its settings from one call to the next.
constexpr TColor DarkRed = 0x000080;
constexpr TColor QuestionBlue = 0xC00000;

void Solid(TCanvas* canvas, TColor fill, TColor outline)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(fill);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(outline);
}

// A red disc with a white diagonal cross.
void PaintHand(TCanvas* canvas)
{
    Solid(canvas, clRed, DarkRed);
    canvas->Ellipse(1, 1, 31, 31);
    Solid(canvas, clWhite, clWhite);
    // The cross is two thin quadrilaterals, one for each diagonal, crossing at the disc's centre.
    canvas->Polygon({{9, 11}, {11, 9}, {23, 21}, {21, 23}});
    canvas->Polygon({{21, 9}, {23, 11}, {11, 23}, {9, 21}});
}

// A white speech bubble with a blue question mark.
void PaintQuestion(TCanvas* canvas)
{
    Solid(canvas, clWhite, clBlack);
    // The tail is drawn before the bubble so the ellipse covers its top. The white line at y 24
    // then paints over the bubble's outline where the tail joins it.
    canvas->Polygon({{8, 23}, {6, 30}, {15, 25}});
    canvas->Ellipse(1, 1, 31, 27);
    canvas->Pen()->SetColor(clWhite);
    canvas->MoveTo(9, 24);
    canvas->LineTo(14, 24);
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-20);
    font.SetStyle(TFontStyles{fsBold});
    font.SetColor(QuestionBlue);
    canvas->SetFont(&font);
    // A clear brush keeps the text from filling a background box over the white bubble.
    canvas->Brush()->SetStyle(bsClear);
    // The text box covers the bubble, so DT_CENTER and DT_VCENTER place the mark in its middle.
    RECT r = Rect(1, 2, 31, 26);
    canvas->DrawText("?", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

// A yellow warning triangle with a black exclamation mark.
void PaintExclamation(TCanvas* canvas)
{
    Solid(canvas, clYellow, clBlack);
    // The paired points at the top and at each base corner cut off the tips, giving the triangle
    // blunt corners.
    canvas->Polygon({{15, 1}, {16, 1}, {31, 29}, {31, 30}, {0, 30}, {0, 29}});
    Solid(canvas, clBlack, clBlack);
    // The stroke narrows from 4 pixels wide at y 9 to 2 pixels at y 21, and the dot below it is a
    // 4 x 4 square.
    canvas->Polygon({{14, 9}, {18, 9}, {17, 21}, {15, 21}});
    canvas->FillRect(Rect(14, 24, 18, 28));
}

// A blue disc with a white "i".
void PaintAsterisk(TCanvas* canvas)
{
    Solid(canvas, clBlue, clNavy);
    canvas->Ellipse(1, 1, 31, 31);
    Solid(canvas, clWhite, clWhite);
    canvas->Ellipse(13, 6, 19, 12);
    canvas->FillRect(Rect(14, 14, 18, 25));
    canvas->FillRect(Rect(12, 14, 14, 16));
    canvas->FillRect(Rect(12, 24, 20, 26));
}

}   // namespace

TMessageIconKind MessageIconOf(UINT type)
{
    // Masking drops the button and default-button bits. Any icon value other than these four gives
    // mikNone.
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return mikHand;
    case MB_ICONQUESTION: return mikQuestion;
    case MB_ICONEXCLAMATION: return mikExclamation;
    case MB_ICONASTERISK: return mikAsterisk;
    default: return mikNone;
    }
}

TMessageIcon::TMessageIcon(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 32, 32); }

void TMessageIcon::SetKind(TMessageIconKind value)
{
    // Setting the same kind again skips the repaint.
    if (value == FKind)
        return;
    FKind = value;
    Invalidate();
}

void TMessageIcon::Paint()
{
    TCanvas* canvas = Canvas();
    switch (FKind) {
    case mikHand: PaintHand(canvas); break;
    case mikQuestion: PaintQuestion(canvas); break;
    case mikExclamation: PaintExclamation(canvas); break;
    case mikAsterisk: PaintAsterisk(canvas); break;
    case mikNone: break;
    }
}
