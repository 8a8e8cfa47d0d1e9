#include "tests/platform/platform_fixture.h"
#include "platform/CodePage1252.h"

namespace {

using SystemCalls = PlatformTest;

TEST_F(SystemCalls, ScreenAndWorkAreaComeFromTheDisplay)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    RECT work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.right, 1024);
    EXPECT_EQ(work.bottom, 768);

    Screen->SetScreenSize(800, 600);
    Screen->SetWorkArea(RECT{0, 0, 800, 570});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.bottom, 570);
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
}

TEST_F(SystemCalls, MessageBoxAsksTheInstalledHandler)
{
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_YESNO), IDCANCEL);
    std::string seen;
    SetMessageBoxHandler([&](HWND, const std::string& text, const std::string& caption, UINT type) {
        seen = caption + ": " + text;
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    EXPECT_EQ(MessageBox(nullptr, "Overwrite?", "Setup", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(seen, "Setup: Overwrite?");
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_OK), IDCANCEL);
}

TEST_F(SystemCalls, ClipboardSpeaksTheCodePageToProgramsAndUtf8ToTheDisplay)
{
    SetClipboardText("caf\xE9 \x80");
    EXPECT_EQ(Screen->ClipboardText(), "caf\xC3\xA9 \xE2\x82\xAC");
    Screen->SetClipboardText("\xC3\xBC\xE4\xB8\xAD!");
    EXPECT_EQ(GetClipboardText(), "\xFC!");
}

TEST(CodePage1252, ConvertsBothWays)
{
    struct Case {
        char32_t Unicode;
        int Byte;
    };
    const Case cases[] = {{U'A', 'A'}, {0x20AC, 0x80}, {0x2019, 0x92}, {0x0178, 0x9F}, {0xE9, 0xE9}, {0xFF, 0xFF},
                          {0x4E2D, -1}, {0x0100, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::UnicodeToCodePage1252(c.Unicode), c.Byte) << std::hex << static_cast<uint32_t>(c.Unicode);
        if (c.Byte >= 0) {
            EXPECT_EQ(platform::CodePage1252ToUnicode(static_cast<unsigned char>(c.Byte)), c.Unicode);
        }
    }
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(platform::Utf8ToCodePage1252(platform::CodePage1252ToUtf8(all)), all);
}

TEST(CodePage1252, MalformedUtf8IsSkipped)
{
    // A lone continuation byte, a truncated sequence, an overlong form, then good text.
    EXPECT_EQ(platform::Utf8ToCodePage1252("\x80" "a\xC3" "b\xC0\xAF" "c"), "abc");
}

TEST(NoDisplay, MessageWindowsAndTimersStillWork)
{
    platform::ResetMessageLoop();
    platform::SetDisplay(nullptr);
    int got = 0;
    HWND a = CreateMessageWindow([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT { return got = static_cast<int>(msg); });
    EXPECT_EQ(CreateTopLevelWindow(DefWindowProc, {}, RECT{}), nullptr);
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), WM_USER);
    EXPECT_NE(SetTimer(a, 1, 10), 0u);
    POINT p;
    EXPECT_FALSE(GetCursorPos(&p));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    platform::ResetMessageLoop();
}

}  // namespace
