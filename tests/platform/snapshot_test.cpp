// SPDX-License-Identifier: MIT
#include "tests/platform/platform_fixture.h"
#include "platform/headless/PngFile.h"

#include <filesystem>

namespace {

using Snapshot = PlatformTest;

constexpr uint32_t Teal = 0x008080;

// The count is computed in size_t so that the width times height product is not formed in int.
std::vector<uint32_t> Solid(int width, int height, uint32_t colour)
{
    return std::vector<uint32_t>(static_cast<size_t>(width) * height, colour);
}

TEST_F(Snapshot, PresentKeepsACopyOfThePicture)
{
    HWND a = ShownWindow(RECT{0, 0, 4, 3});
    // A picture with a wider stride: only 4 of every 6 pixels belong to the window.
    std::vector<uint32_t> picture(6 * 3, 0xFF0000);
    // Index 6 + 1 is row 1, column 1 of the stride-6 picture; the kept copy has rows 4 wide, so
    // the same pixel is at 4 + 1.
    picture[6 + 1] = 0x00FF00;
    PresentNativeWindow(a, picture.data(), 4, 3, 6);
    // Overwriting the source after presenting shows the display kept its own pixels rather than
    // pointing at the caller's buffer.
    picture.assign(picture.size(), 0);
    const auto& kept = Screen->Pixels(Native(a));
    ASSERT_EQ(kept.size(), 12u);
    EXPECT_EQ(Screen->PixelsWidth(Native(a)), 4);
    EXPECT_EQ(Screen->PixelsHeight(Native(a)), 3);
    EXPECT_EQ(kept[0], 0xFF0000u);
    EXPECT_EQ(kept[4 + 1], 0x00FF00u);
    // An id with no presented picture yields an empty pixel list.
    EXPECT_TRUE(Screen->Pixels(12345).empty());
}

TEST_F(Snapshot, ScreenShowsVisibleWindowsInStackingOrderOverTheDesktop)
{
    Screen->SetScreenSize(40, 30);
    NativeWindowStyle onTop;
    onTop.TopMost = true;
    HWND low = ShownWindow(RECT{0, 0, 20, 20});
    // The two windows overlap on the square from (10, 10) to (20, 20).
    HWND top = ShownWindow(RECT{10, 10, 30, 30}, onTop);
    // Never shown, so its full-screen picture must not appear in the composed screen.
    HWND hidden = CreateTopLevelWindow(Recorder(), {}, RECT{0, 0, 40, 30});
    PresentNativeWindow(top, Solid(20, 20, 0x0000FF).data(), 20, 20, 20);
    PresentNativeWindow(low, Solid(20, 20, 0xFF0000).data(), 20, 20, 20);
    PresentNativeWindow(hidden, Solid(40, 30, 0x00FF00).data(), 40, 30, 40);
    RaiseNativeWindow(low);   // still below the stay-on-top window

    std::vector<uint32_t> screen = Screen->ComposeScreen();
    ASSERT_EQ(screen.size(), 40u * 30u);
    // The mask drops the top byte, so only the low 24 bits are compared.
    auto at = [&](int x, int y) { return screen[static_cast<size_t>(y) * 40 + x] & 0xFFFFFF; };
    // (5, 5) lies only in low, (15, 15) in the overlap where top wins, and (35, 5) and (5, 25) in
    // no window, which show the desktop colour Teal.
    EXPECT_EQ(at(5, 5), 0xFF0000u);
    EXPECT_EQ(at(15, 15), 0x0000FFu);
    EXPECT_EQ(at(35, 5), Teal);
    EXPECT_EQ(at(5, 25), Teal);
}

TEST_F(Snapshot, PngFilesReadBackPixelForPixel)
{
    Screen->SetScreenSize(64, 48);
    HWND a = ShownWindow(RECT{8, 8, 24, 20});
    std::vector<uint32_t> picture(16 * 12);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<uint32_t>(i * 0x010203) & 0xFFFFFF;
    PresentNativeWindow(a, picture.data(), 16, 12, 16);

    auto dir = std::filesystem::path(testing::TempDir());
    std::string windowPath = (dir / "platform_window.png").string();
    std::string screenPath = (dir / "platform_screen.png").string();
    ASSERT_TRUE(Screen->SaveWindowPng(Native(a), windowPath));
    ASSERT_TRUE(Screen->SaveScreenPng(screenPath));

    std::vector<uint32_t> read;
    int width = 0, height = 0;
    ASSERT_TRUE(platform::ReadPng(windowPath, read, width, height));
    ASSERT_EQ(width, 16);
    ASSERT_EQ(height, 12);
    for (size_t i = 0; i < picture.size(); ++i)
        ASSERT_EQ(read[i] & 0xFFFFFF, picture[i]) << "pixel " << i;

    ASSERT_TRUE(platform::ReadPng(screenPath, read, width, height));
    ASSERT_EQ(width, 64);
    ASSERT_EQ(height, 48);
    EXPECT_EQ(read[0] & 0xFFFFFF, Teal);
    // The window starts at (8, 8), so screen (10, 9) is window pixel (2, 1), which is index 1 * 16
    // + 2.
    EXPECT_EQ(read[9 * 64 + 10] & 0xFFFFFF, picture[1 * 16 + 2]);
    std::filesystem::remove(windowPath);
    std::filesystem::remove(screenPath);
}

TEST_F(Snapshot, NothingToSaveIsAFailure)
{
    HWND a = ShownWindow(RECT{0, 0, 10, 10});
    std::string path = (std::filesystem::path(testing::TempDir()) / "platform_never.png").string();
    // A window that was shown but never presented has no picture: saving fails, no file is
    // created, and reading that path fails.
    EXPECT_FALSE(Screen->SaveWindowPng(Native(a), path));
    EXPECT_FALSE(std::filesystem::exists(path));
    std::vector<uint32_t> read;
    int width = 0, height = 0;
    EXPECT_FALSE(platform::ReadPng(path, read, width, height));
}

}   // namespace
