// SPDX-License-Identifier: MIT
#include "tests/platform/platform_fixture.h"

#include <deque>
#include <functional>

namespace {

using platform::DisplayEvent;
using Kind = DisplayEvent::Kind;

// A headless display that first hands out events the test scripted.
class ScriptedDisplay : public platform::HeadlessDisplay {
public:
    // Scripted events come out one per call, in the order they were pushed. Once the script is
    // empty, the headless display's own events flow again, so simulated pointer input still works.
    bool PollEvent(DisplayEvent& event) override
    {
        if (Script.empty())
            return HeadlessDisplay::PollEvent(event);
        event = Script.front();
        Script.pop_front();
        return true;
    }
    // Filled by tests through Scripted.
    std::deque<DisplayEvent> Script;
};

class DisplayEventMessages : public PlatformTest {
protected:
    void SetUp() override
    {
        // Clears the message loop before a new display is installed, so nothing carries over from
        // an earlier test.
        platform::ResetMessageLoop();
        auto display = std::make_unique<ScriptedDisplay>();
        Scripted = display.get();
        // Both raw pointers are taken before the move; after std::move the unique_ptr is empty.
        Screen = display.get();
        platform::SetDisplay(std::move(display));
        // The window's origin (100, 100) is why the screen point (150, 160) later arrives as (50,
        // 60) in the window.
        Window = RecordingWindow(RECT{100, 100, 300, 300});
    }

    DisplayEvent Event(Kind kind) const
    {
        // The event is aimed at the fixture's window; any other field keeps whatever DisplayEvent
        // default-initializes it to.
        DisplayEvent e;
        e.Type = kind;
        e.Window = Native(Window);
        return e;
    }

    ScriptedDisplay* Scripted = nullptr;
    HWND Window = nullptr;
};

DisplayEvent With(Kind kind, std::function<void(DisplayEvent&)> fill)
{
    // Window is not set here: the table rows get it inside the loop, and the middle-button test
    // sets it from its fill lambda.
    DisplayEvent e;
    e.Type = kind;
    fill(e);
    return e;
}

// Pointer and keys arrive typed, as the display decoded them.
TEST_F(DisplayEventMessages, PointerAndKeysBecomeTypedInput)
{
    using Mouse = platform::MouseInput::Action;
    using Key = platform::KeyInput::Action;
    struct Row {
        const char* Name;
        DisplayEvent Event;
        platform::Input Expected;
    };
    // Builds the expected MouseInput in field order: action, button, double flag, window point,
    // screen point, wheel steps, modifiers.
    auto mouse = [](Mouse what, int button, bool doubled, POINT at, POINT screen, int steps, uint32_t modifiers) {
        return platform::Input{platform::MouseInput{what, button, doubled, at, screen, steps, modifiers}};
    };
    auto key = [](Key what, WORD vk, uint32_t modifiers) {
        // The Char field is 0; the key comparison below does not look at it.
        return platform::Input{platform::KeyInput{what, vk, 0, modifiers}};
    };
    // Button and modifier flags mixed in one value; the move must pass them through unchanged.
    const uint32_t held = MK_LBUTTON | MK_SHIFT | platform::ModAlt;
    const Row rows[] = {
        {"move with buttons and keys held",
         With(Kind::MouseMove,
              [&](auto& e) {
                  e.X = 5;
                  e.Y = -3;
                  e.ScreenX = 105;
                  e.ScreenY = 97;
                  e.Modifiers = held;
              }),
         mouse(Mouse::Move, 0, false, {5, -3}, {105, 97}, 0, held)},
        {"left press", With(Kind::MouseDown, [](auto& e) { e.Button = 1; }),
         mouse(Mouse::Press, 1, false, {}, {}, 0, 0)},
        {"second press of a double click",
         With(Kind::MouseDown,
              [](auto& e) {
                  e.Button = 1;
                  // Only a left press with exactly two clicks is marked Double. The next rows
                  // expect plain presses for three clicks and for a right double click.
                  e.Clicks = 2;
              }),
         mouse(Mouse::Press, 1, true, {}, {}, 0, 0)},
        {"third press starts over",
         With(Kind::MouseDown,
              [](auto& e) {
                  e.Button = 1;
                  e.Clicks = 3;
              }),
         mouse(Mouse::Press, 1, false, {}, {}, 0, 0)},
        {"right double press stays a press",
         With(Kind::MouseDown,
              [](auto& e) {
                  e.Button = 3;
                  e.Clicks = 2;
              }),
         mouse(Mouse::Press, 3, false, {}, {}, 0, 0)},
        {"right release",
         With(Kind::MouseUp,
              [](auto& e) {
                  e.Button = 3;
                  e.Modifiers = MK_CONTROL;
              }),
         mouse(Mouse::Release, 3, false, {}, {}, 0, MK_CONTROL)},
        {"wheel towards the user",
         With(Kind::MouseWheel,
              [](auto& e) {
                  // A delta of -1 becomes one wheel step of -1, and the screen point stays zero.
                  e.Delta = -1;
                  e.X = 200;
                  e.Y = 100;
              }),
         mouse(Mouse::Wheel, 0, false, {200, 100}, {}, -1, 0)},
        {"leave", With(Kind::MouseLeave, [](auto&) {}), mouse(Mouse::Leave, 0, false, {}, {}, 0, 0)},
        {"key", With(Kind::KeyDown, [](auto& e) { e.Key = 'A'; }), key(Key::Down, 'A', 0)},
        {"key with Alt",
         With(Kind::KeyDown,
              [](auto& e) {
                  e.Key = 'A';
                  e.Modifiers = platform::ModAlt;
              }),
         key(Key::Down, 'A', platform::ModAlt)},
        {"key release", With(Kind::KeyUp, [](auto& e) { e.Key = VK_RETURN; }), key(Key::Up, VK_RETURN, 0)},
    };
    // Each row is scripted and pumped on its own, so exactly one message must come out per row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        DisplayEvent e = row.Event;
        e.Window = Native(Window);
        Scripted->Script.push_back(e);
        std::vector<MSG> taken = Pump();
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].hwnd, Window);
        EXPECT_EQ(taken[0].message, WM_INPUT);
        // Matching the variant index first makes the std::get calls below valid for both kinds.
        ASSERT_EQ(taken[0].input.index(), row.Expected.index());
        if (const auto* got = std::get_if<platform::MouseInput>(&taken[0].input)) {
            const auto& want = std::get<platform::MouseInput>(row.Expected);
            EXPECT_EQ(got->What, want.What);
            EXPECT_EQ(got->Button, want.Button);
            EXPECT_EQ(got->Double, want.Double);
            EXPECT_EQ((std::vector<int>{got->At.x, got->At.y, got->Screen.x, got->Screen.y}),
                      (std::vector<int>{want.At.x, want.At.y, want.Screen.x, want.Screen.y}));
            EXPECT_EQ(got->WheelSteps, want.WheelSteps);
            EXPECT_EQ(got->Modifiers, want.Modifiers);
        } else {
            // Key rows compare the action, key and modifiers only.
            const auto& have = std::get<platform::KeyInput>(taken[0].input);
            const auto& want = std::get<platform::KeyInput>(row.Expected);
            EXPECT_EQ(have.What, want.What);
            EXPECT_EQ(have.Key, want.Key);
            EXPECT_EQ(have.Modifiers, want.Modifiers);
        }
    }
    // Only the window's input procedure sees the input.
    for (const Received& r : Log)
        EXPECT_EQ(r.Message, WM_INPUT);
}

TEST_F(DisplayEventMessages, WindowEventsBecomeTheirMessages)
{
    struct Row {
        const char* Name;
        DisplayEvent Event;
        UINT Message;
        WPARAM WParam;
        LPARAM LParam;
    };
    // MAKELPARAM packs X or width into the low word and Y or height into the high word.
    const Row rows[] = {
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
    e.Modifiers = MK_SHIFT;
    Scripted->Script.push_back(e);
    Pump();
    std::vector<int> chars;
    for (const Received& r : InputsOf(Window, {"char"})) {
        const auto& typed = std::get<platform::KeyInput>(r.Input);
        // The cast to unsigned char lets bytes above 0x7F compare as 128 to 255 rather than as
        // negative values.
        chars.push_back(static_cast<unsigned char>(typed.Char));
        EXPECT_EQ(typed.Modifiers, MK_SHIFT);
    }
    // The euro sign and the e acute each become one byte, while the CJK character yields no char
    // input.
    EXPECT_EQ(chars, (std::vector<int>{'a', 0x80, 0xE9, 'b'}));
}

TEST_F(DisplayEventMessages, QuitEndsTheLoopAndUnknownWindowsAreIgnored)
{
    DisplayEvent stray = Event(Kind::MouseMove);
    // No window has this id, so the move is dropped without any message.
    stray.Window = 999;
    Scripted->Script.push_back(stray);
    Scripted->Script.push_back(With(Kind::Quit, [](auto&) {}));
    std::vector<MSG> taken = Pump();
    // Only the quit comes through; it has no window.
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_QUIT);
    EXPECT_EQ(taken[0].hwnd, nullptr);
}

TEST_F(DisplayEventMessages, TheMiddleButtonIsPassedOnForTheWindowToIgnore)
{
    Scripted->Script.push_back(With(Kind::MouseDown, [&](auto& e) {
        e.Button = 2;
        // Two clicks on the middle button are not checked for a double flag; only the button
        // number must arrive.
        e.Clicks = 2;
        e.Window = Native(Window);
    }));
    Pump();
    std::vector<Received> presses = InputsOf(Window, {"down"});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(std::get<platform::MouseInput>(presses[0].Input).Button, 2);
}

TEST_F(DisplayEventMessages, InputJoinsPostedMessagesInArrivalOrder)
{
    HWND other = MessageWindow();
    PostMessage(other, WM_USER, 0, 0);
    Scripted->Script.push_back(Event(Kind::CloseRequest));
    InvalidateWindow(Window);
    std::vector<MSG> taken = Pump();
    // The posted message comes first and the close request next, in the order they arrived. The
    // paint, though marked before the pump, comes last.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].message, WM_USER);
    EXPECT_EQ(taken[1].message, WM_CLOSE);
    EXPECT_EQ(taken[2].message, WM_PAINT);
}

TEST_F(DisplayEventMessages, InputCarriesItsPointInTheWindowAndOnTheScreenAndTheTime)
{
    ShowNativeWindow(Window, true);
    // With the 1000 expected at 723 after a 100 ms advance, the 1234 below implies the clock
    // starts at 1000.
    Screen->AdvanceClock(234);
    Screen->MoveMouse(150, 160);
    std::vector<MSG> taken = Pump();
    ASSERT_FALSE(taken.empty());
    // Showing the window may queue other messages first, so the move is taken as the last message.
    const MSG& move = taken.back();
    ASSERT_EQ(move.message, WM_INPUT);
    const auto& input = std::get<platform::MouseInput>(move.input);
    EXPECT_EQ((std::vector<int>{input.At.x, input.At.y, input.Screen.x, input.Screen.y}),
              (std::vector<int>{50, 60, 150, 160}));
    EXPECT_EQ(move.time, 1234u);
}

}   // namespace
