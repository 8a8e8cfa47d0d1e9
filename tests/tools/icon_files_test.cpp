// SPDX-License-Identifier: MIT
// The committed program icons: one 32 x 32 image of sixteen colours each,
// with its mask, as the icon generator writes them.
#include "tests/tools/tools_fixture.h"

#include <gtest/gtest.h>

namespace {

const char* const IconFiles[] = {"settings/settings.ico", "relvane/relvane.ico"};

TEST(IconFiles, HoldOne32By32SixteenColourImageWithMask)
{
    const unsigned classic[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                  0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (const char* name : IconFiles) {
        SCOPED_TRACE(name);
        std::string ico = ReadBytes(SourceFile(name));
        // Offsets follow the ICO layout: 22 bytes of header and one directory entry, a 40-byte
        // bitmap header, 16 four-byte palette entries, 32 rows of 16 bytes at four bits a pixel,
        // then 32 mask rows of 4 bytes; 22 + 40 + 64 + 512 + 128 = 766 bytes in all.
        const size_t image = 22, palette = image + 40, colors = palette + 16 * 4, mask = colors + 32 * 16;
        ASSERT_EQ(ico.size(), mask + 32 * 4);
        EXPECT_EQ(Le16(ico, 0), 0u);
        EXPECT_EQ(Le16(ico, 2), 1u);   // icon
        EXPECT_EQ(Le16(ico, 4), 1u);   // one image
        EXPECT_EQ(static_cast<unsigned char>(ico[6]), 32);
        EXPECT_EQ(static_cast<unsigned char>(ico[7]), 32);
        EXPECT_EQ(static_cast<unsigned char>(ico[8]), 16);
        EXPECT_EQ(Le16(ico, 12), 4u);
        // The directory gives the image's size as everything after the 22-byte header and its
        // offset as 22.
        EXPECT_EQ(Le32(ico, 14), ico.size() - image);
        EXPECT_EQ(Le32(ico, 18), image);

        EXPECT_EQ(Le32(ico, image), 40u);
        EXPECT_EQ(Le32(ico, image + 4), 32u);
        // The height is doubled because colour rows and mask rows are stacked.
        EXPECT_EQ(Le32(ico, image + 8), 64u);   // colour rows and mask rows
        EXPECT_EQ(Le16(ico, image + 12), 1u);
        EXPECT_EQ(Le16(ico, image + 14), 4u);
        // Zero means uncompressed.
        EXPECT_EQ(Le32(ico, image + 16), 0u);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(Le32(ico, palette + 4 * i), classic[i]) << "palette entry " << i;

        int transparent = 0;
        // Each set mask bit marks a transparent pixel; the count must be at least one and under
        // half of the 1024 pixels.
        for (size_t i = mask; i < ico.size(); ++i)
            for (int bit = 0; bit < 8; ++bit)
                transparent += static_cast<unsigned char>(ico[i]) >> bit & 1;
        EXPECT_GT(transparent, 0);
        EXPECT_LT(transparent, 32 * 32 / 2);
    }
    // The two icons must differ, so one file cannot stand for both.
    EXPECT_NE(ReadBytes(SourceFile(IconFiles[0])), ReadBytes(SourceFile(IconFiles[1])));
}

TEST(IconFiles, GeneratorWritesTheCommittedFiles)
{
    std::filesystem::path tool = Tool("makeicons");
    auto dir = std::filesystem::temp_directory_path();
    std::filesystem::path settings = dir / "makeicons_test_settings.ico", panel = dir / "makeicons_test_panel.ico";
    std::string command = tool.string() + " " + settings.string() + " " + panel.string();
    // The generator writes both files from one command; each must match its committed file byte
    // for byte.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(ReadBytes(settings) == ReadBytes(SourceFile(IconFiles[0])));
    EXPECT_TRUE(ReadBytes(panel) == ReadBytes(SourceFile(IconFiles[1])));
    // The temporary files are removed only after both comparisons.
    std::filesystem::remove(settings);
    std::filesystem::remove(panel);
}

}   // namespace
