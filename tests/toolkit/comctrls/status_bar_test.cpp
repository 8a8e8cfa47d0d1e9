// SPDX-License-Identifier: MIT
// The status bar: its place at the bottom of the form, its panels, and the
// size grip that resizes a sizeable form.
#include "testing/Robot.h"
#include "testing/TestForms.h"
#include "toolkit/comctrls/ComCtrls.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh 300 by 200 form at 50,50 holding one status bar, shown and left idle
// before the test acts.
struct StatusBarFixture : ::testing::Test {
    TRobot robot;
    TForm* form = nullptr;
    TStatusBar* bar = nullptr;

    void SetUp() override
    {
        form = MakeForm("", 50, 50, 300, 200);
        // Neither Align nor Height is set here, so the alBottom and the 19 pixels checked below
        // are the bar's own defaults.
        bar = new TStatusBar(form);
        bar->SetParent(form);
        form->Show();
        robot.RunUntilIdle();
    }

    // Five pixels in from the bar's bottom-right corner, in screen coordinates. It is computed on
    // each call, so it follows the bar after the form is resized.
    POINT Grip() const { return robot.ScreenPointOf(bar, bar->Width() - 5, bar->Height() - 5); }

    // Presses at the grip, moves half way, then the full offset, and releases. Halves use integer
    // division, so -25 gives a step of -12.
    void DragGrip(int dx, int dy)
    {
        POINT from = Grip();
        robot.MoveTo(from);
        robot.Press();
        // A move between the press and the end point, so the drag is seen as motion and not as one
        // jump.
        robot.MoveTo(from.x + dx / 2, from.y + dy / 2);
        robot.MoveTo(from.x + dx, from.y + dy);
        robot.Release();
    }
};

TEST_F(StatusBarFixture, SitsAlongTheBottomOfTheForm)
{
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->Height(), 19);
    EXPECT_EQ(bar->Left(), 0);
    EXPECT_EQ(bar->Width(), form->ClientWidth());
    // The bar fills the bottom 19 pixels of the client area.
    EXPECT_EQ(bar->Top(), form->ClientHeight() - 19);
    // The check is repeated after the form is resized, so the bar's layout has to follow the
    // change.
    form->SetBounds(form->Left(), form->Top(), 360, 260);
    EXPECT_EQ(bar->Width(), form->ClientWidth());
    EXPECT_EQ(bar->Top(), form->ClientHeight() - 19);
}

TEST_F(StatusBarFixture, PanelsHoldTheirValuesAndRepaintOnlyForChanges)
{
    TStatusPanel* first = bar->Panels()->Add();
    TStatusPanel* second = bar->Panels()->Add();
    first->SetText("Ready");
    first->SetWidth(120);
    second->SetBevel(pbNone);
    second->SetAlignment(taRightJustify);
    ASSERT_EQ(bar->Panels()->Count(), 2);
    EXPECT_EQ(bar->Panels()->Items(0), first);
    EXPECT_EQ(bar->Panels()->Items(0)->Text(), "Ready");
    // The second panel never had its width set, so 50 is the width of a new panel.
    EXPECT_EQ(bar->Panels()->Items(1)->Width(), 50);
    EXPECT_EQ(bar->Panels()->Items(1)->Bevel(), pbNone);
    // Items takes indices 0 to Count()-1; 2 is past the end and throws.
    EXPECT_THROW(bar->Panels()->Items(2), EListError);

    robot.RunUntilIdle();
    // Sets the same values again, plus simple text, which is not shown while the bar has panels.
    // None of this may repaint.
    int paints = bar->PaintCount();
    first->SetText("Ready");
    first->SetWidth(120);
    second->SetBevel(pbNone);
    bar->SetSimpleText("not shown: the bar shows panels");
    robot.RunUntilIdle();
    EXPECT_EQ(bar->PaintCount(), paints);
    first->SetText("Busy");
    robot.RunUntilIdle();
    // A real change to one panel gives exactly one repaint.
    EXPECT_EQ(bar->PaintCount(), paints + 1);

    bar->Panels()->Clear();
    EXPECT_EQ(bar->Panels()->Count(), 0);
}

TEST_F(StatusBarFixture, DraggingTheGripResizesTheForm)
{
    // From 300 by 200, a drag of +50,+30 gives 350 by 230. The grip moves the right and bottom
    // edges only, so Left and Top stay at 50.
    DragGrip(50, 30);
    EXPECT_EQ(form->Width(), 350);
    EXPECT_EQ(form->Height(), 230);
    EXPECT_EQ(form->Left(), 50);
    EXPECT_EQ(form->Top(), 50);
    // The bar follows the form, and so does the grip.
    EXPECT_EQ(bar->Top(), form->ClientHeight() - 19);
    // Measured from the new size: 350-20 and 230-10.
    DragGrip(-20, -10);
    EXPECT_EQ(form->Width(), 330);
    EXPECT_EQ(form->Height(), 220);
}

TEST_F(StatusBarFixture, TheGripStopsAtTheFormsMinimumSize)
{
    form->Constraints()->SetMinWidth(280);
    form->Constraints()->SetMinHeight(170);
    // 300-100 and 200-100 would give 200 by 100; the constraints hold the form at 280 by 170.
    DragGrip(-100, -100);
    EXPECT_EQ(form->Width(), 280);
    EXPECT_EQ(form->Height(), 170);
}

TEST_F(StatusBarFixture, TheGripDoesNothingWhereItDoesNotApply)
{
    // Off, or on a form of fixed size, or away from the grip.
    bar->SetSizeGrip(false);
    // With the grip off, the same drag leaves the width at 300.
    DragGrip(40, 40);
    EXPECT_EQ(form->Width(), 300);
    bar->SetSizeGrip(true);
    // A dialog border makes the form's size fixed, so the drag must change nothing, even with the
    // grip back on.
    form->SetBorderStyle(bsDialog);
    int width = form->Width(), height = form->Height();
    DragGrip(40, 40);
    EXPECT_EQ(form->Width(), width);
    EXPECT_EQ(form->Height(), height);
    form->SetBorderStyle(bsSizeable);
    width = form->Width();
    // Ten pixels down in the middle of the bar, far from the grip, on a sizeable form again.
    POINT middle = robot.ScreenPointOf(bar, bar->Width() / 2, 10);
    robot.MoveTo(middle);
    robot.Press();
    robot.MoveTo(middle.x + 40, middle.y + 40);
    robot.Release();
    EXPECT_EQ(form->Width(), width);
}

}   // namespace
