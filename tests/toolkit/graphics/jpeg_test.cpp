// SPDX-License-Identifier: MIT
// JPEG pictures: images encoded here with libjpeg come back with their pixels;
// damaged data raises EInvalidGraphic and leaves the picture as it was.
#include "tests/toolkit/graphics/graphics_fixture.h"
#include "tests/toolkit/graphics/jpeg_fixture.h"
#include "toolkit/graphics/Imaging.h"

#include <gtest/gtest.h>

using namespace graphics_test;

namespace {

// Looks for the bytes 0xFF and the marker code anywhere in the data, which tells the
// start-of-frame marker the encoder chose: 0xC0 for baseline, 0xC2 for progressive.
bool HasMarker(const std::string& data, unsigned char marker)
{
    return data.find(std::string{'\xFF', static_cast<char>(marker)}) != std::string::npos;
}

// Compares a decoded pixel laid out as 0x00RRGGBB with a block's colour; the tolerance of 6 per
// channel absorbs JPEG's lossy rounding at quality 95.
void ExpectNear(uint32_t pixel, const TBlock& block)
{
    const int tolerance = 6;
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), block.Red, tolerance);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), block.Green, tolerance);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), block.Blue, tolerance);
    EXPECT_EQ(pixel >> 24, 0u) << "the fourth byte stays clear";
}

// Loads data that must fail. On EInvalidGraphic it checks that the fresh image stayed empty, with
// zero size and no decoded bitmap, and returns the error text. A load that succeeds is recorded as
// a failure and yields an empty string.
std::string Message(const std::string& data)
{
    TJPEGImage image;
    try {
        image.LoadFromBytes(data);
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Height(), 0);
        EXPECT_EQ(image.Decoded(), nullptr);
        return error.Message();
    }
    ADD_FAILURE() << "the data decoded";
    return {};
}

}   // namespace

class GraphicsJpegDecode : public testing::TestWithParam<bool> {};

TEST_P(GraphicsJpegDecode, BlocksComeBackInTheirColours)
{
    std::string data = BlocksJpeg(GetParam());
    // Guards the test itself: without the matching frame marker, both parameter values could
    // exercise the same kind of stream.
    ASSERT_TRUE(HasMarker(data, GetParam() ? 0xC2 : 0xC0)) << "the encoder wrote the wanted frame type";
    TJPEGImage image;
    image.LoadFromBytes(data);
    EXPECT_EQ(image.Width(), 24);
    EXPECT_EQ(image.Height(), 16);
    ASSERT_NE(image.Decoded(), nullptr);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Block i sits in column i % 3 and row i / 3 of 8-pixel blocks; for i = 4 that gives left
        // 8, top 8 and the black block.
        int left = (i % BlocksWide) * BlockSize, top = (i / BlocksWide) * BlockSize;
        // Pixels away from the block edges, where the transform rings least.
        ExpectNear(image.Decoded()->ScanLine(top + 3)[left + 3], Blocks[i]);
        ExpectNear(image.Decoded()->ScanLine(top + 4)[left + 5], Blocks[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(BaselineAndProgressive, GraphicsJpegDecode, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Progressive" : "Baseline";
                         });

TEST(GraphicsJpeg, GreyscaleDecodesToGreyPixels)
{
    // A 16 x 8 greyscale picture whose left half is 40 and right half 220, split at column 8.
    std::vector<uint8_t> samples(16 * 8);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i % 16) < 8 ? 40 : 220;
    TJPEGImage image;
    image.LoadFromBytes(EncodeJpeg(16, 8, 1, JCS_GRAYSCALE, samples, false));
    // One grey sample must expand to three equal channels; x = 2 and x = 13 lie well inside each
    // half, away from the split where the transform blurs.
    ExpectNear(image.Decoded()->ScanLine(4)[2], TBlock{40, 40, 40});
    ExpectNear(image.Decoded()->ScanLine(4)[13], TBlock{220, 220, 220});
}

TEST(GraphicsJpeg, TruncatedDataIsAnError)
{
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        std::string data = BlocksJpeg(progressive);
        // Half the stream cuts into the scan data, and size minus 2 drops only the closing
        // end-of-image marker; both must be reported as a premature end.
        for (size_t keep : {data.size() / 2, data.size() - 2}) {
            std::string message = Message(data.substr(0, keep));
            // rfind from position 0 is a starts-with check: the message must begin with the
            // numbered prefix.
            EXPECT_EQ(message.rfind("JPEG error #", 0), 0u) << message;
            EXPECT_NE(message.find("Premature end of JPEG file"), std::string::npos) << message;
        }
    }
}

TEST(GraphicsJpeg, CorruptDataIsAnError)
{
    const std::string good = BlocksJpeg(false);
    // In a start-of-frame segment the marker is followed by a two-byte length, the precision byte
    // at offset 4, then height and width as two bytes each at offsets 5 to 8; the edits below rely
    // on these offsets.
    size_t frame = good.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    std::string noSize = good;
    noSize.replace(frame + 5, 4, std::string(4, '\0'));   // height and width of the frame
    std::string badPrecision = good;
    badPrecision[frame + 4] = 12;
    std::string noFrame = good;
    noFrame.replace(frame, 2, "\xFF\xFE");   // the frame becomes a comment
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},         {"signature only", "\xFF\xD8\xFF"}, {"not a JPEG", "GIF89a and some more bytes"},
        {"zero size", noSize}, {"12-bit samples", badPrecision},   {"no frame", noFrame},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        std::string message = Message(data);
        EXPECT_EQ(message.rfind("JPEG error #", 0), 0u) << message;
        // The prefix "JPEG error #" is 12 characters, so more than 16 means a number and some text
        // follow it.
        EXPECT_GT(message.size(), 16u) << "a message follows the number";
    }
}

TEST(GraphicsJpeg, HugeImagesAreRefusedBeforeDecoding)
{
    std::string data = BlocksJpeg(false);
    size_t frame = data.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // Only the frame header changes and the scan data still fits 24 x 16, so the error has to come
    // from the size in the header.
    data.replace(frame + 5, 4, "\x4E\x20\x4E\x20");   // 20000 x 20000
    std::string message = Message(data);
    EXPECT_NE(message.find("too large"), std::string::npos) << message;
}

TEST(GraphicsJpeg, FourComponentImagesAreRefused)
{
    std::vector<uint8_t> samples(16 * 8 * 4, 128);
    // The CMYK data encodes fine; the decoder must refuse four components with a message naming
    // CMYK.
    std::string message = Message(EncodeJpeg(16, 8, 4, JCS_CMYK, samples, false));
    EXPECT_NE(message.find("CMYK"), std::string::npos) << message;
}

TEST(GraphicsJpeg, AFailedLoadKeepsThePreviousPicture)
{
    TJPEGImage image;
    image.LoadFromBytes(BlocksJpeg(true));
    std::string data = BlocksJpeg(false);
    // A 40-byte prefix fails to load, and the 24 x 16 size of the earlier progressive load must
    // survive it.
    EXPECT_THROW(image.LoadFromBytes(data.substr(0, 40)), EInvalidGraphic);
    EXPECT_EQ(image.Width(), 24);
    EXPECT_EQ(image.Height(), 16);
}

TEST(GraphicsJpeg, DrawsAndCopiesItsDecodedPixels)
{
    TJPEGImage image;
    image.LoadFromBytes(BlocksJpeg(false));
    auto target = FilledBitmap(30, 20, clWhite);
    // Drawing at (2, 1) offsets the image, so target pixel (6, 5) shows image pixel (4, 4), inside
    // the red block 0.
    target->Canvas()->Draw(2, 1, &image);
    ExpectNear(target->ScanLine(1 + 4)[2 + 4], Blocks[0]);
    // Stretching 24 x 16 into 12 x 8 halves it: target (10, 6) maps to about source (20, 12),
    // block column 2 and block row 1, which is block 5.
    target->Canvas()->StretchDraw(RECT{0, 0, 12, 8}, &image);
    ExpectNear(target->ScanLine(6)[10], Blocks[5]);

    TJPEGImage copy;
    copy.Assign(&image);
    // The copy owns a separate decoded bitmap, yet matches the original pixel for pixel.
    ASSERT_NE(copy.Decoded(), image.Decoded());
    EXPECT_EQ(copy.Width(), 24);
    EXPECT_EQ(copy.Decoded()->ScanLine(12)[20], image.Decoded()->ScanLine(12)[20]);

    TBitmap bitmap;
    bitmap.Assign(&image);
    EXPECT_EQ(bitmap.Width(), 24);
    EXPECT_EQ(bitmap.ScanLine(3)[3], image.Decoded()->ScanLine(3)[3]);
}

TEST(GraphicsJpeg, RegistersForBothExtensions)
{
    // Registering twice must leave lookups working; the lookups below ignore case and a leading
    // dot.
    RegisterJpegFormat();
    RegisterJpegFormat();
    for (const char* extension : {"jpg", "jpeg", "JPG", ".jpeg"}) {
        SCOPED_TRACE(extension);
        const TFileFormat* format = FindFileFormat(extension);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->Description, "JPEG Image File");
        EXPECT_EQ(format->ClassName, "TJPEGImage");
        ASSERT_TRUE(format->Create);
        EXPECT_STREQ(format->Create()->ClassName(), "TJPEGImage");
    }
    // An extension with no registered format gives null.
    EXPECT_EQ(FindFileFormat("tiff"), nullptr);
}
