// SPDX-License-Identifier: MIT
// The program icons drawn in shapes for the icon theme's large sizes.
#include "tools/icons/IconArt.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

uint32_t Rgba(const TRgbaImage& image, int x, int y)
{
    const uint8_t* p = &image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 4];
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

TEST(IconDrawing, EachPixelIsTheMeanOfTheShapesOverIt)
{
    TIconDrawing drawing;
    drawing.Rect(0, 0, 16, 32, 0xFF0000);
    drawing.Rect(8, 8, 16, 16, 0x0000FF);        // over the red one
    drawing.Rect(20, 0, 20.5f, 4, 0x00FF00);     // half a pixel wide at size 32
    drawing.Rect(24, 24, 32, 32, 0xFFFFFF, 4);   // a quarter circle at each corner
    drawing.Ring(8, 24, 4, 2, 0x000000);
    struct TCase {
        int Size, X, Y;
        uint32_t Expected;
    } cases[] = {
        {32, 0, 0, 0xFF0000FF},   {32, 16, 0, 0x00000000},  {32, 9, 9, 0x0000FFFF},   // the blue square over the red
        {64, 17, 17, 0x0000FFFF}, {32, 20, 1, 0x00FF0080},                            // half covered
        {64, 40, 1, 0x00FF00FF},                                                      // a whole pixel at twice the size
        {64, 41, 1, 0x00000000},  {32, 28, 28, 0xFFFFFFFF},                           // inside the rounded square
        {32, 31, 31, 0x00000000},                                                     // its corner, cut off
        {32, 8, 24, 0xFF0000FF},   // the ring's hole shows the red below
        {32, 4, 24, 0x000000FF},
    };
    for (const TCase& c : cases) {
        const TRgbaImage image = drawing.Render(c.Size);
        EXPECT_EQ(Rgba(image, c.X, c.Y), c.Expected) << "size " << c.Size << " at " << c.X << "," << c.Y;
    }
}

struct TProgramIcon {
    const char* Name;
    TIconImage Art;
    TIconDrawing Drawing;
};

class ThemeIcons : public testing::TestWithParam<int> {
protected:
    std::vector<TProgramIcon> FIcons{{"settings", SettingsIcon(), SettingsDrawing()},
                                     {"test panel", TestPanelIcon(), TestPanelDrawing()}};
};

// Above the pixel art's size the icons are drawn at their own size: detail
// finer than the art's pixels, on the art's silhouette.
TEST_P(ThemeIcons, LargeSizesAreDrawnNotEnlarged)
{
    const int size = GetParam(), block = size / TIconImage::Size;
    for (const TProgramIcon& icon : FIcons) {
        const TRgbaImage image = ThemeIcon(icon.Art, icon.Drawing, size);
        ASSERT_EQ(image.Width, size);
        int detailed = 0, sameShape = 0;
        for (int by = 0; by < TIconImage::Size; ++by)
            for (int bx = 0; bx < TIconImage::Size; ++bx) {
                const uint32_t first = Rgba(image, bx * block, by * block);
                bool uniform = true;
                int alpha = 0;
                for (int y = by * block; y < (by + 1) * block; ++y)
                    for (int x = bx * block; x < (bx + 1) * block; ++x) {
                        uniform = uniform && Rgba(image, x, y) == first;
                        alpha += Rgba(image, x, y) & 0xFF;
                    }
                detailed += !uniform;
                sameShape += (alpha >= 128 * block * block) == icon.Art.Opaque(bx, by);
            }
        const int cells = TIconImage::Size * TIconImage::Size;
        EXPECT_GT(detailed, cells / 5) << icon.Name << " at " << size << " is the small art enlarged";
        EXPECT_GT(sameShape, cells * 92 / 100) << icon.Name << " at " << size << " is not the small art's picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThemeIcons, testing::Values(64, 128, 256));

TEST(ThemeIcon, SmallSizesAreThePixelArt)
{
    for (int size : {16, 32}) {
        const TRgbaImage image = ThemeIcon(SettingsIcon(), SettingsDrawing(), size);
        EXPECT_EQ(image.Pixels, ScaleIcon(SettingsIcon(), size).Pixels) << size;
    }
}

}   // namespace
