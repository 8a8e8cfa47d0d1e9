// SPDX-License-Identifier: MIT
#include "tests/platform/platform_fixture.h"

namespace {

using MessageQueue = PlatformTest;

// Reduces messages to their ids so that order can be compared in one assertion.
std::vector<UINT> Messages(const std::vector<MSG>& msgs)
{
    std::vector<UINT> out;
    for (const MSG& m : msgs)
        out.push_back(m.message);
    return out;
}

TEST_F(MessageQueue, PostedInOrderThenPaintsThenTimers)
{
    HWND a = MessageWindow();
    HWND b = MessageWindow();
    SetTimer(a, 1, 100);
    // Advancing the clock by exactly the interval makes the timer due in this pump.
    Screen->AdvanceClock(100);
    InvalidateWindow(b);
    InvalidateWindow(a);
    InvalidateWindow(b);   // still marked: no second paint
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(a, WM_USER + 3, 0, 0);

    std::vector<MSG> taken = Pump();
    ASSERT_EQ(Messages(taken),
              (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_PAINT, WM_PAINT, WM_TIMER}));
    EXPECT_EQ(taken[3].hwnd, b);   // paints in the order the windows were marked
    EXPECT_EQ(taken[4].hwnd, a);
    // The time stamp is the virtual clock after the advance: 1000 + 100.
    EXPECT_EQ(taken[0].time, 1100u);
}

TEST_F(MessageQueue, OnePaintPerMarkAfterDelivery)
{
    HWND a = MessageWindow();
    InvalidateWindow(a);
    EXPECT_EQ(Messages(Pump()), std::vector<UINT>{WM_PAINT});
    // Delivering the paint clears the mark, so a second pump finds nothing.
    EXPECT_TRUE(Pump().empty());
    InvalidateWindow(a);
    EXPECT_EQ(Messages(Pump()), std::vector<UINT>{WM_PAINT});
}

TEST_F(MessageQueue, MessagePostedDuringPaintComesBeforeTheNextPaint)
{
    HWND b = MessageWindow();
    // While a paints, this procedure posts to b. The posted message must be taken before b's
    // paint, which was marked earlier.
    HWND a = CreateMessageWindow([&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == WM_PAINT)
            PostMessage(b, WM_USER, 0, 0);
        return 0;
    });
    InvalidateWindow(a);
    InvalidateWindow(b);
    std::vector<MSG> taken = Pump();
    ASSERT_EQ(Messages(taken), (std::vector<UINT>{WM_PAINT, WM_USER, WM_PAINT}));
    EXPECT_EQ(taken[2].hwnd, b);
}

TEST_F(MessageQueue, NoRemoveOnlyPeeks)
{
    HWND a = MessageWindow();
    PostMessage(a, WM_USER, 7, 8);
    InvalidateWindow(a);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    // A second peek sees the same head message, because PM_NOREMOVE leaves it queued, and Pump
    // still delivers both messages.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(Messages(Pump()), (std::vector<UINT>{WM_USER, WM_PAINT}));
}

TEST_F(MessageQueue, FiltersByWindowAndRange)
{
    HWND a = MessageWindow();
    HWND b = MessageWindow();
    PostMessage(a, WM_USER, 0, 0);
    PostMessage(b, WM_USER + 5, 0, 0);
    PostMessage(b, WM_USER + 1, 0, 0);
    MSG msg;
    // With a window filter, b's first message is taken even though a's message was posted earlier.
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 5);
    // A range of one id with no window filter picks b's WM_USER + 1.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, b);
    EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(Messages(Pump()), std::vector<UINT>{WM_USER});
}

TEST_F(MessageQueue, SendMessageCallsTheProcedureAtOnce)
{
    std::vector<UINT> order;
    HWND a = CreateMessageWindow([&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        order.push_back(msg);
        return static_cast<LRESULT>(wParam + lParam);
    });
    PostMessage(a, WM_USER, 0, 0);
    // The procedure runs before SendMessage returns and answers 40 + 2. The earlier post waits for
    // Pump.
    EXPECT_EQ(SendMessage(a, WM_USER + 1, 40, 2), 42);
    EXPECT_EQ(order, std::vector<UINT>{WM_USER + 1});
    Pump();
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER}));
}

TEST_F(MessageQueue, ProcedureMayDestroyOrReplaceItselfWhileRunning)
{
    std::string seen;
    HWND a = nullptr;
    a = CreateMessageWindow([&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> LRESULT {
        // The running procedure swaps in a new procedure and destroys its own window before
        // returning.
        SetWindowProc(hwnd, [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 2; });
        DestroyWindow(hwnd);
        seen = "still alive";   // the captures of the running procedure must survive
        return 1;
    });
    // The answer comes from the procedure that was running, not from its replacement.
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 1);
    EXPECT_EQ(seen, "still alive");
    EXPECT_FALSE(IsWindow(a));
    // Sending to a destroyed window returns 0 and runs no procedure.
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 0);
}

TEST_F(MessageQueue, DestroyWindowDropsItsMessagesPaintsAndTimers)
{
    HWND a = MessageWindow();
    HWND b = MessageWindow();
    PostMessage(a, WM_USER, 0, 0);
    PostMessage(b, WM_USER + 1, 0, 0);
    InvalidateWindow(a);
    SetTimer(a, 1, 10);
    MSG stale;
    // Keeps a copy of a's message, taken by peeking before the window is destroyed.
    ASSERT_TRUE(PeekMessage(&stale, a, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(DestroyWindow(a));
    // A second destroy of the same handle fails.
    EXPECT_FALSE(DestroyWindow(a));

    Screen->AdvanceClock(1000);
    std::vector<MSG> taken = Pump();
    ASSERT_EQ(Messages(taken), std::vector<UINT>{WM_USER + 1});
    // UINT64_MAX from NextTimerDueMs means that no timer is left.
    EXPECT_EQ(platform::NextTimerDueMs(), UINT64_MAX);
    // A message taken before the window went away is dropped by DispatchMessage.
    Log.clear();
    EXPECT_EQ(DispatchMessage(&stale), 0);
    EXPECT_TRUE(Log.empty());
    // Posting to a destroyed window fails.
    EXPECT_FALSE(PostMessage(a, WM_USER, 0, 0));
    EXPECT_FALSE(IsWindow(nullptr));
}

TEST_F(MessageQueue, QuitCarriesTheExitCodeAndNoWindow)
{
    HWND a = MessageWindow();
    PostMessage(a, WM_USER, 0, 0);
    PostQuitMessage(3);
    std::vector<MSG> taken = Pump();
    ASSERT_EQ(Messages(taken), (std::vector<UINT>{WM_USER, WM_QUIT}));
    EXPECT_EQ(taken[1].wParam, 3u);
    EXPECT_EQ(taken[1].hwnd, nullptr);
}

TEST_F(MessageQueue, DefWindowProcAnswersZeroAndCloseDestroysNothing)
{
    HWND top = CreateTopLevelWindow(DefWindowProc, {}, RECT{0, 0, 100, 100});
    HWND hidden = CreateMessageWindow(DefWindowProc);
    for (UINT msg : {WM_CLOSE, WM_ACTIVATE, WM_PAINT, WM_USER}) {
        // DefWindowProc answers 0 to each of these messages, for top-level and hidden windows
        // alike.
        EXPECT_EQ(SendMessage(top, msg, 1, 1), 0);
        EXPECT_EQ(SendMessage(hidden, msg, 1, 1), 0);
    }
    // A close request from the display reaches DefWindowProc as WM_CLOSE, and the window survives
    // it.
    Screen->RequestClose(Native(top));
    Pump();
    EXPECT_TRUE(IsWindow(top));
    EXPECT_TRUE(Screen->IsWindow(Native(top)));
}

TEST_F(MessageQueue, TopLevelWindowsLiveOnTheDisplay)
{
    HWND top = CreateTopLevelWindow(Recorder(), {}, RECT{10, 20, 110, 220});
    HWND hidden = MessageWindow();
    platform::WindowId id = Native(top);
    ASSERT_NE(id, 0u);
    // A message-only window has no display id, so its id is 0.
    EXPECT_EQ(Native(hidden), 0u);
    EXPECT_EQ(platform::WindowFromNative(id), top);
    // A new top-level window starts hidden.
    EXPECT_FALSE(Screen->IsVisible(id));

    ShowNativeWindow(top, true);
    SetNativeWindowTitle(top, "Setup");
    SetNativeWindowBounds(top, RECT{30, 40, 130, 240});
    EXPECT_TRUE(Screen->IsVisible(id));
    EXPECT_EQ(Screen->WindowTitle(id), "Setup");
    EXPECT_EQ(Screen->WindowRect(id).left, 30);
    EXPECT_EQ(Screen->WindowRect(id).bottom, 240);

    DestroyWindow(top);
    EXPECT_FALSE(Screen->IsWindow(id));
    // After destruction the display id no longer maps back to a window.
    EXPECT_EQ(platform::WindowFromNative(id), nullptr);
}

TEST_F(MessageQueue, WaitMessageReturnsOnTheHeadlessDisplay)
{
    HWND a = MessageWindow();
    SetTimer(a, 1, 1000);
    // The timer is 1000 ms away and the clock has not moved, so nothing is pending.
    EXPECT_FALSE(platform::HasPendingMessages());
    EXPECT_TRUE(WaitMessage());   // would block on a real display; the virtual clock never moves by itself
    EXPECT_FALSE(platform::HasPendingMessages());
    PostMessage(a, WM_USER, 0, 0);
    EXPECT_TRUE(platform::HasPendingMessages());
}

}   // namespace
