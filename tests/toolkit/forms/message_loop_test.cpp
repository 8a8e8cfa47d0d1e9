// SPDX-License-Identifier: MIT
#include "tests/toolkit/forms/forms_fixture.h"
#include "testing/Robot.h"
#include "toolkit/stdctrls/ExtCtrls.h"

#include <gtest/gtest.h>

namespace {

struct TCounter : TObject {
    int Idles = 0;
    int Ticks = 0;
    std::vector<uint64_t> TickTimes;
    void Idle(TObject*, bool& done) { ++Idles; }
    void Tick(TObject*)
    {
        ++Ticks;
        TickTimes.push_back(GetTickCount());
    }
    void Throw(TObject*) { throw Exception("Something went wrong"); }
};

TEST(LoopTest, IdleRunsOncePerEmptyQueue)
{
    TRobot robot;
    TCounter counter;
    Application->OnIdle = TIdleEvent::Of<&TCounter::Idle>(&counter);
    robot.RunUntilIdle();
    EXPECT_EQ(counter.Idles, 1);
    robot.RunUntilIdle();
    EXPECT_EQ(counter.Idles, 1);   // nothing happened in between
    for (int i = 0; i < 3; ++i)
        PostMessage(Application->Handle(), WM_USER, 0, 0);
    robot.RunUntilIdle();
    EXPECT_EQ(counter.Idles, 2);
}

TEST(LoopTest, TimersTickOnTheVirtualClockOnly)
{
    TRobot robot;
    TCounter counter;
    auto* timer = new TTimer(Application);
    timer->SetInterval(15);
    timer->SetOnTimer(TNotifyEvent::Of<&TCounter::Tick>(&counter));
    uint64_t start = GetTickCount();
    robot.RunUntilIdle();
    EXPECT_EQ(counter.Ticks, 0);
    robot.AdvanceClock(100);
    EXPECT_EQ(counter.Ticks, 6);
    ASSERT_FALSE(counter.TickTimes.empty());
    EXPECT_EQ(counter.TickTimes.front(), start + 15);
    timer->SetEnabled(false);
    robot.AdvanceClock(100);
    EXPECT_EQ(counter.Ticks, 6);
}

TEST(LoopTest, AnExceptionInAHandlerIsReportedAndTheLoopGoesOn)
{
    TRobot robot;
    TCounter counter;
    std::vector<std::string> shown;
    SetMessageBoxHandler([&](HWND, const std::string& text, const std::string&, UINT) {
        shown.push_back(text);
        return IDOK;
    });
    auto* timer = new TTimer(Application);
    timer->SetInterval(100);
    timer->SetOnTimer(TNotifyEvent::Of<&TCounter::Throw>(&counter));
    robot.AdvanceClock(250);
    EXPECT_EQ(shown, (std::vector<std::string>{"Something went wrong.", "Something went wrong."}));
}

// A timer whose handler fails on every tick: its error box is modal and the
// clock goes on while it is up, but the ticks that fall due meanwhile open no
// second box inside the first; once the box is answered the next failure is
// shown again.
TEST(LoopTest, ATimerThatKeepsFailingOpensOneErrorBoxAtATime)
{
    TRobot robot;
    TCounter counter;
    auto* timer = new TTimer(Application);
    timer->SetInterval(15);
    timer->SetOnTimer(TNotifyEvent::Of<&TCounter::Throw>(&counter));
    auto openBoxes = [] {
        int open = 0;
        for (int i = 0; i < Screen->FormCount(); ++i)
            open += Screen->Forms(i)->Name() == "MessageDialog" && Screen->Forms(i)->Visible();
        return open;
    };
    int deepest = 0, idleRounds = 0, answered = 0;
    Application->ModalIdleHook = [&](TCustomForm* box) {
        deepest = std::max(deepest, openBoxes());
        // Answered after a while; a box inside a box is answered at once, so
        // that the test ends either way.
        if (++idleRounds % 4 == 0 || openBoxes() > 1) {
            if (++answered == 3)
                timer->SetEnabled(false);
            box->SetModalResult(mrOk);
            return;
        }
        robot.Display().AdvanceClock(50);   // several ticks fall due while the box is up
    };
    robot.AdvanceClock(15);
    robot.AdvanceClock(500);
    Application->ModalIdleHook = nullptr;

    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(answered, 3) << "no box after the first was answered";
}

}   // namespace
