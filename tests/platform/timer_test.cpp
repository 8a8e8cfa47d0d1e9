// SPDX-License-Identifier: MIT
#include "tests/platform/platform_fixture.h"

namespace {

using Timers = PlatformTest;

// The ids of the WM_TIMER messages delivered now.
std::vector<WPARAM> Fired(std::vector<MSG> msgs)
{
    // Keeps only the ids of WM_TIMER messages, in the order Pump took them.
    std::vector<WPARAM> ids;
    for (const MSG& m : msgs) {
        if (m.message == WM_TIMER)
            ids.push_back(m.wParam);
    }
    return ids;
}

TEST_F(Timers, FireWhenDueAndAgainOneIntervalLater)
{
    HWND a = MessageWindow();
    // SetTimer returns the id it was given. The clock starts at 1000, so the timer is due at 1000
    // + 250 = 1250.
    EXPECT_EQ(SetTimer(a, 7, 250), 7u);
    EXPECT_EQ(platform::NextTimerDueMs(), 1250u);
    Screen->AdvanceClock(249);
    // One millisecond short of the due time, nothing fires.
    EXPECT_TRUE(Fired(Pump()).empty());
    Screen->AdvanceClock(1);
    EXPECT_EQ(Fired(Pump()), std::vector<WPARAM>{7});
    // The next due time is one interval after the firing: 1250 + 250.
    EXPECT_EQ(platform::NextTimerDueMs(), 1500u);
    // A second pump finds nothing, so a firing is not repeated.
    EXPECT_TRUE(Fired(Pump()).empty());
    ASSERT_EQ(Of(a, {WM_TIMER}).size(), 1u);
    EXPECT_EQ(Of(a, {WM_TIMER})[0].WParam, 7u);
}

// A display that would have to ask a window server where the pointer is.
class TPointerQueryCounter : public platform::HeadlessDisplay {
public:
    // It is mutable because CursorPos is a const override.
    mutable int Queries = 0;
    POINT CursorPos() const override
    {
        ++Queries;
        return HeadlessDisplay::CursorPos();
    }
};

TEST_F(Timers, ATickDoesNotAskWhereThePointerIs)
{
    auto display = std::make_unique<TPointerQueryCounter>();
    TPointerQueryCounter* counter = display.get();
    platform::SetDisplay(std::move(display));
    SetTimer(MessageWindow(), 1, 15);
    // The counter is the installed display now, so the clock is advanced through it rather than
    // through Screen.
    counter->AdvanceClock(15);
    MSG msg;
    // A single PeekMessage is enough to produce the timer message.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(counter->Queries, 0);
}

TEST_F(Timers, LateLoopGetsOneMessageAndReschedulesFromNow)
{
    HWND a = MessageWindow();
    SetTimer(a, 1, 100);
    // The clock goes from 1000 to 2000. Only one message is delivered, and the next due time is
    // 2000 + 100 rather than a catch-up of the missed periods.
    Screen->AdvanceClock(1000);   // ten periods missed
    EXPECT_EQ(Fired(Pump()).size(), 1u);
    EXPECT_EQ(platform::NextTimerDueMs(), 2100u);
}

TEST_F(Timers, EarliestDueFirstOnePerPeek)
{
    HWND a = MessageWindow();
    HWND b = MessageWindow();
    SetTimer(a, 1, 300);
    SetTimer(b, 2, 100);
    SetTimer(a, 3, 200);
    // At 1300 all three timers are due (b at 1100, a's id 3 at 1200, a's id 1 at 1300), and each
    // peek yields one of them in due order.
    Screen->AdvanceClock(300);
    MSG msg;
    std::vector<WPARAM> order;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        order.push_back(msg.wParam);
    EXPECT_EQ(order, (std::vector<WPARAM>{2, 3, 1}));
}

TEST_F(Timers, SettingAgainRestartsAndKillStops)
{
    HWND a = MessageWindow();
    SetTimer(a, 1, 100);
    Screen->AdvanceClock(90);
    SetTimer(a, 1, 100);   // restarted: due at 1190, not 1100
    Screen->AdvanceClock(10);
    EXPECT_TRUE(Fired(Pump()).empty());
    Screen->AdvanceClock(90);
    EXPECT_EQ(Fired(Pump()).size(), 1u);

    // KillTimer returns true for a running timer and false once it is gone.
    EXPECT_TRUE(KillTimer(a, 1));
    EXPECT_FALSE(KillTimer(a, 1));
    Screen->AdvanceClock(1000);
    EXPECT_TRUE(Fired(Pump()).empty());
    // UINT64_MAX means that no timer is pending.
    EXPECT_EQ(platform::NextTimerDueMs(), UINT64_MAX);
}

TEST_F(Timers, SameIdOnTwoWindowsAreTwoTimers)
{
    HWND a = MessageWindow();
    HWND b = MessageWindow();
    SetTimer(a, 1, 100);
    SetTimer(b, 1, 100);
    // Timers are told apart by window and id together, so killing a's timer leaves b's.
    KillTimer(a, 1);
    Screen->AdvanceClock(100);
    Pump();
    EXPECT_TRUE(Of(a, {WM_TIMER}).empty());
    EXPECT_EQ(Of(b, {WM_TIMER}).size(), 1u);
}

TEST_F(Timers, KilledFromItsOwnHandler)
{
    int ticks = 0;
    HWND a = CreateMessageWindow([&](HWND hwnd, UINT msg, WPARAM id, LPARAM) -> LRESULT {
        // The handler stops its own timer on the second tick, so the later periods deliver
        // nothing.
        if (msg == WM_TIMER && ++ticks == 2)
            KillTimer(hwnd, id);
        return 0;
    });
    SetTimer(a, 1, 50);
    for (int i = 0; i < 5; ++i) {
        Screen->AdvanceClock(50);
        Pump();
    }
    EXPECT_EQ(ticks, 2);
}

TEST_F(Timers, DestroyingTheWindowStopsItsTimers)
{
    HWND a = MessageWindow();
    HWND b = MessageWindow();
    SetTimer(a, 1, 100);
    SetTimer(b, 2, 500);
    DestroyWindow(a);
    // Destroying a removes its timer, so only b's, due at 1000 + 500, remains.
    EXPECT_EQ(platform::NextTimerDueMs(), 1500u);
    Screen->AdvanceClock(100);
    EXPECT_TRUE(Fired(Pump()).empty());
}

TEST_F(Timers, RefusedWithoutAValidWindowAndId)
{
    HWND a = MessageWindow();
    HWND gone = MessageWindow();
    DestroyWindow(gone);
    // A null window with a non-zero id, a destroyed window, and id 0 on a live window are all
    // refused with 0, and no timer is scheduled.
    EXPECT_EQ(SetTimer(nullptr, 5, 100), 0u);
    EXPECT_EQ(SetTimer(gone, 5, 100), 0u);
    EXPECT_EQ(SetTimer(a, 0, 100), 0u);
    EXPECT_EQ(platform::NextTimerDueMs(), UINT64_MAX);
}

TEST_F(Timers, WindowlessTimerGetsItsOwnIdAndIsNotDispatched)
{
    // With a null window and id 0, SetTimer hands out a fresh non-zero id on each call.
    UINT_PTR id = SetTimer(nullptr, 0, 100);
    ASSERT_NE(id, 0u);
    EXPECT_NE(SetTimer(nullptr, 0, 100), id);
    Screen->AdvanceClock(100);
    std::vector<MSG> taken = Pump();
    // Both windowless timers fire and Pump takes both; with a null hwnd they reach no recorder.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].hwnd, nullptr);
    EXPECT_EQ(taken[0].wParam, id);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(Timers, ZeroIntervalDoesNotStarveTheLoop)
{
    HWND a = MessageWindow();
    // With an interval of zero the timer is due again at once after each firing.
    SetTimer(a, 1, 0);
    Screen->AdvanceClock(1000);
    EXPECT_EQ(Fired(Pump()).size(), 1u);   // Pump would never end if the timer stayed due
}

TEST_F(Timers, TickCountFollowsTheDisplayClock)
{
    // The display clock starts at 1000, and GetTickCount reads it directly.
    EXPECT_EQ(GetTickCount(), 1000u);
    Screen->SetClock(5000);
    EXPECT_EQ(GetTickCount(), 5000u);
}

}   // namespace
