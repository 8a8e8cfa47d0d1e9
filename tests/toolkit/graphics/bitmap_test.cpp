// SPDX-License-Identifier: MIT
// Bitmaps: size changes, scan lines, their canvas, PNG output; and the font's
// own values.
#include "tests/toolkit/graphics/graphics_fixture.h"

#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace graphics_test;

namespace {

// Counts OnChange notices, so the bitmap and font tests can compare Count with the number of real
// changes they made.
struct TChangeCounter : TObject {
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

}   // namespace

TEST(GraphicsBitmap, SetSizeKeepsTheOverlapAndNewPixelsAreBlack)
{
    auto bitmap = FilledBitmap(3, 2, clWhite);
    bitmap->Canvas()->SetPixel(2, 1, clRed);
    TChangeCounter counter;
    bitmap->OnChange = TNotifyEvent::Of<&TChangeCounter::Changed>(&counter);

    // Growing from 3 x 2 to 4 x 3 keeps the old 3 x 2 block in place. The red at (2, 1) stays put,
    // while the new column 3 and the new row 2 come in as zero, which is black. The counter moves
    // once for the whole SetSize.
    bitmap->SetSize(4, 3);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(bitmap->ScanLine(1)[2], 0xFF0000u);
    EXPECT_EQ(bitmap->ScanLine(0)[0], 0xFFFFFFu);
    EXPECT_EQ(bitmap->ScanLine(0)[3], 0u);
    EXPECT_EQ(bitmap->ScanLine(2)[1], 0u);

    bitmap->SetSize(4, 3);
    EXPECT_EQ(counter.Count, 1) << "the same size is no change";
    // Width and height set one at a time shrink the bitmap to 2 x 1 and keep the white pixels at
    // the top left.
    bitmap->SetWidth(2);
    bitmap->SetHeight(1);
    EXPECT_EQ(bitmap->Width(), 2);
    EXPECT_EQ(bitmap->Height(), 1);
    EXPECT_EQ(bitmap->ScanLine(0)[1], 0xFFFFFFu);

    // Growing back at the same width reuses the buffer: the rows given up
    // before still hold white there, and must come back black.
    bitmap->SetHeight(3);
    EXPECT_EQ(bitmap->ScanLine(0)[1], 0xFFFFFFu);
    EXPECT_EQ(bitmap->ScanLine(1)[0], 0u);
    EXPECT_EQ(bitmap->ScanLine(2)[1], 0u);
}

TEST(GraphicsBitmap, LargeBitmapMadeAfterAnotherWasFreedStartsBlack)
{
    // Large enough that the freed one's pixels are kept for reuse.
    const int width = 512, height = 300;
    FilledBitmap(width, height, clWhite).reset();
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    int nonBlack = 0;
    // Counts every non-zero pixel over all 300 rows, so any white left behind by the freed bitmap
    // would show up here.
    for (int y = 0; y < height; ++y)
        nonBlack += static_cast<int>(
            std::count_if(bitmap.ScanLine(y), bitmap.ScanLine(y) + width, [](uint32_t pixel) { return pixel != 0; }));
    EXPECT_EQ(nonBlack, 0);
}

TEST(GraphicsBitmap, ScanLinesAreRowsFromTheTopAndShareTheCanvasPixels)
{
    auto bitmap = FilledBitmap(5, 4, clBlack);
    // Rows are packed with no padding, so row 1 starts exactly 5 pixels after row 0, and row 0 is
    // the start of Bits().
    EXPECT_EQ(bitmap->ScanLine(1), bitmap->ScanLine(0) + 5);
    EXPECT_EQ(bitmap->ScanLine(0), bitmap->Bits());
    // A write through a scan line and a write through the canvas reach the same memory, so each
    // side sees the other's pixel at once.
    bitmap->ScanLine(3)[4] = 0x00123456u;
    EXPECT_EQ(bitmap->Canvas()->Pixel(4, 3), 0x123456u);
    bitmap->Canvas()->SetPixel(1, 2, clBlue);
    EXPECT_EQ(bitmap->ScanLine(2)[1], 0x0000FFu);
    // Only rows 0 to 3 exist, so row 4 and row -1 raise.
    EXPECT_THROW(bitmap->ScanLine(4), EInvalidGraphic);
    EXPECT_THROW(bitmap->ScanLine(-1), EInvalidGraphic);
}

TEST(GraphicsBitmap, CanvasFollowsTheBitmapWhenItIsResized)
{
    TBitmap bitmap;
    TCanvas* canvas = bitmap.Canvas();
    canvas->Rectangle(0, 0, 5, 5);   // an empty bitmap draws nowhere
    EXPECT_EQ(canvas->Pixel(0, 0), 0u);
    // After SetSize the same canvas object draws into the new 10 x 6 pixels, and its clip
    // rectangle grows to match.
    bitmap.SetSize(10, 6);
    canvas->Brush()->SetColor(clLime);
    canvas->FillRect(RECT{0, 0, 10, 6});
    EXPECT_EQ(bitmap.ScanLine(5)[9], 0x00FF00u);
    RECT clip = canvas->ClipRect();
    EXPECT_EQ(clip.right, 10);
    EXPECT_EQ(clip.bottom, 6);
}

TEST(GraphicsBitmap, SavesAPngThatReadsBackTheSame)
{
    auto bitmap = FilledBitmap(7, 3, clBtnFace);
    bitmap->Canvas()->SetPixel(6, 2, clRed);
    bitmap->Canvas()->SetPixel(0, 1, clNavy);
    std::string path = (std::filesystem::temp_directory_path() / "graphics_bitmap_test.png").string();
    ASSERT_TRUE(bitmap->SavePng(path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Reading as BGRA into 32-bit words gives 0xAARRGGBB on a little-endian machine, so masking
    // off alpha compares directly with the bitmap's 0x00RRGGBB pixels.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    // The file is removed before the size asserts, because they return early on failure and would
    // otherwise leave the file behind.
    std::remove(path.c_str());
    ASSERT_EQ(image.width, 7u);
    ASSERT_EQ(image.height, 3u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(pixels[static_cast<size_t>(y) * 7 + x] & 0xFFFFFFu, bitmap->ScanLine(y)[x]) << x << "," << y;

    EXPECT_FALSE(TBitmap().SavePng(path)) << "an empty bitmap has no picture to save";
    // Saving into a folder that does not exist reports false rather than raising.
    EXPECT_FALSE(bitmap->SavePng("/nonexistent-folder/x.png"));
}

TEST(GraphicsBitmap, AssignCopiesAndBitmapFilesAreNotRead)
{
    auto source = FilledBitmap(3, 3, clRed);
    TBitmap copy;
    copy.Assign(source.get());
    EXPECT_EQ(copy.Width(), 3);
    // Assign gives the copy its own pixel buffer holding the same values.
    EXPECT_NE(copy.Bits(), source->Bits());
    EXPECT_EQ(copy.ScanLine(2)[2], 0xFF0000u);
    // Assigning null empties the bitmap.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    // LoadFromBytes raises on this data, and after the failed load the pixel format is still 32
    // bits.
    EXPECT_THROW(copy.LoadFromBytes("BM6"), EInvalidGraphic);
    EXPECT_EQ(copy.PixelFormat(), pf32bit);
}

TEST(GraphicsFont, SizeAndHeightConvertAtNinetySixPixelsPerInch)
{
    TFont font;
    // The default font is 8 points, stored as a height of -11.
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    // Height is minus the point size scaled by 96 / 72 and rounded: 8 gives 10.67 and so -11, 10
    // gives 13.33 and so -13, 12 gives exactly -16, and 9 gives exactly -12. Size converts each
    // height back to the same points.
    const std::pair<int, int> pointsToHeight[] = {{8, -11}, {10, -13}, {12, -16}, {9, -12}};
    for (const auto& [points, height] : pointsToHeight) {
        font.SetSize(points);
        EXPECT_EQ(font.Height(), height) << points;
        EXPECT_EQ(font.Size(), points);
    }
}

TEST(GraphicsFont, ChangesAreAnnouncedOnlyWhenAValueChanges)
{
    TFont font;
    TChangeCounter counter;
    font.OnChange = TNotifyEvent::Of<&TChangeCounter::Changed>(&counter);
    // These three calls set values the font already has (MS Sans Serif, -11, clWindowText), so no
    // notice fires.
    font.SetName("MS Sans Serif");
    font.SetHeight(-11);
    font.SetColor(clWindowText);
    EXPECT_EQ(counter.Count, 0);
    // Style and name each change once, which makes two notices.
    font.SetStyle({fsBold});
    font.SetName("Tahoma");
    EXPECT_EQ(counter.Count, 2);

    TFont other;
    other.Assign(&font);
    EXPECT_TRUE(other == font);
    EXPECT_FALSE(other == TFont());
    font.Assign(&other);
    EXPECT_EQ(counter.Count, 2) << "assigning an equal font is no change";
    // Going back to the defaults changes both style and name, yet the counter moves by only one.
    const TFont defaults;
    font.Assign(&defaults);
    EXPECT_EQ(counter.Count, 3) << "one notice for the whole assignment";
    EXPECT_EQ(font.Name(), "MS Sans Serif");
}
