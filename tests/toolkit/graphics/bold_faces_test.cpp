// SPDX-License-Identifier: MIT
// Bold text has heavier strokes than regular text, also for faces whose bold
// file carries regular-weight strokes.
#include "toolkit/graphics/Graphics.h"

#include <gtest/gtest.h>

namespace {

// Draws "lIl" in black on a white 200 x 60 bitmap and sums 255 minus the low byte of each pixel,
// so white counts 0 and black counts 255. The clear brush keeps the text from painting a
// background box.
int InkOf(const char* family, int height, bool bold)
{
    TBitmap bitmap;
    bitmap.SetSize(200, 60);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(RECT{0, 0, 200, 60});
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetName(family);
    canvas->Font()->SetHeight(height);
    canvas->Font()->SetColor(clBlack);
    canvas->Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
    canvas->TextOut(4, 4, "lIl");
    int ink = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            ink += 255 - static_cast<int>(bitmap.ScanLine(y)[x] & 0xFF);
    return ink;
}

TEST(BoldFaces, BoldStrokesCarryMoreInkThanRegularOnes)
{
    for (const char* family : {"Tahoma", "Verdana", "Arial"})
        for (int height : {-13, -16, -24}) {
            int regular = InkOf(family, height, false), bold = InkOf(family, height, true);
            // Bold must carry more than a quarter more ink than regular, in integer arithmetic.
            // For example, a regular count of 4000 needs a bold count above 5000.
            EXPECT_GT(bold, regular * 5 / 4) << family << " " << height;
        }
}

}   // namespace
