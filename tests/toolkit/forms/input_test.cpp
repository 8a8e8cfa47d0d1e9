// SPDX-License-Identifier: MIT
#include "tests/toolkit/forms/forms_fixture.h"
#include "testing/Robot.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own robot and event log; every probe and form made through the helpers below
// writes its events into this one log, so tests compare one ordered list.
struct InputFixture : ::testing::Test {
    TRobot robot;
    TLog log;

    // The form is owned by Application and logs under the given name; only its position differs
    // between calls, and the size is always 300 x 200.
    TRecordingForm* MakeForm(const std::string& name, int left, int top)
    {
        auto* form = new TRecordingForm(Application, &log, name);
        form->SetBounds(left, top, 300, 200);
        return form;
    }
    template <class T>
    T* Add(TWinControl* parent, const std::string& name, int left, int top, int width, int height)
    {
        // The owner is the parent's form when the parent sits on one, otherwise the parent itself,
        // so a control nested in a panel is still owned by the form rather than by the panel.
        auto* c = new T(parent->ParentForm() ? static_cast<TComponent*>(parent->ParentForm()) : parent, &log);
        c->SetName(name);
        c->SetBounds(left, top, width, height);
        c->SetParent(parent);
        return c;
    }
};

TEST_F(InputFixture, EnterAndLeaveFollowTheCursorAcrossNestedControlsAndWindows)
{
    TRecordingForm* a = MakeForm("A", 0, 0);
    auto* outer = Add<TPanelProbe>(a, "Outer", 20, 20, 200, 120);
    auto* inner = Add<TGraphicProbe>(outer, "Inner", 50, 40, 40, 30);
    TRecordingForm* b = MakeForm("B", 500, 0);
    auto* other = Add<TPanelProbe>(b, "Other", 10, 10, 100, 100);
    a->Show();
    b->Show();
    // Showing the forms raises events of its own; running until idle and then clearing leaves only
    // what the pointer moves cause.
    robot.RunUntilIdle();
    log.clear();

    robot.MoveTo(robot.ScreenPointOf(outer, 5, 5));
    // The expected log has "leave Outer" before "enter Inner": only the innermost control under
    // the pointer counts as entered, so moving into a child leaves its parent.
    robot.MoveOver(inner);
    robot.MoveTo(robot.ScreenPointOf(outer, 150, 100));
    robot.MoveOver(other);
    // Form B spans 500 to 800 across, so x 900 is outside both forms and Other is left with
    // nothing entered after it.
    robot.MoveTo(900, 700);   // the desktop

    TLog expected{"enter Outer", "leave Outer", "enter Inner", "leave Inner",
                  "enter Outer", "leave Outer", "enter Other", "leave Other"};
    EXPECT_EQ(log, expected);
}

// The pointer stays put while controls move, appear and go under it: the
// window hit-tests again as if the pointer had moved.
TEST_F(InputFixture, ControlsMovingUnderARestingPointerAreLeftAndEntered)
{
    TRecordingForm* a = MakeForm("A", 0, 0);
    auto* first = Add<TGraphicProbe>(a, "First", 20, 20, 50, 50);
    auto* second = Add<TGraphicProbe>(a, "Second", 150, 20, 50, 50);
    // Third has First's bounds and is added last, so once shown it lies on top of whatever sits at
    // 20,20.
    auto* third = Add<TGraphicProbe>(a, "Third", 20, 20, 50, 50);
    third->SetVisible(false);
    a->Show();
    robot.MoveOver(first);
    log.clear();

    // Traced: First moves away (leave First), Second moves to 20 (enter Second), Third shows over
    // it (leave Second, enter Third), Third loses its parent (leave Third, enter Second again);
    // each change is followed by RunUntilIdle so it is handled before the next.
    first->SetLeft(200);
    robot.RunUntilIdle();
    second->SetLeft(20);
    robot.RunUntilIdle();
    third->SetVisible(true);
    robot.RunUntilIdle();
    third->SetParent(nullptr);
    robot.RunUntilIdle();

    EXPECT_EQ(log, (TLog{"leave First", "enter Second", "leave Second", "enter Third", "leave Third", "enter Second"}));
}

TEST_F(InputFixture, ANotificationNobodyHandlesGoesOnToTheParent)
{
    struct TCatcher : TPanel {
        using TPanel::TPanel;
        std::vector<LPARAM> Seen;
        void WndProc(TMessage& m) override
        {
            if (m.Msg == CM_MOUSELEAVE)
                Seen.push_back(m.LParam);
            TPanel::WndProc(m);
        }
    };
    TRecordingForm* a = MakeForm("A", 0, 0);
    // The catcher has no name and no log, so the notification it sees is the only record of the
    // leave.
    auto* catcher = new TCatcher(a);
    catcher->SetBounds(10, 10, 200, 150);
    catcher->SetParent(a);
    auto* inner = Add<TGraphicProbe>(catcher, "Inner", 10, 10, 50, 50);
    a->Show();
    robot.MoveOver(inner);
    robot.MoveTo(robot.ScreenPointOf(catcher, 150, 100));
    // Asserting first keeps front() from being called on an empty vector.
    ASSERT_FALSE(catcher->Seen.empty());
    // The graphic probe does not consume the leave, so the panel receives it with the left
    // control's address in LParam.
    EXPECT_EQ(catcher->Seen.front(), reinterpret_cast<LPARAM>(inner));
}

TEST_F(InputFixture, AClickIsAPressAndReleaseOverTheSameControl)
{
    TRecordingForm* a = MakeForm("A", 0, 0);
    auto* one = Add<TGraphicProbe>(a, "One", 10, 10, 40, 40);
    auto* two = Add<TGraphicProbe>(a, "Two", 100, 10, 40, 40);
    a->Show();
    robot.RunUntilIdle();
    log.clear();

    robot.Click(one);
    // The next press is then outside the double-click interval, so it starts a fresh click.
    robot.AdvanceClock(1000);   // far apart: not a double click
    robot.MoveOver(one);
    robot.Press();
    robot.MoveOver(two);
    robot.Release();   // released elsewhere: no click
    robot.AdvanceClock(1000);
    // Of the two presses, the first with its release logs "click Two" and the second logs only
    // "dblclick Two".
    robot.DoubleClick(two);   // the second press is a double click, not a second click

    TLog clicks;
    // rfind with position 0 is a starts-with test; "dblclick" does not start with "click", so both
    // prefixes are checked.
    for (const auto& entry : log)
        if (entry.rfind("click", 0) == 0 || entry.rfind("dblclick", 0) == 0)
            clicks.push_back(entry);
    EXPECT_EQ(clicks, (TLog{"click One", "click Two", "dblclick Two"}));
}

TEST_F(InputFixture, ActivationMessagesFollowShowingHidingAndClicking)
{
    TRecordingForm* a = MakeForm("A", 0, 0);
    TRecordingForm* b = MakeForm("B", 400, 0);
    a->Show();
    robot.RunUntilIdle();
    b->Show();
    robot.RunUntilIdle();
    // Clicking A's client area takes activation back from B; hiding B afterwards changes nothing,
    // and hiding A then deactivates it.
    robot.MoveTo(a->ClientToScreen(POINT{10, 10}));
    robot.Click();
    b->Hide();
    robot.RunUntilIdle();
    a->Hide();
    robot.RunUntilIdle();

    TLog activations;
    for (const auto& entry : log)
        if (entry.find("activate") != std::string::npos)
            activations.push_back(entry);
    EXPECT_EQ(activations,
              (TLog{"activate A", "deactivate A", "activate B", "deactivate B", "activate A", "deactivate A"}));
    // With both forms hidden, no form remains active.
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
}

TEST_F(InputFixture, FocusRaisesExitAndEnterOfTheContainersLeftAndEntered)
{
    TRecordingForm* a = MakeForm("A", 0, 0);
    auto* left = Add<TPanelProbe>(a, "LeftPanel", 0, 0, 100, 100);
    auto* right = Add<TPanelProbe>(a, "RightPanel", 150, 0, 100, 100);
    auto* inner = Add<TPanelProbe>(right, "Inner", 10, 10, 50, 50);
    // All three handlers go to the form, which logs "OnEnter" or "OnExit" with the sender's name.
    for (TWinControl* c : std::vector<TWinControl*>{left, right, inner}) {
        c->OnEnter = TNotifyEvent::Of<&TRecordingForm::Entered>(a);
        c->OnExit = TNotifyEvent::Of<&TRecordingForm::Exited>(a);
    }
    a->Show();
    robot.RunUntilIdle();
    log.clear();

    left->SetFocus();
    // Focusing Inner exits LeftPanel and enters RightPanel before Inner, because the container
    // holding the new focus is entered on the way in; focusing RightPanel afterwards only exits
    // Inner, since RightPanel is already entered.
    inner->SetFocus();
    right->SetFocus();
    left->SetFocus();

    EXPECT_EQ(log, (TLog{"OnEnter LeftPanel", "OnExit LeftPanel", "OnEnter RightPanel", "OnEnter Inner", "OnExit Inner",
                         "OnExit RightPanel", "OnEnter LeftPanel"}));
}

}   // namespace

namespace {

TEST_F(InputFixture, SettingATabOrderMovesTheControlAndRenumbersItsSiblings)
{
    TRecordingForm* a = MakeForm("A", 0, 0);
    auto* first = Add<TPanelProbe>(a, "First", 0, 0, 10, 10);
    auto* second = Add<TPanelProbe>(a, "Second", 20, 0, 10, 10);
    auto* third = Add<TPanelProbe>(a, "Third", 40, 0, 10, 10);
    // The panels start at orders 0, 1 and 2; moving Third to 0 shifts the two it passes up by one.
    third->SetTabOrder(0);
    EXPECT_EQ(third->TabOrder(), 0);
    EXPECT_EQ(first->TabOrder(), 1);
    EXPECT_EQ(second->TabOrder(), 2);
    // 5 is past the last index, so First takes index 2 and Second moves down to fill index 1;
    // Third stays at 0.
    first->SetTabOrder(5);   // past the end: last
    EXPECT_EQ(first->TabOrder(), 2);
    EXPECT_EQ(second->TabOrder(), 1);
}

}   // namespace
