#include "tests/platform/platform_fixture.h"

namespace {

using Pointer = PlatformTest;

// Two windows side by side; nothing is under (700, 500).
class TwoWindows : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        A = ShownWindow(RECT{100, 100, 300, 250});
        B = ShownWindow(RECT{400, 100, 600, 250});
        Pump();
        Log.clear();
    }

    // The pointer messages since the last call, as "window:message(x,y)" lines.
    std::vector<std::string> PointerTrail()
    {
        Pump();
        std::vector<std::string> trail;
        for (const Received& r : Log) {
            std::string name = r.Window == A ? "A" : r.Window == B ? "B" : "?";
            switch (r.Message) {
            case WM_MOUSEMOVE: name += ":move"; break;
            case WM_MOUSELEAVE: name += ":leave"; break;
            case WM_LBUTTONDOWN: name += ":down"; break;
            case WM_LBUTTONUP: name += ":up"; break;
            case WM_LBUTTONDBLCLK: name += ":dblclk"; break;
            default: continue;
            }
            if (r.Message != WM_MOUSELEAVE)
                name += "(" + std::to_string(GET_X_LPARAM(r.LParam)) + "," + std::to_string(GET_Y_LPARAM(r.LParam)) +
                        ")";
            trail.push_back(name);
        }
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
    EXPECT_EQ(PointerTrail(), (Trail{"A:leave", "B:move(50,20)"}));
    Screen->MoveMouse(700, 500);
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
    EXPECT_EQ(PointerTrail(), (Trail{"A:move(50,50)", "A:down(50,50)", "A:move(350,60)", "A:move(600,400)"}));
    Screen->MoveMouse(450, 160);
    Screen->ReleaseButton();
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
    EXPECT_EQ(PointerTrail(), (Trail{"A:move(50,50)", "A:down(50,50)", "A:move(600,400)", "A:up(600,400)", "A:leave"}));
}

TEST_F(TwoWindows, ButtonsAndKeysShowInTheMouseFlags)
{
    Screen->MoveMouse(150, 150);
    Screen->PressKey(VK_SHIFT);
    Screen->PressButton(1);
    Screen->MoveMouse(151, 150);
    Screen->ReleaseButton(1);
    Pump();
    auto down = Of(A, {WM_LBUTTONDOWN});
    auto moves = Of(A, {WM_MOUSEMOVE});
    auto up = Of(A, {WM_LBUTTONUP});
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(moves.size(), 2u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(moves[0].WParam, 0u);
    EXPECT_EQ(down[0].WParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(moves[1].WParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(up[0].WParam, MK_SHIFT);   // the released button is no longer held
}

TEST_F(TwoWindows, CursorPositionFollowsThePointerEverywhere)
{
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
        uint64_t WaitMs;
        int Dx;
        int FirstButton;
        UINT Expected;
    };
    const Case cases[] = {
        {"at once", 0, 0, 1, WM_LBUTTONDBLCLK},
        {"at the limit", 500, 0, 1, WM_LBUTTONDBLCLK},
        {"too late", 501, 0, 1, WM_LBUTTONDOWN},
        {"moved a pixel", 100, 1, 1, WM_LBUTTONDOWN},
        {"after the other button", 100, 0, 3, WM_LBUTTONDOWN},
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
        Log.clear();
        Screen->PressButton(1);
        Screen->ReleaseButton(1);
        Pump();
        ASSERT_FALSE(Log.empty());
        EXPECT_EQ(Log[0].Message, c.Expected);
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
    std::vector<UINT> presses;
    for (const Received& r : Of(A, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}))
        presses.push_back(r.Message);
    EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
}

TEST_F(TwoWindows, KeysAndTextGoToTheActiveWindow)
{
    Screen->MoveMouse(150, 150);   // the pointer over A does not matter; B was shown last
    Screen->PressKey('X');
    Screen->ReleaseKey('X');
    Screen->TypeText("hi");
    Pump();
    EXPECT_TRUE(Of(A, {WM_KEYDOWN, WM_KEYUP, WM_CHAR}).empty());
    EXPECT_EQ(Of(B, {WM_KEYDOWN}).size(), 1u);
    EXPECT_EQ(Of(B, {WM_KEYUP}).size(), 1u);
    EXPECT_EQ(Of(B, {WM_CHAR}).size(), 3u);   // the x of the key, then "hi"
}

TEST_F(TwoWindows, KeyStateWhileHeld)
{
    for (int vk : {int{VK_SHIFT}, int{VK_CONTROL}, int{VK_MENU}, int{'Q'}}) {
        EXPECT_EQ(GetKeyState(vk) & 0x8000, 0);
        Screen->PressKey(vk);
        EXPECT_NE(GetKeyState(vk) & 0x8000, 0);
        EXPECT_LT(GetKeyState(vk), 0);
        Screen->ReleaseKey(vk);
        EXPECT_EQ(GetKeyState(vk), 0);
    }
}

TEST_F(Pointer, HidingTheWindowUnderThePointerSendsItALeave)
{
    HWND a = ShownWindow(RECT{0, 0, 100, 100});
    Screen->MoveMouse(50, 50);
    ShowNativeWindow(a, false);
    Pump();
    EXPECT_EQ(Of(a, {WM_MOUSELEAVE}).size(), 1u);
}

}   // namespace
