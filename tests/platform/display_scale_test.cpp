// SPDX-License-Identifier: MIT
// The factor of a high-density screen, the rounding between toolkit and
// screen pixels, the enlarged pictures and the area a new picture changes.
#include "platform/sdl/ChangedArea.h"
#include "platform/sdl/DisplayScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace platform;

struct ScaleCase {
    const char* GdkScale;
    std::string Resources;
    int Expected;
};

TEST(DisplayScale, ComesFromGdkScaleThenFromXftDpi)
{
    const std::string dpi96 = "Xft.antialias:\t1\nXft.dpi:\t96\n";
    const std::string dpi192 = "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n";
    const ScaleCase cases[] = {
        {nullptr, "", 1},
        {nullptr, dpi96, 1},
        {nullptr, "Xft.dpi:\t143.9\n", 1},
        {nullptr, "Xft.dpi:\t144\n", 2},
        {nullptr, dpi192, 2},
        {nullptr, "Xft.dpi:\t239\n", 2},
        {nullptr, "Xft.dpi:\t240\n", 3},
        {nullptr, "Xft.dpi: 288\n", 3},
        {nullptr, "MyXft.dpi:\t192\n", 1},   // another resource that merely ends alike
        {"2", dpi96, 2},                     // GDK_SCALE wins over the resources
        {"1", dpi192, 1},
        {"3", "", 3},
        {"", dpi192, 2},   // set but empty, or not a whole number: the resources decide
        {"0", dpi192, 2},
        {"1.5", "", 1},
        {"two", dpi192, 2},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(ChooseDisplayScale(c.GdkScale, c.Resources), c.Expected)
            << "GDK_SCALE=" << (c.GdkScale ? c.GdkScale : "(unset)") << " resources " << c.Resources;
}

TEST(DisplayScale, PositionsRoundDownAndSizesUpSoThatNoScreenPixelIsLost)
{
    TDisplayScale two(2);
    EXPECT_EQ(two.ToToolkit(0), 0);
    EXPECT_EQ(two.ToToolkit(5), 2);
    EXPECT_EQ(two.ToToolkit(-1), -1);   // left of the screen stays left of it
    EXPECT_EQ(two.ToToolkit(-4), -2);
    EXPECT_EQ(two.SizeToToolkit(1001), 501);
    EXPECT_EQ(two.SizeToToolkit(1000), 500);

    RECT out = two.ToScreen(RECT{-3, 10, 600, 639});
    EXPECT_EQ(out.left, -6);
    EXPECT_EQ(out.top, 20);
    EXPECT_EQ(out.right, 1200);
    EXPECT_EQ(out.bottom, 1278);

    // An area keeps only the toolkit pixels whose whole block lies in it.
    RECT work = two.AreaToToolkit(RECT{0, 25, 2047, 1536});
    EXPECT_EQ(work.left, 0);
    EXPECT_EQ(work.top, 13);
    EXPECT_EQ(work.right, 1023);
    EXPECT_EQ(work.bottom, 768);

    TDisplayScale one;
    EXPECT_EQ(one.ToToolkit(POINT{-7, 13}).x, -7);
    EXPECT_EQ(one.SizeToToolkit(1001), 1001);
}

TEST(DisplayScale, PicturesGrowAsBlocksOfTheScaleOnlyInsideTheArea)
{
    // A 3 x 2 picture whose every pixel differs.
    const std::vector<uint32_t> picture = {1, 2, 3, 4, 5, 6};
    constexpr uint32_t Untouched = 0xEEEEEE;
    const int width = 8, height = 5;   // one column and row less than the doubled picture needs
    std::vector<uint32_t> surface(static_cast<size_t>(width) * height, Untouched);

    ScalePixels(picture.data(), 3, RECT{1, 0, 3, 2}, 2, surface.data(), width * 4, width, height);

    const std::vector<uint32_t> expected = {
        Untouched, Untouched, 2,         2,         3,         3,         Untouched, Untouched, Untouched, Untouched,
        2,         2,         3,         3,         Untouched, Untouched, Untouched, Untouched, 5,         5,
        6,         6,         Untouched, Untouched, Untouched, Untouched, 5,         5,         6,         6,
        Untouched, Untouched, Untouched, Untouched, Untouched, Untouched, Untouched, Untouched, Untouched, Untouched,
    };
    EXPECT_EQ(surface, expected);

    // Clipped at the surface's edge; at scale 3 the last block is cut.
    std::vector<uint32_t> small(4 * 4, Untouched);
    ScalePixels(picture.data(), 3, RECT{0, 0, 3, 2}, 3, small.data(), 4 * 4, 4, 4);
    EXPECT_EQ(small, (std::vector<uint32_t>{1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 2, 4, 4, 4, 5}));
}

TEST(ChangedArea, IsTheBoundsOfTheChangedPixels)
{
    std::vector<uint32_t> kept;
    int keptWidth = 0, keptHeight = 0;
    // Rows of 4 pixels in a bitmap whose rows are 5 apart.
    std::vector<uint32_t> picture(5 * 3, 7);

    RECT first = KeepPicture(kept, keptWidth, keptHeight, picture.data(), 4, 3, 5);
    EXPECT_EQ((std::vector<int>{first.left, first.top, first.right, first.bottom}), (std::vector<int>{0, 0, 4, 3}));

    RECT same = KeepPicture(kept, keptWidth, keptHeight, picture.data(), 4, 3, 5);
    EXPECT_TRUE(same.right <= same.left);

    picture[1 * 5 + 2] = 8;
    picture[2 * 5 + 1] = 8;
    picture[4] = 9;   // past the row's width: not part of the picture
    RECT changed = KeepPicture(kept, keptWidth, keptHeight, picture.data(), 4, 3, 5);
    EXPECT_EQ((std::vector<int>{changed.left, changed.top, changed.right, changed.bottom}),
              (std::vector<int>{1, 1, 3, 3}));
    EXPECT_EQ(kept, (std::vector<uint32_t>{7, 7, 7, 7, 7, 7, 8, 7, 7, 8, 7, 7}));

    RECT resized = KeepPicture(kept, keptWidth, keptHeight, picture.data(), 3, 3, 5);
    EXPECT_EQ((std::vector<int>{resized.left, resized.top, resized.right, resized.bottom}),
              (std::vector<int>{0, 0, 3, 3}));
}

}   // namespace
