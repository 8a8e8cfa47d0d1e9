// SPDX-License-Identifier: MIT
// The committed card photograph: its JPEG structure read from the markers,
// the jumper blocks under the five circles, and that the generator still
// writes exactly this file.
#include "tests/tools/tools_fixture.h"

#include "toolkit/graphics/Imaging.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

struct TSegment {
    unsigned Marker = 0;
    std::string Body;   // without the length field
};

// The marker segments up to the end of the image; entropy-coded data after
// each start-of-scan is skipped.
std::vector<TSegment> ReadSegments(const std::string& jpeg)
{
    std::vector<TSegment> segments;
    if (jpeg.size() < 4 || Be16(jpeg, 0) != 0xFFD8)
        return segments;
    size_t at = 2;
    while (at + 2 <= jpeg.size()) {
        if (static_cast<unsigned char>(jpeg[at]) != 0xFF)
            return {};   // not at a marker: damaged
        unsigned marker = Be16(jpeg, at);
        if (marker == 0xFFD9) {
            segments.push_back({marker, ""});
            break;
        }
        if (at + 4 > jpeg.size())
            return {};
        unsigned length = Be16(jpeg, at + 2);
        if (length < 2 || at + 2 + length > jpeg.size())
            return {};
        segments.push_back({marker, jpeg.substr(at + 4, length - 2)});
        at += 2 + length;
        if (marker == 0xFFDA) {
            // Scan data runs to the next marker that is neither a stuffed 0xFF00 nor a restart.
            while (at + 1 < jpeg.size()) {
                unsigned char next = static_cast<unsigned char>(jpeg[at + 1]);
                if (static_cast<unsigned char>(jpeg[at]) == 0xFF && next != 0 && !(next >= 0xD0 && next <= 0xD7))
                    break;
                ++at;
            }
        }
    }
    return segments;
}

class BoardPhoto : public ::testing::Test {
protected:
    void SetUp() override
    {
        FJpeg = ReadBytes(SourceFile("settings/board.jpg"));
        ASSERT_FALSE(FJpeg.empty()) << "settings/board.jpg is missing";
        FSegments = ReadSegments(FJpeg);
        ASSERT_FALSE(FSegments.empty()) << "the markers do not parse";
    }

    const TSegment* Find(unsigned marker) const
    {
        for (const TSegment& s : FSegments)
            if (s.Marker == marker)
                return &s;
        return nullptr;
    }

    std::string FJpeg;
    std::vector<TSegment> FSegments;
};

TEST_F(BoardPhoto, StartsWithJfifHeaderOfVersion101At72DotsPerInch)
{
    const TSegment& app0 = FSegments.front();
    ASSERT_EQ(app0.Marker, 0xFFE0u);
    ASSERT_GE(app0.Body.size(), 14u);
    EXPECT_EQ(app0.Body.substr(0, 5), std::string("JFIF\0", 5));
    EXPECT_EQ(app0.Body[5], 1);   // major version
    EXPECT_EQ(app0.Body[6], 1);   // minor version: 1.01
    EXPECT_EQ(app0.Body[7], 1);   // density in dots per inch
    EXPECT_EQ(Be16(app0.Body, 8), 72u);
    EXPECT_EQ(Be16(app0.Body, 10), 72u);
}

TEST_F(BoardPhoto, IsProgressive600By639WithThreeEightBitComponents)
{
    const TSegment* frame = Find(0xFFC2);
    ASSERT_NE(frame, nullptr) << "no progressive frame header";
    for (unsigned baseline : {0xFFC0u, 0xFFC1u, 0xFFC3u})
        EXPECT_EQ(Find(baseline), nullptr) << std::hex << baseline;
    ASSERT_GE(frame->Body.size(), 6u + 3 * 3);
    EXPECT_EQ(static_cast<unsigned char>(frame->Body[0]), 8);   // bits a sample
    EXPECT_EQ(Be16(frame->Body, 1), 639u);                      // height
    EXPECT_EQ(Be16(frame->Body, 3), 600u);                      // width
    EXPECT_EQ(frame->Body[5], 3);                               // Y, Cb, Cr

    int scans = 0;
    for (const TSegment& s : FSegments)
        scans += s.Marker == 0xFFDA;
    EXPECT_GT(scans, 1) << "a progressive file refines the picture over several scans";
    EXPECT_EQ(FSegments.back().Marker, 0xFFD9u);
    EXPECT_LT(FJpeg.size(), 150u * 1024);
}

// Jumper headers are black plastic with gold pins, caps black or red: none of
// it has the hue of the green solder mask, lit or shaded. Each circled rectangle must be mostly
// covered by them, and the block must sit in its middle.
TEST_F(BoardPhoto, JumperBlocksLieUnderTheCircles)
{
    TJPEGImage image;
    image.LoadFromBytes(FJpeg);
    const TBitmap* bitmap = image.Decoded();
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->Width(), 600);

    struct TArea {
        const char* Name;
        int Left, Top, Width, Height;
    };
    const TArea areas[] = {
        {"base address", 176, 57, 47, 149}, {"interrupt", 85, 60, 42, 188},  {"filter", 244, 316, 280, 40},
        {"upgrade 0", 136, 202, 48, 19},    {"upgrade 1", 127, 127, 48, 19},
    };
    for (const TArea& area : areas) {
        SCOPED_TRACE(area.Name);
        double count = 0, sumX = 0, sumY = 0;
        for (int y = area.Top; y < area.Top + area.Height; ++y)
            for (int x = area.Left; x < area.Left + area.Width; ++x) {
                uint32_t pixel = bitmap->ScanLine(y)[x];
                int red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
                bool mask = green > red * 8 / 5 && green > blue + 15;   // lit or in shadow
                if (!mask) {
                    ++count;
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                }
            }
        double total = static_cast<double>(area.Width) * area.Height;
        EXPECT_GT(count / total, 0.45);
        ASSERT_GT(count, 0);
        EXPECT_NEAR(sumX / count, area.Left + area.Width / 2.0, 4.0);
        EXPECT_NEAR(sumY / count, area.Top + area.Height / 2.0, 4.0);
    }
}

TEST(BoardPhotoGenerator, WritesTheCommittedFile)
{
    std::filesystem::path tool = Tool("boardphoto");
    std::filesystem::path out = std::filesystem::temp_directory_path() / "boardphoto_test.jpg";
    std::string command = tool.string() + " " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string written = ReadBytes(out);
    std::filesystem::remove(out);
    EXPECT_TRUE(written == ReadBytes(SourceFile("settings/board.jpg")))
        << "settings/board.jpg is out of date: build the regenerate-board-photo target";
}

}   // namespace
