// SPDX-License-Identifier: MIT
// The three shaded images of a highlight circle, computed at its first paint
// from what lies under it.
#include "tests/controls/controls_fixture.h"

namespace controls_test {
namespace {

struct ShadingTest : TControlsTest {
    TForm* form = MakeForm("Main", 0, 0, 400, 300);

    TBoardHighlight* OverPicture(const TBitmap& picture, int width, int height)
    {
        TBoardImage* image = MakeImage(form, 0, 0, picture);
        TBoardHighlight* highlight = AddHighlight(image, "Ring", 10, 10, width, height, "&Ring");
        ShowAndPaint(form);
        return highlight;
    }
};

std::vector<TRgb> Row(TBitmap* bitmap, int y, int count)
{
    std::vector<TRgb> out;
    for (int x = 0; x < count; ++x)
        out.push_back(RgbOf(bitmap->ScanLine(y)[x]));
    return out;
}

TEST_F(ShadingTest, AYellowRingOverBlackHasTheseValuesToTheByte)
{
    auto black = FlatPicture(300, 200, 0);
    TBoardHighlight* ring = OverPicture(*black, 65, 65);

    EXPECT_EQ(Row(ring->IdleBitmap(), 32, 5),
              (std::vector<TRgb>{{0, 0, 0}, {32, 32, 0}, {64, 64, 0}, {96, 96, 0}, {128, 128, 0}}));
    EXPECT_EQ(Row(ring->LitBitmap(), 32, 5),
              (std::vector<TRgb>{{0, 0, 0}, {48, 48, 0}, {96, 96, 0}, {143, 143, 0}, {191, 191, 0}}));
    EXPECT_EQ(Row(ring->HotBitmap(), 32, 5),
              (std::vector<TRgb>{{0, 0, 0}, {128, 128, 0}, {255, 255, 0}, {255, 255, 128}, {255, 255, 255}}));
    EXPECT_EQ(RgbOf(ring->IdleBitmap()->ScanLine(32)[32]), (TRgb{20, 20, 0}));
    // The idle image is what the window shows while nothing happens.
    EXPECT_EQ(ShownPixel(ring, 3, 32), (TRgb{96, 96, 0}));
}

// Over (1, 1, 1) some channels come out at exactly a half: 64.5 and 0.5 go
// down to the even byte. The inner disc keeps its tint of 0.16 in the hot
// image too: 1 x 0.84 + 255 x 0.16 = 41.64.
TEST_F(ShadingTest, HalvesGoToTheEvenByteAndTheHotInnerDiscIsNotDoubled)
{
    auto nearBlack = FlatPicture(300, 200, 0x010101);
    TBoardHighlight* ring = OverPicture(*nearBlack, 65, 65);

    EXPECT_EQ(RgbOf(ring->IdleBitmap()->ScanLine(32)[2]), (TRgb{64, 64, 1}));
    EXPECT_EQ(RgbOf(ring->IdleBitmap()->ScanLine(32)[4]), (TRgb{128, 128, 0}));
    EXPECT_EQ(RgbOf(ring->HotBitmap()->ScanLine(32)[32]), (TRgb{42, 42, 1}));
    EXPECT_EQ(RgbOf(ring->LitBitmap()->ScanLine(32)[32]), (TRgb{31, 31, 1}));
}

TEST_F(ShadingTest, PixelsOnOrOutsideTheEllipseKeepWhatLayUnderTheCircle)
{
    auto picture = MakePicture(300, 200, Pattern);
    TBoardHighlight* ring = OverPicture(*picture, 65, 65);
    // Corners, and the four points where the ellipse touches the sides (d = 1).
    const POINT untouched[] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}, {0, 32}, {64, 32}, {32, 0}, {32, 64}};
    for (TBitmap* bitmap : {ring->IdleBitmap(), ring->LitBitmap(), ring->HotBitmap()}) {
        for (POINT p : untouched)
            EXPECT_EQ(RgbOf(bitmap->ScanLine(p.y)[p.x]), RgbOf(Pattern(10 + p.x, 10 + p.y)))
                << "at (" << p.x << ", " << p.y << ")";
        EXPECT_NE(RgbOf(bitmap->ScanLine(32)[1]), RgbOf(Pattern(11, 42)));
    }
}

TEST_F(ShadingTest, ANonSquareRingIsAnEllipseTouchingAllFourSides)
{
    auto black = FlatPicture(300, 200, 0);
    TBoardHighlight* ring = OverPicture(*black, 280, 40);
    TBitmap* idle = ring->IdleBitmap();
    auto tinted = [&](int x, int y) { return (idle->ScanLine(y)[x] & 0xFFFFFF) != 0; };
    int tintedOnEdges = 0;
    for (int x = 0; x < 280; ++x)
        tintedOnEdges += tinted(x, 0) + tinted(x, 39);
    for (int y = 0; y < 40; ++y)
        tintedOnEdges += tinted(0, y) + tinted(279, y);
    EXPECT_EQ(tintedOnEdges, 0);
    // One pixel in from each side, at the middle, the ring is already there.
    EXPECT_TRUE(tinted(1, 19));
    EXPECT_TRUE(tinted(278, 20));
    EXPECT_TRUE(tinted(139, 1));
    EXPECT_TRUE(tinted(140, 38));
    EXPECT_EQ(RgbOf(idle->ScanLine(20)[1]).Blue, 0);
}

TEST_F(ShadingTest, ACircleTooNarrowForAnEllipseStaysUnshaded)
{
    auto picture = MakePicture(300, 200, Pattern);
    TBoardHighlight* line = OverPicture(*picture, 1, 30);
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(RgbOf(line->HotBitmap()->ScanLine(y)[0]), RgbOf(Pattern(10, 10 + y)));
}

TEST_F(ShadingTest, ATypeChangedAfterTheFirstPaintKeepsTheFirstColours)
{
    auto black = FlatPicture(300, 200, 0);
    TBoardHighlight* ring = OverPicture(*black, 65, 65);
    ring->SetHighlightType(htOptions);
    robot.RunUntilIdle();
    EXPECT_EQ(ring->RingColor(), 0x00FF0000);
    EXPECT_EQ(RgbOf(ring->IdleBitmap()->ScanLine(32)[3]), (TRgb{96, 96, 0}));
    EXPECT_EQ(ShownPixel(ring, 3, 32), (TRgb{96, 96, 0}));
}

TEST_F(ShadingTest, ACircleOnABoardImageThatCentresItselfShadesThePhotographUnderItsNewPlace)
{
    // The image stands right of the window's middle and moves left at its
    // first paint; the circle near its left edge ends up partly where the
    // image was not before the move.
    TForm* wide = MakeForm("Wide", 0, 0, 300, 200);
    auto red = FlatPicture(200, 100, 0x00FF0000);
    TBoardImage* image = MakeImage(wide, 100, 20, *red, true);
    TBoardHighlight* ring = AddHighlight(image, "EdgeRing", 30, 10, 40, 40, "&Edge");
    ShowAndPaint(wide);
    ASSERT_EQ(image->Left(), 50);
    for (TBitmap* bitmap : {ring->IdleBitmap(), ring->LitBitmap(), ring->HotBitmap()})
        for (POINT p : {POINT{0, 0}, POINT{39, 0}, POINT{0, 39}, POINT{39, 39}})
            EXPECT_EQ(RgbOf(bitmap->ScanLine(p.y)[p.x]), (TRgb{255, 0, 0})) << "at (" << p.x << ", " << p.y << ")";
}

}   // namespace
}   // namespace controls_test
