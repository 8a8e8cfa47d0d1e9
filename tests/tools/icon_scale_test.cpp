// SPDX-License-Identifier: MIT
// The program icons drawn for the icon theme at sizes other than their own.
#include "tools/icons/IconScale.h"

#include <gtest/gtest.h>

namespace {

struct TRgba {
    int R, G, B, A;
    bool operator==(const TRgba&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TRgba& c)
{
    return out << "(" << c.R << "," << c.G << "," << c.B << "," << c.A << ")";
}

TRgba PixelAt(const TRgbaImage& image, int x, int y)
{
    const uint8_t* p = &image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Red and blue stripes two pixels wide on the left half, transparent on the right.
TIconImage Stripes()
{
    TIconImage icon;
    for (int x = 0; x < TIconImage::Size / 2; ++x)
        icon.Fill(x, 0, x, TIconImage::Size - 1, x / 2 % 2 ? icBlue : icRed);
    return icon;
}

TEST(IconScale, WholeEnlargementsRepeatEachPixel)
{
    const TIconImage icon = Stripes();
    for (int factor : {2, 4, 8}) {
        const TRgbaImage image = ScaleIcon(icon, TIconImage::Size * factor);
        ASSERT_EQ(image.Width, TIconImage::Size * factor);
        for (int y = 0; y < image.Height; y += 3)
            for (int x = 0; x < image.Width; ++x) {
                const int sx = x / factor, sy = y / factor;
                const uint32_t rgb = ClassicPalette[icon.Color(sx, sy)];
                const TRgba expected = icon.Opaque(sx, sy)
                                           ? TRgba{int(rgb >> 16), int(rgb >> 8 & 0xFF), int(rgb & 0xFF), 255}
                                           : TRgba{0, 0, 0, 0};
                ASSERT_EQ(PixelAt(image, x, y), expected) << "factor " << factor << " at " << x << "," << y;
            }
    }
}

TEST(IconScale, SmallerAndOddSizesAverageByCoveredArea)
{
    TIconImage icon = Stripes();
    icon.Plot(16, 0, icWhite);   // two opaque pixels in the transparent half
    icon.Plot(17, 0, icBlue);
    struct TCase {
        int Size, X, Y;
        TRgba Expected;
    } cases[] = {
        {16, 0, 0, {255, 0, 0, 255}},                                      // two red columns
        {16, 1, 0, {0, 0, 255, 255}},                                      // two blue columns
        {16, 8, 0, {128, 128, 255, 128}},                                  // white and blue over two transparent pixels
        {16, 9, 0, {0, 0, 0, 0}},          {48, 1, 7, {255, 0, 0, 255}},   // across the two red columns
        {48, 24, 0, {255, 255, 255, 255}},                                 // the white pixel spans 24 to 25.5 here
        {48, 25, 0, {128, 128, 255, 255}},   // a third of the white pixel and a third of the blue one
        {48, 25, 1, {128, 128, 255, 128}},   // half of it over the transparent row below
    };
    for (const TCase& c : cases) {
        const TRgbaImage image = ScaleIcon(icon, c.Size);
        EXPECT_EQ(PixelAt(image, c.X, c.Y), c.Expected) << "size " << c.Size << " at " << c.X << "," << c.Y;
    }
}

}   // namespace
