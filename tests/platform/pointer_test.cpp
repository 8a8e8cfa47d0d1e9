// SPDX-License-Identifier: MIT
#include "tests/platform/platform_fixture.h"

namespace {

using Pointer = PlatformTest;

// Two windows side by side; nothing is under (700, 500).
class TwoWindows : public PlatformTest {
protected:
    // Both windows are shown before the log is cleared, so B, shown last, is the active window in
    // every test of this fixture.
    void SetUp() override
    {
        PlatformTest::SetUp();
        // A covers x 100 to 300 and y 100 to 250, and B covers x 400 to 600 at the same height.
        // Input points are relative to the window's top-left corner, so the screen point (150,
        // 150) arrives in A as (50, 50).
        A = ShownWindow(RECT{100, 100, 300, 250});
        B = ShownWindow(RECT{400, 100, 600, 250});
        // Pumping and then clearing drops the messages from creating and showing the windows, so
        // each test's Log holds only what its own actions cause.
        Pump();
        Log.clear();
    }

    // The pointer input since the last call, as "window:kind(x,y)" lines.
    std::vector<std::string> PointerTrail()
    {
        // Pumping first delivers input the display has queued to the windows' input procedures
        // before the log is read.
        Pump();
        std::vector<std::string> trail;
        for (const Received& r : Log) {
            const auto* mouse = std::get_if<platform::MouseInput>(&r.Input);
            // Keyboard input and ordinary window messages are skipped; only mouse input becomes a
            // line.
            if (r.Message != WM_INPUT || !mouse)
                continue;
            // Any window other than A or B is written as "?".
            std::string name = r.Window == A ? "A" : r.Window == B ? "B" : "?";
            name += ":" + KindOf(r.Input);
            // A leave carries no point, so only its kind is written.
            if (mouse->What != platform::MouseInput::Action::Leave)
                name += "(" + std::to_string(mouse->At.x) + "," + std::to_string(mouse->At.y) + ")";
            trail.push_back(name);
        }
        // Clearing makes the next call report only what happened after this one.
        Log.clear();
        return trail;
    }

    using Trail = std::vector<std::string>;
    HWND A = nullptr;
    HWND B = nullptr;
};

TEST_F(TwoWindows, LeaveGoesToTheWindowLeftAndMoveToTheOneEntered)
{
    Screen->MoveMouse(150, 150);
    Screen->MoveMouse(160, 150);
    EXPECT_EQ(PointerTrail(), (Trail{"A:move(50,50)", "A:move(60,50)"}));
    Screen->MoveMouse(450, 120);
    // Crossing into B sends A its leave before B gets its first move; B's point is (450 - 400, 120
    // - 100) = (50, 20).
    EXPECT_EQ(PointerTrail(), (Trail{"A:leave", "B:move(50,20)"}));
    Screen->MoveMouse(700, 500);
    // Off both windows, the window last under the pointer gets a leave and no move, and a further
    // move there produces nothing at all.
    EXPECT_EQ(PointerTrail(), Trail{"B:leave"});
    Screen->MoveMouse(710, 500);
    EXPECT_EQ(PointerTrail(), Trail{});
}

TEST_F(TwoWindows, PressedWindowKeepsThePointerUntilRelease)
{
    Screen->MoveMouse(150, 150);
    Screen->PressButton();
    Screen->MoveMouse(450, 160);   // over B, but A holds the pointer
    Screen->MoveMouse(700, 500);   // off every window
    // While the button is held, points stay relative to A even outside it: (450, 160) becomes
    // (350, 60) and (700, 500) becomes (600, 400).
    EXPECT_EQ(PointerTrail(), (Trail{"A:move(50,50)", "A:down(50,50)", "A:move(350,60)", "A:move(600,400)"}));
    Screen->MoveMouse(450, 160);
    Screen->ReleaseButton();
    // The release still goes to A. Only after it does the pointer pass to the window it is over,
    // so A gets a leave and B a move at (50, 60).
    EXPECT_EQ(PointerTrail(), (Trail{"A:move(350,60)", "A:up(350,60)", "A:leave", "B:move(50,60)"}));
    Screen->MoveMouse(460, 160);
    EXPECT_EQ(PointerTrail(), Trail{"B:move(60,60)"});
}

TEST_F(TwoWindows, ReleaseOutsideEveryWindowOnlyLeaves)
{
    Screen->MoveMouse(150, 150);
    Screen->PressButton();
    Screen->MoveMouse(700, 500);
    Screen->ReleaseButton();
    // With nothing under the pointer at release, A gets its up and then a leave, and no window
    // gets a move.
    EXPECT_EQ(PointerTrail(), (Trail{"A:move(50,50)", "A:down(50,50)", "A:move(600,400)", "A:up(600,400)", "A:leave"}));
}

TEST_F(TwoWindows, ButtonsAndKeysShowInTheInputsModifiers)
{
    Screen->MoveMouse(150, 150);
    Screen->PressKey(VK_SHIFT);
    Screen->PressButton(1);
    Screen->MoveMouse(151, 150);
    Screen->ReleaseButton(1);
    Screen->PressKey(VK_MENU);
    Screen->PressKey(VK_F4);
    Pump();
    std::vector<uint32_t> modifiers;
    // The four entries are the first move (before Shift was pressed), the press, the move while
    // held and the release.
    for (const Received& r : InputsOf(A, {"move", "down", "up"}))
        modifiers.push_back(std::get<platform::MouseInput>(r.Input).Modifiers);
    // The released button is no longer held.
    EXPECT_EQ(modifiers, (std::vector<uint32_t>{0, MK_LBUTTON | MK_SHIFT, MK_LBUTTON | MK_SHIFT, MK_SHIFT}));
    std::vector<Received> keys = InputsOf(A, {"key"});   // Alt and F4: the press activated A
    ASSERT_EQ(keys.size(), 2u);
    // keys[0] is the Alt press; keys[1] is F4.
    EXPECT_EQ(std::get<platform::KeyInput>(keys[1].Input).Key, VK_F4);
    // Shift was never released, so it is still in the modifiers along with Alt.
    EXPECT_EQ(std::get<platform::KeyInput>(keys[1].Input).Modifiers, MK_SHIFT | platform::ModAlt);
}

TEST_F(TwoWindows, CursorPositionFollowsThePointerEverywhere)
{
    // The three points lie over A, over B and over neither window.
    for (POINT p : {POINT{150, 150}, POINT{450, 200}, POINT{900, 700}}) {
        Screen->MoveMouse(p.x, p.y);
        POINT got;
        ASSERT_TRUE(GetCursorPos(&got));
        EXPECT_EQ(got.x, p.x);
        EXPECT_EQ(got.y, p.y);
    }
}

TEST_F(TwoWindows, DoubleClickNeedsSamePointAndButtonWithinHalfASecond)
{
    struct Case {
        const char* Name;
        // WaitMs is how far the clock advances after the first click, Dx shifts the second press
        // sideways, and FirstButton is the button of the first click.
        uint64_t WaitMs;
        int Dx;
        int FirstButton;
        const char* Expected;
    };
    // The 500 ms case pairs and the 501 ms case does not, so the half-second limit includes its
    // end.
    const Case cases[] = {
        {"at once", 0, 0, 1, "dblclk"},
        {"at the limit", 500, 0, 1, "dblclk"},
        {"too late", 501, 0, 1, "down"},
        {"moved a pixel", 100, 1, 1, "down"},
        {"after the other button", 100, 0, 3, "down"},
    };
    int x = 110;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        x += 10;   // a fresh point, so that the previous case cannot pair
        Screen->MoveMouse(x, 150);
        Screen->PressButton(c.FirstButton);
        Screen->ReleaseButton(c.FirstButton);
        Screen->AdvanceClock(c.WaitMs);
        Screen->MoveMouse(x + c.Dx, 150);
        Pump();
        // Pumping and clearing here leaves the second press as Log[0].
        Log.clear();
        Screen->PressButton(1);
        Screen->ReleaseButton(1);
        Pump();
        ASSERT_FALSE(Log.empty());
        EXPECT_EQ(Log[0].Message, WM_INPUT);
        EXPECT_EQ(KindOf(Log[0].Input), c.Expected);
        // Waiting 1000 ms keeps this case's click from pairing with the next case's first click.
        Screen->AdvanceClock(1000);
    }
}

TEST_F(TwoWindows, ThirdPressIsASinglePressAgain)
{
    Screen->MoveMouse(150, 150);
    for (int i = 0; i < 4; ++i) {
        Screen->PressButton();
        Screen->ReleaseButton();
    }
    Pump();
    std::vector<std::string> presses;
    for (const Received& r : InputsOf(A, {"down", "dblclk"}))
        presses.push_back(KindOf(r.Input));
    // A press after a double click starts a new pair, so four clicks alternate between down and
    // dblclk.
    EXPECT_EQ(presses, (std::vector<std::string>{"down", "dblclk", "down", "dblclk"}));
}

TEST_F(TwoWindows, KeysAndTextGoToTheActiveWindow)
{
    Screen->MoveMouse(150, 150);   // the pointer over A does not matter; B was shown last
    Screen->PressKey('X');
    Screen->ReleaseKey('X');
    Screen->TypeText("hi");
    Pump();
    EXPECT_TRUE(InputsOf(A, {"key", "keyup", "char"}).empty());
    EXPECT_EQ(InputsOf(B, {"key"}).size(), 1u);
    EXPECT_EQ(InputsOf(B, {"keyup"}).size(), 1u);
    EXPECT_EQ(InputsOf(B, {"char"}).size(), 3u);   // the x of the key, then "hi"
}

TEST_F(TwoWindows, KeyStateWhileHeld)
{
    for (int vk : {int{VK_SHIFT}, int{VK_CONTROL}, int{VK_MENU}, int{'Q'}}) {
        // The test expects bit 0x8000 set and a negative result while the key is held.
        EXPECT_EQ(GetKeyState(vk) & 0x8000, 0);
        Screen->PressKey(vk);
        EXPECT_NE(GetKeyState(vk) & 0x8000, 0);
        EXPECT_LT(GetKeyState(vk), 0);
        Screen->ReleaseKey(vk);
        // After the release the whole value is zero, not just the high bit.
        EXPECT_EQ(GetKeyState(vk), 0);
    }
}

TEST_F(Pointer, HidingTheWindowUnderThePointerSendsItALeave)
{
    // The Pointer fixture creates no windows of its own; this one covers 0 to 100 on both axes.
    HWND a = ShownWindow(RECT{0, 0, 100, 100});
    Screen->MoveMouse(50, 50);
    // Hiding the window sends the leave on its own, with no pointer move.
    ShowNativeWindow(a, false);
    Pump();
    EXPECT_EQ(InputsOf(a, {"leave"}).size(), 1u);
}

}   // namespace
