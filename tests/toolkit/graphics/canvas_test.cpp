// SPDX-License-Identifier: MIT
// Canvas primitives drawn into bitmaps and read back pixel by pixel.
#include "tests/toolkit/graphics/graphics_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace graphics_test;

namespace {

using Rows = std::vector<std::string>;

// Letters used by PixelRows; any colour not listed here shows as '?'.
const std::map<TColor, char> Legend{{clWhite, '.'}, {clBlack, 'K'}, {clRed, 'R'}, {clLime, 'L'}, {clNavy, 'D'}};

// Sets a black pen and a red brush, so outlines read as K and fills as R.
TCanvas& Prepared(TBitmap& bitmap)
{
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetColor(clRed);
    return canvas;
}

// Describes the bitmap's pixels as a raw drawing surface. The stride equals the width because the
// bitmap's rows are packed, and the origin and clip are passed through unchanged.
DeviceContext SurfaceOf(TBitmap& bitmap, POINT origin, RECT clip)
{
    DeviceContext dc;
    dc.Bits = bitmap.Bits();
    dc.Width = bitmap.Width();
    dc.Height = bitmap.Height();
    dc.Stride = bitmap.Width();
    dc.Origin = origin;
    dc.Clip = clip;
    return dc;
}

struct TPrimitive {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
};

// One drawing call per primitive. Several reach past the edges or into negative coordinates so
// that clipping is exercised, and each must still leave ink inside the clip used below.
const TPrimitive Primitives[] = {
    {"Rectangle", [](TCanvas& c) { c.Rectangle(-3, 2, 9, 11); }},
    {"FillRect",
     [](TCanvas& c) {
         c.FillRect(RECT{1, -2, 8, 5});
     }},
    {"FrameRect",
     [](TCanvas& c) {
         c.FrameRect(RECT{3, 3, 12, 9});
     }},
    {"Ellipse", [](TCanvas& c) { c.Ellipse(1, 0, 13, 9); }},
    {"RoundRect", [](TCanvas& c) { c.RoundRect(0, 1, 12, 10, 6, 4); }},
    {"Polygon",
     [](TCanvas& c) {
         c.Polygon({{0, 0}, {12, 3}, {3, 11}});
     }},
    {"LineTo",
     [](TCanvas& c) {
         c.MoveTo(-2, 9);
         c.LineTo(12, 0);
     }},
    {"SetPixel", [](TCanvas& c) { c.SetPixel(4, 3, clNavy); }},
    {"TextOut", [](TCanvas& c) { c.TextOut(0, 0, "Wg"); }},
    {"DrawText",
     [](TCanvas& c) {
         RECT r{0, 0, 12, 12};
         c.DrawText("M", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
     }},
};

// Counts OnChange notices from the pen in the Assign test.
struct TChangeCounter : TObject {
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

}   // namespace

TEST(GraphicsRectangle, PenOutlinesInsideAndBrushFillsTheRest)
{
    struct TCase {
        const char* Name;
        int PenWidth;
        TPenStyle PenStyle;
        TBrushStyle BrushStyle;
        Rows Expected;
    };
    // The rectangle is 6 x 5 at (1, 1). A 2-pixel pen leaves only a 2 x 1 red middle. A 3-pixel
    // pen drawn in from every side covers all 5 rows, so no fill remains.
    const TCase cases[] = {
        {"pen 1", 1, psSolid, bsSolid, {"KKKKKK", "KRRRRK", "KRRRRK", "KRRRRK", "KKKKKK"}},
        {"pen 2", 2, psSolid, bsSolid, {"KKKKKK", "KKKKKK", "KKRRKK", "KKKKKK", "KKKKKK"}},
        {"clear brush", 1, psSolid, bsClear, {"KKKKKK", "K....K", "K....K", "K....K", "KKKKKK"}},
        {"clear pen", 1, psClear, bsSolid, {"RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR"}},
        {"wide pen fills all", 3, psSolid, bsSolid, {"KKKKKK", "KKKKKK", "KKKKKK", "KKKKKK", "KKKKKK"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto bitmap = FilledBitmap(8, 7, clWhite);
        TCanvas& canvas = Prepared(*bitmap);
        canvas.Pen()->SetWidth(c.PenWidth);
        canvas.Pen()->SetStyle(c.PenStyle);
        canvas.Brush()->SetStyle(c.BrushStyle);
        canvas.Rectangle(1, 1, 7, 6);
        EXPECT_EQ(PixelRows(*bitmap, RECT{1, 1, 7, 6}, Legend), c.Expected);
        // Right and bottom are exclusive: nothing outside the rectangle changes.
        EXPECT_EQ(CountPixelsNot(*bitmap, RECT{0, 0, 8, 7}, clWhite),
                  CountPixelsNot(*bitmap, RECT{1, 1, 7, 6}, clWhite));
    }
}

TEST(GraphicsRectangle, FillAndFrameUseTheBrushOnly)
{
    auto bitmap = FilledBitmap(6, 5, clWhite);
    TCanvas& canvas = Prepared(*bitmap);
    canvas.FillRect(RECT{0, 0, 3, 2});
    canvas.Brush()->SetColor(clNavy);
    canvas.FrameRect(RECT{2, 1, 6, 5});
    EXPECT_EQ(PixelRows(*bitmap, RECT{0, 0, 6, 5}, Legend), (Rows{"RRR...", "RRDDDD", "..D..D", "..D..D", "..DDDD"}));
}

TEST(GraphicsRectangle, HatchBrushPaintsOnlyItsLines)
{
    auto bitmap = FilledBitmap(8, 8, clWhite);
    TCanvas& canvas = Prepared(*bitmap);
    canvas.Brush()->SetStyle(bsCross);
    // The cross pattern over 8 x 8 draws 8 + 8 pixels that share one crossing pixel, which gives
    // 15.
    canvas.FillRect(RECT{0, 0, 8, 8});
    // One horizontal and one vertical line of the 8 x 8 hatch cell.
    EXPECT_EQ(CountPixelsNot(*bitmap, RECT{0, 0, 8, 8}, clWhite), 15);
}

TEST(GraphicsLines, BresenhamLeavesOutTheEndPoint)
{
    auto bitmap = FilledBitmap(7, 6, clWhite);
    TCanvas& canvas = Prepared(*bitmap);
    // Each LineTo stops one pixel short of its end. (0,0)-(5,0) inks x 0..4, and (5,0)-(5,3) inks
    // y 0..2 at x 5. (0,2)-(3,5) inks (0,2), (1,3) and (2,4) but leaves (3,5) white, even though
    // the pen position moves there.
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 0);
    canvas.LineTo(5, 3);
    canvas.MoveTo(0, 2);
    canvas.LineTo(3, 5);
    EXPECT_EQ(canvas.PenPos().x, 3);
    EXPECT_EQ(canvas.PenPos().y, 5);
    EXPECT_EQ(PixelRows(*bitmap, RECT{0, 0, 7, 6}, Legend),
              (Rows{"KKKKKK.", ".....K.", "K....K.", ".K.....", "..K....", "......."}));
}

TEST(GraphicsLines, DottedPenAlternatesRunsOfThree)
{
    auto bitmap = FilledBitmap(14, 1, clWhite);
    TCanvas& canvas = Prepared(*bitmap);
    // The dot pattern is three pixels on and three off, starting on. The 14 pixels 0..13 therefore
    // read KKK...KKK...KK.
    canvas.Pen()->SetStyle(psDot);
    canvas.MoveTo(0, 0);
    canvas.LineTo(14, 0);
    EXPECT_EQ(PixelRows(*bitmap, RECT{0, 0, 14, 1}, Legend), (Rows{"KKK...KKK...KK"}));
}

TEST(GraphicsFrames, Frame3DPutsCornersOnTheDarkSideAndShrinks)
{
    auto bitmap = FilledBitmap(6, 6, clWhite);
    RECT r{0, 0, 6, 6};
    // Two pixels of lime go on the top and left and navy on the bottom and right. The shared
    // corners (top right, bottom left) go to navy. The rectangle is then shrunk by the width on
    // each side, from 6 x 6 to the 2 x 2 inside.
    bitmap->Canvas()->Frame3D(r, clLime, clNavy, 2);
    EXPECT_EQ(PixelRows(*bitmap, RECT{0, 0, 6, 6}, Legend),
              (Rows{"LLLLLD", "LLLLDD", "LL..DD", "LL..DD", "LDDDDD", "DDDDDD"}));
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 4);
    EXPECT_EQ(r.bottom, 4);
}

TEST(GraphicsFrames, FocusRectInvertsEveryOtherPixelAndUndoesItself)
{
    auto bitmap = FilledBitmap(6, 4, clWhite);
    TCanvas& canvas = *bitmap->Canvas();
    // Every other pixel along the outline is inverted from white to black, and a second call
    // inverts the same pixels back.
    canvas.DrawFocusRect(RECT{0, 0, 6, 4});
    EXPECT_EQ(PixelRows(*bitmap, RECT{0, 0, 6, 4}, Legend), (Rows{"K.K.K.", ".....K", "K.....", ".K.K.K"}));
    canvas.DrawFocusRect(RECT{0, 0, 6, 4});
    EXPECT_EQ(CountPixelsNot(*bitmap, RECT{0, 0, 6, 4}, clWhite), 0);
}

TEST(GraphicsPixels, SetPixelAndPixelAreBoundedByTheSurface)
{
    auto bitmap = FilledBitmap(4, 3, clWhite);
    TCanvas& canvas = *bitmap->Canvas();
    canvas.SetPixel(2, 1, clRed);
    // A write outside the surface is dropped and a read outside returns 0, so only two pixels end
    // up non-white.
    canvas.SetPixel(9, 9, clRed);
    // clBtnFace is a system colour, and it resolves to 0xC0C0C0 in the pixel.
    canvas.SetPixel(0, 0, clBtnFace);
    EXPECT_EQ(canvas.Pixel(2, 1), 0xFF0000u);
    EXPECT_EQ(canvas.Pixel(0, 0), 0xC0C0C0u);
    EXPECT_EQ(canvas.Pixel(4, 0), 0u);
    EXPECT_EQ(canvas.Pixel(-1, 2), 0u);
    EXPECT_EQ(CountPixelsNot(*bitmap, RECT{0, 0, 4, 3}, clWhite), 2);
    // Drawing leaves the fourth byte clear.
    EXPECT_EQ(bitmap->ScanLine(1)[2], 0x00FF0000u);
}

TEST(GraphicsSurface, ClipAndOriginApplyToEveryPrimitive)
{
    // Origin (7, 5) puts canvas point (0, 0) at surface pixel (7, 5). The clip is given in surface
    // coordinates.
    const POINT origin{7, 5};
    const RECT clip{9, 6, 17, 12};
    for (const TPrimitive& primitive : Primitives) {
        SCOPED_TRACE(primitive.Name);
        auto reference = FilledBitmap(30, 30, clWhite);
        primitive.Draw(Prepared(*reference));

        auto surface = FilledBitmap(30, 30, clWhite);
        TCanvas view;
        view.Pen()->SetColor(clBlack);
        view.Brush()->SetColor(clRed);
        view.SetSurface(SurfaceOf(*surface, origin, clip));
        primitive.Draw(view);

        int differences = 0, drawn = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                // Inside the clip, the surface must match the reference shifted by the origin; for
                // example, surface (9, 6) is checked against reference (2, 1). Outside the clip
                // the white fill must be untouched. The clip lies to the right of and below the
                // origin, so the reference index never goes negative.
                uint32_t expected = inside ? reference->ScanLine(y - origin.y)[x - origin.x] : 0xFFFFFFu;
                differences += surface->ScanLine(y)[x] != expected;
                drawn += inside && expected != 0xFFFFFFu;
            }
        EXPECT_EQ(differences, 0);
        EXPECT_GT(drawn, 0) << "the case should draw something inside the clip";
    }
}

TEST(GraphicsSurface, ClipRectAndPixelAreInCanvasCoordinates)
{
    auto surface = FilledBitmap(20, 20, clWhite);
    surface->Canvas()->SetPixel(6, 5, clRed);
    TCanvas view;
    view.SetSurface(SurfaceOf(*surface, POINT{5, 4}, RECT{6, 5, 12, 9}));
    // The surface clip {6, 5, 12, 9} minus the origin (5, 4) comes back as {1, 1, 7, 5}. Pixel(1,
    // 1) therefore reads surface pixel (6, 5), which is the red one.
    RECT clip = view.ClipRect();
    EXPECT_EQ(clip.left, 1);
    EXPECT_EQ(clip.top, 1);
    EXPECT_EQ(clip.right, 7);
    EXPECT_EQ(clip.bottom, 5);
    EXPECT_EQ(view.Pixel(1, 1), 0xFF0000u);
    EXPECT_EQ(view.Pixel(0, 0), 0u) << "outside the clip";
    ASSERT_NE(view.Handle(), nullptr);
    EXPECT_EQ(view.Handle()->Origin.x, 5);
    // Once the surface is cleared, Handle is null and drawing goes nowhere.
    view.ClearSurface();
    EXPECT_EQ(view.Handle(), nullptr);
    view.Rectangle(0, 0, 10, 10);   // draws nowhere, and must not fail
}

namespace {

// A canvas that finds its surface only when asked, as a control's canvas does.
class TLateCanvas : public TCanvas {
public:
    explicit TLateCanvas(TBitmap& target) : FTarget(target) {}
    int Calls = 0;

protected:
    // Called by each primitive before it draws. This is the only place the canvas gets a surface,
    // so ink on the bitmap proves the call came first.
    void RequiredState() override
    {
        ++Calls;
        SetSurface(SurfaceOf(FTarget, POINT{0, 0}, RECT{0, 0, FTarget.Width(), FTarget.Height()}));
    }

private:
    TBitmap& FTarget;
};

}   // namespace

TEST(GraphicsSurface, EveryPrimitiveAsksForTheRequiredStateFirst)
{
    for (const TPrimitive& primitive : Primitives) {
        SCOPED_TRACE(primitive.Name);
        auto bitmap = FilledBitmap(20, 20, clWhite);
        TLateCanvas canvas(*bitmap);
        canvas.Pen()->SetColor(clBlack);
        canvas.Brush()->SetColor(clRed);
        primitive.Draw(canvas);
        EXPECT_GE(canvas.Calls, 1);
        EXPECT_GT(CountPixelsNot(*bitmap, RECT{0, 0, 20, 20}, clWhite), 0);
    }
}

TEST(GraphicsDrawing, StretchDrawPicksTheNearestPixelAndDrawCopiesOneToOne)
{
    auto source = FilledBitmap(2, 2, clWhite);
    source->Canvas()->SetPixel(0, 0, clRed);
    source->Canvas()->SetPixel(1, 0, clLime);
    source->Canvas()->SetPixel(0, 1, clNavy);

    auto target = FilledBitmap(6, 5, clBlack);
    // Stretching 2 x 2 onto 4 x 4 gives each source pixel a 2 x 2 block. Draw then puts the source
    // unscaled at (4, 3), where its white pixel reads '.' in the bottom-right corner.
    target->Canvas()->StretchDraw(RECT{0, 0, 4, 4}, source.get());
    target->Canvas()->Draw(4, 3, source.get());
    EXPECT_EQ(PixelRows(*target, RECT{0, 0, 6, 5}, Legend), (Rows{"RRLLKK", "RRLLKK", "DD..KK", "DD..RL", "KKKKD."}));
}

TEST(GraphicsDrawing, TransparentBitmapLeavesOutItsBottomLeftColour)
{
    auto source = FilledBitmap(2, 2, clWhite);
    source->Canvas()->SetPixel(1, 0, clRed);
    // The transparent colour is taken from the bottom-left pixel, white here. Only the red pixel
    // is copied, and lime shows everywhere else.
    source->SetTransparent(true);
    auto target = FilledBitmap(2, 2, clLime);
    target->Canvas()->Draw(0, 0, source.get());
    EXPECT_EQ(PixelRows(*target, RECT{0, 0, 2, 2}, Legend), (Rows{"LR", "LL"}));
}

TEST(GraphicsDrawing, CopyRectWithinOneSurfaceReadsBeforeWriting)
{
    auto bitmap = FilledBitmap(6, 2, clWhite);
    TCanvas& canvas = *bitmap->Canvas();
    canvas.SetPixel(0, 0, clRed);
    canvas.SetPixel(1, 0, clLime);
    canvas.SetPixel(2, 1, clNavy);
    // Source columns 0..3 overlap destination columns 2..5. Copying column by column in place
    // would overwrite column 2 before it is read and lose the navy at (2, 1). Reading first lands
    // that navy at (4, 1).
    canvas.CopyRect(RECT{2, 0, 6, 2}, &canvas, RECT{0, 0, 4, 2});
    EXPECT_EQ(PixelRows(*bitmap, RECT{0, 0, 6, 2}, Legend), (Rows{"RLRL..", "....D."}));
}

TEST(GraphicsDrawing, PenAndBrushSaveAndRestoreByAssign)
{
    auto bitmap = FilledBitmap(2, 2, clWhite);
    TCanvas& canvas = *bitmap->Canvas();
    canvas.Pen()->SetColor(clNavy);
    canvas.Pen()->SetWidth(3);
    canvas.Brush()->SetStyle(bsClear);

    TPen savedPen;
    TBrush savedBrush;
    savedPen.Assign(canvas.Pen());
    savedBrush.Assign(canvas.Brush());
    canvas.Pen()->SetColor(clRed);
    canvas.Pen()->SetStyle(psDot);
    canvas.Brush()->SetStyle(bsSolid);

    TChangeCounter counter;
    canvas.Pen()->OnChange = TNotifyEvent::Of<&TChangeCounter::Changed>(&counter);
    // One notice covers the whole Assign, even though both colour and style change back. The saved
    // pen kept psSolid because it was saved before the dot style was set.
    canvas.Pen()->Assign(&savedPen);
    canvas.Brush()->Assign(&savedBrush);
    EXPECT_EQ(canvas.Pen()->Color(), clNavy);
    EXPECT_EQ(canvas.Pen()->Width(), 3);
    EXPECT_EQ(canvas.Pen()->Style(), psSolid);
    EXPECT_EQ(canvas.Brush()->Style(), bsClear);
    EXPECT_EQ(counter.Count, 1);
    canvas.Pen()->Assign(&savedPen);
    EXPECT_EQ(counter.Count, 1) << "assigning equal values is no change";
    // A brush is not a pen, so this Assign raises.
    EXPECT_THROW(canvas.Pen()->Assign(&savedBrush), EConvertError);
}
