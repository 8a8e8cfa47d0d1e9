// SPDX-License-Identifier: MIT
// Ellipses, rounded rectangles and polygons, pixel by pixel.
#include "tests/toolkit/graphics/graphics_fixture.h"

#include <gtest/gtest.h>

using namespace graphics_test;

namespace {

using Rows = std::vector<std::string>;

// Maps the three colours in use to letters so expected pictures can be written as rows of text:
// white '.', black pen 'K', red brush 'R'.
const std::map<TColor, char> Legend{{clWhite, '.'}, {clBlack, 'K'}, {clRed, 'R'}};

// Sets a black pen in the given style and a red brush; with psClear only the brush fill is drawn.
TCanvas& Prepared(TBitmap& bitmap, TPenStyle penStyle = psSolid)
{
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetStyle(penStyle);
    canvas.Brush()->SetColor(clRed);
    return canvas;
}

// The rule for ellipses, in floating point: a pixel is inside when its centre is.
bool InsideEllipse(const RECT& box, int x, int y)
{
    // For box (8, 6, 14, 12) this gives centre (11, 9) and radii 3 and 3: pixel (9, 6) has dx -0.5
    // and dy about -0.83, a sum of squares near 0.94, so it is inside, while (8, 6) gives about
    // 1.39 and stays outside.
    double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

}   // namespace

TEST(GraphicsEllipse, SixBySixCircleWithAndWithoutPen)
{
    // The area leaves one pixel of margin around the 6 x 6 box, so stray pixels just outside it
    // would show.
    const RECT area{7, 5, 15, 13};
    auto outlined = FilledBitmap(20, 16, clWhite);
    Prepared(*outlined).Ellipse(8, 6, 14, 12);
    // With a pen the outline pixels turn black and only the inner ones show the red brush.
    EXPECT_EQ(PixelRows(*outlined, area, Legend), (Rows{
                                                      "........",
                                                      "..KKKK..",
                                                      ".KRRRRK.",
                                                      ".KRRRRK.",
                                                      ".KRRRRK.",
                                                      ".KRRRRK.",
                                                      "..KKKK..",
                                                      "........",
                                                  }));
    auto filled = FilledBitmap(20, 16, clWhite);
    // Without a pen the same pixels are all red: the outline is drawn over the fill, not outside
    // it.
    Prepared(*filled, psClear).Ellipse(8, 6, 14, 12);
    EXPECT_EQ(PixelRows(*filled, area, Legend), (Rows{
                                                    "........",
                                                    "..RRRR..",
                                                    ".RRRRRR.",
                                                    ".RRRRRR.",
                                                    ".RRRRRR.",
                                                    ".RRRRRR.",
                                                    "..RRRR..",
                                                    "........",
                                                }));
    // 4 + 6 + 6 + 6 + 6 + 4 = 32 red pixels, and none anywhere else in the bitmap.
    EXPECT_EQ(CountPixelsNot(*filled, RECT{0, 0, 20, 16}, clWhite), 32);
}

TEST(GraphicsEllipse, FollowsThePixelCentreRuleForAnyBox)
{
    // Covers a one-pixel box, odd and even sizes, wide, tall and near-square boxes, and a
    // zero-width box that must draw nothing.
    const RECT boxes[] = {{0, 0, 1, 1}, {2, 3, 9, 6}, {1, 1, 20, 8}, {0, 0, 5, 17}, {3, 2, 16, 15}, {4, 4, 4, 9}};
    for (const RECT& box : boxes) {
        SCOPED_TRACE(testing::Message() << box.left << "," << box.top << "," << box.right << "," << box.bottom);
        auto bitmap = FilledBitmap(24, 20, clWhite);
        Prepared(*bitmap).Ellipse(box.left, box.top, box.right, box.bottom);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 24; ++x) {
                // The size check comes first, so a zero-width or zero-height box expects all white
                // and InsideEllipse never divides by a zero radius.
                bool inside = box.right > box.left && box.bottom > box.top && InsideEllipse(box, x, y);
                // The outline is every inside pixel with a 4-neighbour outside.
                bool edge = inside && !(InsideEllipse(box, x - 1, y) && InsideEllipse(box, x + 1, y) &&
                                        InsideEllipse(box, x, y - 1) && InsideEllipse(box, x, y + 1));
                char expected = !inside ? '.' : edge ? 'K' : 'R';
                // Reads one pixel at a time through a 1 x 1 area; ASSERT stops at the first wrong
                // pixel instead of reporting hundreds.
                char actual = PixelRows(*bitmap, RECT{x, y, x + 1, y + 1}, Legend)[0][0];
                ASSERT_EQ(actual, expected) << "at " << x << "," << y;
            }
    }
}

TEST(GraphicsEllipse, WidePenThickensTheOutlineInwards)
{
    auto bitmap = FilledBitmap(20, 20, clWhite);
    TCanvas& canvas = Prepared(*bitmap);
    // A 3-pixel pen on a 20 x 20 circle stays inside the box: row 10 has three black pixels at
    // each end, and column 10 is black from row 0 to row 2.
    canvas.Pen()->SetWidth(3);
    canvas.Ellipse(0, 0, 20, 20);
    EXPECT_EQ(PixelRows(*bitmap, RECT{0, 10, 20, 11}, Legend), (Rows{"KKKRRRRRRRRRRRRRRKKK"}));
    EXPECT_EQ(PixelRows(*bitmap, RECT{10, 0, 11, 20}, Legend)[2], "K");
    EXPECT_EQ(PixelRows(*bitmap, RECT{10, 0, 11, 20}, Legend)[3], "R");
}

TEST(GraphicsRoundRect, CornersAreQuarterEllipses)
{
    auto bitmap = FilledBitmap(16, 12, clWhite);
    // Corner width and height of 12 make each corner a quarter of a 12 x 12 ellipse, joined by
    // straight runs along the box sides.
    Prepared(*bitmap).RoundRect(0, 0, 16, 12, 12, 12);
    EXPECT_EQ(PixelRows(*bitmap, RECT{0, 0, 16, 12}, Legend), (Rows{
                                                                  "....KKKKKKKK....",
                                                                  "..KKRRRRRRRRKK..",
                                                                  ".KRRRRRRRRRRRRK.",
                                                                  ".KRRRRRRRRRRRRK.",
                                                                  "KRRRRRRRRRRRRRRK",
                                                                  "KRRRRRRRRRRRRRRK",
                                                                  "KRRRRRRRRRRRRRRK",
                                                                  "KRRRRRRRRRRRRRRK",
                                                                  ".KRRRRRRRRRRRRK.",
                                                                  ".KRRRRRRRRRRRRK.",
                                                                  "..KKRRRRRRRRKK..",
                                                                  "....KKKKKKKK....",
                                                              }));
}

TEST(GraphicsRoundRect, ExtremeCornersGiveTheEllipseAndTheRectangle)
{
    auto expected = FilledBitmap(14, 10, clWhite);
    auto actual = FilledBitmap(14, 10, clWhite);
    Prepared(*expected).Ellipse(1, 1, 13, 9);
    // Corner sizes equal to the box's own 12 x 8 must give exactly the ellipse in that box.
    Prepared(*actual).RoundRect(1, 1, 13, 9, 12, 8);
    EXPECT_EQ(PixelRows(*actual, RECT{0, 0, 14, 10}, Legend), PixelRows(*expected, RECT{0, 0, 14, 10}, Legend));

    expected = FilledBitmap(14, 10, clWhite);
    actual = FilledBitmap(14, 10, clWhite);
    Prepared(*expected).Rectangle(1, 1, 13, 9);
    // Corner sizes of zero must give exactly the plain rectangle.
    Prepared(*actual).RoundRect(1, 1, 13, 9, 0, 0);
    EXPECT_EQ(PixelRows(*actual, RECT{0, 0, 14, 10}, Legend), PixelRows(*expected, RECT{0, 0, 14, 10}, Legend));
}

TEST(GraphicsPolygon, FillsUpToTheEdgesThePenDraws)
{
    auto filled = FilledBitmap(9, 9, clWhite);
    // The brush fill alone: row y covers x from 0 to 7 - y, so row 0 has 8 pixels and row 8 none,
    // and the vertices (8, 0) and (0, 8) stay white.
    Prepared(*filled, psClear).Polygon({{0, 0}, {8, 0}, {0, 8}});
    EXPECT_EQ(PixelRows(*filled, RECT{0, 0, 9, 9}, Legend), (Rows{
                                                                "RRRRRRRR.",
                                                                "RRRRRRR..",
                                                                "RRRRRR...",
                                                                "RRRRR....",
                                                                "RRRR.....",
                                                                "RRR......",
                                                                "RR.......",
                                                                "R........",
                                                                ".........",
                                                            }));
    auto outlined = FilledBitmap(9, 9, clWhite);
    // With the pen the lines cover every point of the three edges, vertices (8, 0) and (0, 8)
    // included; in row 1 the fill ends at x 6 and the diagonal lands on x 7, so fill and outline
    // meet with no white gap.
    Prepared(*outlined).Polygon({{0, 0}, {8, 0}, {0, 8}});
    EXPECT_EQ(PixelRows(*outlined, RECT{0, 0, 9, 9}, Legend), (Rows{
                                                                  "KKKKKKKKK",
                                                                  "KRRRRRRK.",
                                                                  "KRRRRRK..",
                                                                  "KRRRRK...",
                                                                  "KRRRK....",
                                                                  "KRRK.....",
                                                                  "KRK......",
                                                                  "KK.......",
                                                                  "K........",
                                                              }));
}

TEST(GraphicsPolygon, AxisAlignedPolygonCoversTheSamePixelsAsFillRect)
{
    auto expected = FilledBitmap(8, 6, clWhite);
    auto actual = FilledBitmap(8, 6, clWhite);
    Prepared(*expected).FillRect(RECT{2, 1, 6, 4});
    // Without a pen the polygon must cover exactly the pixels FillRect covers for (2, 1, 6, 4), so
    // both agree on which border rows and columns belong to the shape.
    Prepared(*actual, psClear).Polygon({{2, 1}, {6, 1}, {6, 4}, {2, 4}});
    EXPECT_EQ(PixelRows(*actual, RECT{0, 0, 8, 6}, Legend), PixelRows(*expected, RECT{0, 0, 8, 6}, Legend));
}
