// SPDX-License-Identifier: MIT
#include "tests/platform/platform_fixture.h"
#include "platform/CodePage1252.h"

namespace {

using SystemCalls = PlatformTest;

TEST_F(SystemCalls, ScreenAndWorkAreaComeFromTheDisplay)
{
    // The headless display starts at 1024 by 768, and until it is set, the work area reaches the
    // screen's right and bottom edges.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    RECT work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.right, 1024);
    EXPECT_EQ(work.bottom, 768);

    Screen->SetScreenSize(800, 600);
    // The work area is set separately from the screen size, here 30 rows shorter than the screen.
    Screen->SetWorkArea(RECT{0, 0, 800, 570});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.bottom, 570);
    // A null output pointer is refused with false.
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
}

TEST_F(SystemCalls, MessageBoxAsksTheInstalledHandler)
{
    // With no handler installed, MessageBox answers IDCANCEL.
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_YESNO), IDCANCEL);
    std::string seen;
    SetMessageBoxHandler([&](HWND, const std::string& text, const std::string& caption, UINT type) {
        seen = caption + ": " + text;
        // MB_TYPEMASK keeps only the button set, so icon flags such as MB_ICONQUESTION do not
        // change the answer.
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    EXPECT_EQ(MessageBox(nullptr, "Overwrite?", "Setup", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(seen, "Setup: Overwrite?");
    // Installing nullptr removes the handler and brings back the IDCANCEL answer.
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_OK), IDCANCEL);
}

TEST_F(SystemCalls, ClipboardSpeaksTheCodePageToProgramsAndUtf8ToTheDisplay)
{
    // Programs give and get code-page bytes, while the display holds the UTF-8 form of the same
    // text.
    SetClipboardText("caf\xE9 \x80");
    EXPECT_EQ(Screen->ClipboardText(), "caf\xC3\xA9 \xE2\x82\xAC");
    // Reading back converts the display's UTF-8 to the code page; the result is shorter because a
    // character with no code-page byte is left out.
    Screen->SetClipboardText("\xC3\xBC\xE4\xB8\xAD!");
    EXPECT_EQ(GetClipboardText(), "\xFC!");
}

TEST(CodePage1252, ConvertsToAndFromUtf8)
{
    // Every byte 0x80..0x9F, the block where the code page differs from Latin-1.
    std::string high;
    // These are the 32 bytes 0x80 through 0x9F, in order, to be compared with highUtf8 one
    // character after another.
    for (int b = 0x80; b <= 0x9F; ++b)
        high += static_cast<char>(b);
    const std::string highUtf8 = "\xE2\x82\xAC"
                                 "\xC2\x81"
                                 "\xE2\x80\x9A"
                                 "\xC6\x92"
                                 "\xE2\x80\x9E"
                                 "\xE2\x80\xA6"
                                 "\xE2\x80\xA0"
                                 "\xE2\x80\xA1"
                                 "\xCB\x86"
                                 "\xE2\x80\xB0"
                                 "\xC5\xA0"
                                 "\xE2\x80\xB9"
                                 "\xC5\x92"
                                 "\xC2\x8D"
                                 "\xC5\xBD"
                                 "\xC2\x8F"
                                 "\xC2\x90"
                                 "\xE2\x80\x98"
                                 "\xE2\x80\x99"
                                 "\xE2\x80\x9C"
                                 "\xE2\x80\x9D"
                                 "\xE2\x80\xA2"
                                 "\xE2\x80\x93"
                                 "\xE2\x80\x94"
                                 "\xCB\x9C"
                                 "\xE2\x84\xA2"
                                 "\xC5\xA1"
                                 "\xE2\x80\xBA"
                                 "\xC5\x93"
                                 "\xC2\x9D"
                                 "\xC5\xBE"
                                 "\xC5\xB8";
    struct Case {
        const char* Name;
        std::string Utf8;
        std::string Bytes;
        bool RoundTrip;   // the bytes convert back to the same UTF-8
    };
    // Only the first two cases round-trip. In the others, each character without a byte and each
    // piece of invalid UTF-8 vanishes with no replacement, and the valid letters around it
    // survive.
    const Case cases[] = {
        {"ASCII and Latin-1", "caf\xC3\xA9 \xC3\xBF", "caf\xE9 \xFF", true},
        {"the 0x80..0x9F block", highUtf8, high, true},
        {"characters without a byte are left out",
         "a\xE4\xB8\xAD"
         "b\xC4\x80"
         "c\xF0\x9F\x98\x80",
         "abc", false},
        {"a lone continuation byte",
         "\x80"
         "a",
         "a", false},
        {"a truncated sequence",
         "a\xC3"
         "b\xE2\x82",
         "ab", false},
        {"an overlong form",
         "\xC0\xAF"
         "a\xE0\x80\xAF",
         "a", false},
        {"an encoded surrogate", "a\xED\xA0\x80", "a", false},
        {"past the last code point",
         "\xF4\x90\x80\x80"
         "a\xF8\x88\x80\x80\x80",
         "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(platform::Utf8ToCodePage1252(c.Utf8), c.Bytes);
        if (c.RoundTrip) {
            EXPECT_EQ(platform::CodePage1252ToUtf8(c.Bytes), c.Utf8);
        }
    }
    std::string every;
    // Every byte from 1 to 255 must survive a trip to UTF-8 and back unchanged.
    for (int b = 1; b < 256; ++b)
        every += static_cast<char>(b);
    EXPECT_EQ(platform::Utf8ToCodePage1252(platform::CodePage1252ToUtf8(every)), every);
    EXPECT_EQ(platform::UnicodeToCodePage1252(0x20AC), 0x80);
    // -1 marks a code point that has no byte in the code page.
    EXPECT_EQ(platform::UnicodeToCodePage1252(0x0100), -1);
    EXPECT_EQ(platform::CodePage1252ToUnicode(0x99), 0x2122u);
}

TEST(NoDisplay, MessageWindowsAndTimersStillWork)
{
    // As a plain TEST without the fixture, this test resets the loop and removes the display
    // itself, and resets again at the end.
    platform::ResetMessageLoop();
    platform::SetDisplay(nullptr);
    int got = 0;
    HWND a = CreateMessageWindow(
        [&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT { return got = static_cast<int>(msg); });
    // Without a display, top-level windows cannot be created, while message windows and timers
    // still work.
    EXPECT_EQ(CreateTopLevelWindow(DefWindowProc, {}, RECT{}), nullptr);
    // SendMessage returns the window procedure's result, which here is the message number itself.
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), WM_USER);
    EXPECT_NE(SetTimer(a, 1, 10), 0u);
    POINT p;
    // With no display there is no cursor position and the screen width reads as 0.
    EXPECT_FALSE(GetCursorPos(&p));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    platform::ResetMessageLoop();
}

}   // namespace
