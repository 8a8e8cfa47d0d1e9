#include "tests/platform/platform_fixture.h"

#include <deque>
#include <functional>

namespace {

using platform::DisplayEvent;
using Kind = DisplayEvent::Kind;

// A headless display that first hands out events the test scripted.
class ScriptedDisplay : public platform::HeadlessDisplay {
public:
    bool PollEvent(DisplayEvent& event) override
    {
        if (Script.empty())
            return HeadlessDisplay::PollEvent(event);
        event = Script.front();
        Script.pop_front();
        return true;
    }
    std::deque<DisplayEvent> Script;
};

class DisplayEventMessages : public PlatformTest {
protected:
    void SetUp() override
    {
        platform::ResetMessageLoop();
        auto display = std::make_unique<ScriptedDisplay>();
        Scripted = display.get();
        Screen = display.get();
        platform::SetDisplay(std::move(display));
        Window = CreateTopLevelWindow(Recorder(), {}, RECT{100, 100, 300, 300});
    }

    DisplayEvent Event(Kind kind) const
    {
        DisplayEvent e;
        e.Type = kind;
        e.Window = Native(Window);
        return e;
    }

    ScriptedDisplay* Scripted = nullptr;
    HWND Window = nullptr;
};

struct Row {
    const char* Name;
    DisplayEvent Event;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
};

DisplayEvent With(Kind kind, std::function<void(DisplayEvent&)> fill)
{
    DisplayEvent e;
    e.Type = kind;
    fill(e);
    return e;
}

TEST_F(DisplayEventMessages, EachEventBecomesItsMessage)
{
    const WPARAM wheelDown = static_cast<WPARAM>(0xFF88) << 16;   // -120
    const Row rows[] = {
        {"move keeps buttons and keys, not Alt",
         With(Kind::MouseMove,
              [](auto& e) {
                  e.X = 5;
                  e.Y = -3;
                  e.Modifiers = MK_LBUTTON | MK_SHIFT | platform::ModAlt;
              }),
         WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, -3)},
        {"left press",
         With(Kind::MouseDown,
              [](auto& e) {
                  e.Button = 1;
                  e.X = 1;
                  e.Y = 2;
              }),
         WM_LBUTTONDOWN, 0, MAKELPARAM(1, 2)},
        {"second press of a double click",
         With(Kind::MouseDown,
              [](auto& e) {
                  e.Button = 1;
                  e.Clicks = 2;
              }),
         WM_LBUTTONDBLCLK, 0, 0},
        {"third press starts over",
         With(Kind::MouseDown,
              [](auto& e) {
                  e.Button = 1;
                  e.Clicks = 3;
              }),
         WM_LBUTTONDOWN, 0, 0},
        {"left release", With(Kind::MouseUp, [](auto& e) { e.Button = 1; }), WM_LBUTTONUP, 0, 0},
        {"right double press stays a press",
         With(Kind::MouseDown,
              [](auto& e) {
                  e.Button = 3;
                  e.Clicks = 2;
              }),
         WM_RBUTTONDOWN, 0, 0},
        {"right release",
         With(Kind::MouseUp,
              [](auto& e) {
                  e.Button = 3;
                  e.Modifiers = MK_CONTROL;
              }),
         WM_RBUTTONUP, MK_CONTROL, 0},
        {"wheel towards the user, screen point",
         With(Kind::MouseWheel,
              [](auto& e) {
                  e.Delta = -1;
                  e.ScreenX = 300;
                  e.ScreenY = 200;
                  e.Modifiers = MK_CONTROL;
              }),
         WM_MOUSEWHEEL, wheelDown | MK_CONTROL, MAKELPARAM(300, 200)},
        {"leave", With(Kind::MouseLeave, [](auto&) {}), WM_MOUSELEAVE, 0, 0},
        {"key", With(Kind::KeyDown, [](auto& e) { e.Key = 'A'; }), WM_KEYDOWN, 'A', 1},
        {"key with Alt",
         With(Kind::KeyDown,
              [](auto& e) {
                  e.Key = 'A';
                  e.Modifiers = platform::ModAlt;
              }),
         WM_SYSKEYDOWN, 'A', 1},
        {"Alt itself", With(Kind::KeyUp, [](auto& e) { e.Key = VK_MENU; }), WM_SYSKEYUP, VK_MENU,
         static_cast<LPARAM>(0xC0000001u)},
        {"F10", With(Kind::KeyDown, [](auto& e) { e.Key = VK_F10; }), WM_SYSKEYDOWN, VK_F10, 1},
        {"key release", With(Kind::KeyUp, [](auto& e) { e.Key = VK_RETURN; }), WM_KEYUP, VK_RETURN,
         static_cast<LPARAM>(0xC0000001u)},
        {"activated", With(Kind::Activated, [](auto&) {}), WM_ACTIVATE, WA_ACTIVE, 0},
        {"deactivated", With(Kind::Deactivated, [](auto&) {}), WM_ACTIVATE, WA_INACTIVE, 0},
        {"close box", With(Kind::CloseRequest, [](auto&) {}), WM_CLOSE, 0, 0},
        {"moved",
         With(Kind::Moved,
              [](auto& e) {
                  e.X = -20;
                  e.Y = 30;
              }),
         WM_MOVE, 0, MAKELPARAM(-20, 30)},
        {"resized",
         With(Kind::Resized,
              [](auto& e) {
                  e.Width = 640;
                  e.Height = 480;
              }),
         WM_SIZE, 0, MAKELPARAM(640, 480)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        DisplayEvent e = row.Event;
        e.Window = Native(Window);
        Scripted->Script.push_back(e);
        std::vector<MSG> taken = Pump();
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].hwnd, Window);
        EXPECT_EQ(taken[0].message, row.Message);
        EXPECT_EQ(taken[0].wParam, row.WParam);
        EXPECT_EQ(taken[0].lParam, row.LParam);
    }
}

TEST_F(DisplayEventMessages, TextBecomesOneCharPerCodePageCharacter)
{
    DisplayEvent e = Event(Kind::Text);
    e.Text = "a\xE2\x82\xAC\xC3\xA9\xE4\xB8\xAD"
             "b";   // a, euro sign, e acute, a CJK character, b
    Scripted->Script.push_back(e);
    Pump();
    std::vector<WPARAM> chars;
    for (const Received& r : Of(Window, {WM_CHAR}))
        chars.push_back(r.WParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 0x80, 0xE9, 'b'}));
}

TEST_F(DisplayEventMessages, QuitEndsTheLoopAndUnknownWindowsAreIgnored)
{
    DisplayEvent stray = Event(Kind::MouseMove);
    stray.Window = 999;
    Scripted->Script.push_back(stray);
    Scripted->Script.push_back(With(Kind::Quit, [](auto&) {}));
    std::vector<MSG> taken = Pump();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_QUIT);
    EXPECT_EQ(taken[0].hwnd, nullptr);
}

TEST_F(DisplayEventMessages, MiddleButtonHasNoMessage)
{
    Scripted->Script.push_back(With(Kind::MouseDown, [&](auto& e) {
        e.Button = 2;
        e.Window = Native(Window);
    }));
    EXPECT_TRUE(Pump().empty());
}

TEST_F(DisplayEventMessages, InputJoinsPostedMessagesInArrivalOrder)
{
    HWND other = MessageWindow();
    PostMessage(other, WM_USER, 0, 0);
    Scripted->Script.push_back(Event(Kind::CloseRequest));
    InvalidateWindow(Window);
    std::vector<MSG> taken = Pump();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].message, WM_USER);
    EXPECT_EQ(taken[1].message, WM_CLOSE);
    EXPECT_EQ(taken[2].message, WM_PAINT);
}

TEST_F(DisplayEventMessages, MessagesCarryCursorAndTime)
{
    ShowNativeWindow(Window, true);
    Screen->AdvanceClock(234);
    Screen->MoveMouse(150, 160);
    std::vector<MSG> taken = Pump();
    ASSERT_FALSE(taken.empty());
    const MSG& move = taken.back();
    EXPECT_EQ(move.message, WM_MOUSEMOVE);
    EXPECT_EQ(move.lParam, MAKELPARAM(50, 60));
    EXPECT_EQ(move.pt.x, 150);
    EXPECT_EQ(move.pt.y, 160);
    EXPECT_EQ(move.time, 1234u);
}

}   // namespace
