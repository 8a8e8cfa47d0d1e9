// SPDX-License-Identifier: MIT
#include "testing/Robot.h"
#include "testing/Screenshots.h"
#include "toolkit/dialogs/Dialogs.h"
#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A TObject whose Tick handler adds one to Count per call; the fixture wires one instance to the
// button's clicks and one to a timer's ticks, and tests read Count to see how many events got
// through.
class TCounter : public TObject {
public:
    int Count = 0;
    void Tick(TObject*) { ++Count; }
};

// Each test starts with a 300x200 main form at the origin holding a button at (10,10) and a panel
// at (10,60), shown and run to idle so that robot clicks land on laid-out controls.
struct ModalFixture : ::testing::Test {
    TRobot robot;
    TCounter clicks, ticks;
    TForm* mainForm = nullptr;
    TButton* button = nullptr;
    TPanel* panel = nullptr;

    void SetUp() override
    {
        Application->CreateForm(mainForm);
        // poDesigned keeps the bounds set on the next line rather than letting the form be placed
        // elsewhere, so robot coordinates stay predictable.
        mainForm->SetPosition(poDesigned);
        mainForm->SetBounds(0, 0, 300, 200);
        button = new TButton(mainForm);
        button->SetName("MainButton");
        button->SetBounds(10, 10, 75, 25);
        button->SetParent(mainForm);
        // Clicks on the main button are counted in clicks, which must stay at 0 while a box is
        // open.
        button->OnClick = TNotifyEvent::Of<&TCounter::Tick>(&clicks);
        panel = new TPanel(mainForm);
        panel->SetBounds(10, 60, 100, 50);
        panel->SetParent(mainForm);
        mainForm->Show();
        robot.RunUntilIdle();
    }
    // ModalIdleHook belongs to Application, not to the test, and each test's lambda captures that
    // test's locals by reference, so it must be cleared before the next test's modal loops can
    // call it.
    void TearDown() override { Application->ModalIdleHook = nullptr; }
};

TEST_F(ModalFixture, OtherWindowsTakeNoInputWhileTheBoxIsOpen)
{
    bool mainAcceptsInput = true;
    // The hook is called with the modal form while its loop runs, so everything inside happens
    // before ShowMessageDialog returns.
    Application->ModalIdleHook = [&](TCustomForm* box) {
        mainAcceptsInput = Application->AcceptsInput(mainForm);
        // This click must not reach the main button's OnClick; clicks.Count is checked after the
        // box closes.
        robot.Click(button);
        robot.Key(VK_SPACE);   // keys go nowhere either, even if the main form is active
        robot.Key(VK_RETURN);
        // The stray click and keys must not have closed the box.
        EXPECT_TRUE(box->Visible());
        // The box answers as soon as it is clicked again.
        robot.Click(robot.Find("OKButton"));
    };
    // The click on the box's OK button ends its loop, so the dialog returns IDOK.
    EXPECT_EQ(ShowMessageDialog("Modal", "Box", MB_OK), IDOK);
    EXPECT_FALSE(mainAcceptsInput);
    EXPECT_EQ(clicks.Count, 0);

    robot.Click(button);   // and afterwards it works again
    EXPECT_EQ(clicks.Count, 1);
}

TEST_F(ModalFixture, AModalLoopLeftByAnExceptionLeavesNoStaleModalForm)
{
    auto* outer = new TForm(mainForm);
    auto* inner = new TForm(mainForm);
    std::string innerError;
    bool outerStillModal = false, innerHidden = false;
    // The hook runs once per modal loop: first for outer, where it opens inner modally, then for
    // inner, where it throws. The exception leaves inner's ShowModal into the catch here, and the
    // checks that follow see the state the outer loop is left in.
    Application->ModalIdleHook = [&](TCustomForm* modal) {
        if (modal == inner)
            throw std::runtime_error("inner loop failed");
        try {
            inner->ShowModal();
        } catch (const std::runtime_error& e) {
            innerError = e.what();
        }
        // Once inner's loop has unwound, outer must again be the modal form and inner must take no
        // input.
        outerStillModal = Application->ModalForm() == outer && !Application->AcceptsInput(inner);
        innerHidden = !inner->Visible();
        // Ending outer's loop from inside its own hook makes its ShowModal return mrOk.
        outer->SetModalResult(mrOk);
    };
    EXPECT_EQ(outer->ShowModal(), mrOk);
    EXPECT_EQ(innerError, "inner loop failed");
    EXPECT_TRUE(outerStillModal);
    EXPECT_TRUE(innerHidden);

    // With only one loop open, the exception must leave ShowModal itself; afterwards no modal form
    // may remain, outer must be hidden and the main button must take clicks again.
    Application->ModalIdleHook = [&](TCustomForm*) { throw std::runtime_error("only loop failed"); };
    EXPECT_THROW(outer->ShowModal(), std::runtime_error);
    EXPECT_EQ(Application->ModalForm(), nullptr);
    EXPECT_FALSE(outer->Visible());
    robot.Click(button);
    EXPECT_EQ(clicks.Count, 1);
}

TEST_F(ModalFixture, TimersTickAndWindowsRepaintInsideTheBoxLoop)
{
    // A 100 ms interval and 350 ms of clock advanced inside the loop give 350 / 100 = 3 ticks, the
    // count checked after the box closes.
    auto* timer = new TTimer(mainForm);
    timer->SetInterval(100);
    timer->SetOnTimer(TNotifyEvent::Of<&TCounter::Tick>(&ticks));
    // PaintCount must grow past this value, which shows that the box loop still delivers paints to
    // the main form's panel.
    int paintsBefore = panel->PaintCount();
    int ticksInside = 0;
    Application->ModalIdleHook = [&](TCustomForm*) {
        robot.AdvanceClock(350);
        ticksInside = ticks.Count;
        panel->SetCaption("repainted");
        robot.RunUntilIdle();
        // Return closes the box so ShowMessageDialog returns; its result is not checked here.
        robot.Key(VK_RETURN);
    };
    ShowMessageDialog("Waiting", "Box", MB_RETRYCANCEL | MB_ICONEXCLAMATION);
    EXPECT_EQ(ticksInside, 3);
    EXPECT_GT(panel->PaintCount(), paintsBefore);
}

TEST_F(ModalFixture, TheBoxFitsItsTextAndWrapsLongTextWithinAMaximumWidth)
{
    int shortWidth = 0, longWidth = 0, longLines = 0, lineHeight = 0, iconLeft = -1, textLeft = 0;
    bool centred = false;
    Application->ModalIdleHook = [&](TCustomForm* box) {
        TControl* text = robot.Find("MessageText");
        shortWidth = box->ClientWidth();
        lineHeight = text->Height();
        iconLeft = robot.Find("MessageIcon")->Left();
        textLeft = text->Left();
        RECT work = Screen->WorkAreaRect();
        // The box counts as centred when its middle lies within one pixel of the work area's
        // middle on both axes; the tolerance absorbs integer halving, e.g. a width of 301 halves
        // to 150.
        centred = std::abs(box->Left() + box->Width() / 2 - (work.left + work.right) / 2) <= 1 &&
                  std::abs(box->Top() + box->Height() / 2 - (work.top + work.bottom) / 2) <= 1;
        robot.Key(VK_RETURN);
    };
    ShowMessageDialog("Short.", "Box", MB_OK | MB_ICONHAND);
    EXPECT_TRUE(centred);
    // The icon is taken as 32 pixels wide, and the text must start strictly to the right of it.
    EXPECT_LT(iconLeft + 32, textLeft);

    std::string longText;
    // Forty copies of a 19-character sentence make 760 characters, far more than one line of the
    // capped width can hold.
    for (int i = 0; i < 40; ++i)
        longText += "Total A/D failure. ";
    Application->ModalIdleHook = [&](TCustomForm* box) {
        longWidth = box->ClientWidth();
        // The line count is the text control's height divided by the one-line height measured for
        // the short message.
        longLines = robot.Find("MessageText")->Height() / lineHeight;
        robot.Key(VK_RETURN);
    };
    ShowMessageDialog(longText, "Box", MB_OK | MB_ICONHAND);
    // A short message gives a narrow box; a long one widens it, but only up to 520 client pixels,
    // and wraps onto five lines or more instead.
    EXPECT_LT(shortWidth, 200);
    EXPECT_GT(longWidth, shortWidth);
    EXPECT_LE(longWidth, 520);
    EXPECT_GE(longLines, 5);
}

TEST_F(ModalFixture, ARetryCancelBoxWithTheExclamationIcon)
{
    int yellow = 0;
    Application->ModalIdleHook = [&](TCustomForm* box) {
        std::unique_ptr<TBitmap> picture = robot.Snapshot(box);
        RECT icon = robot.Find("MessageIcon")->SurfaceRect();
        // Scans the 32x32 square at the icon's top left in the box snapshot and counts pixels
        // exactly equal to 0xFFFF00; more than 200 of the 1024 must match.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (picture->Canvas()->Pixel(icon.left + x, icon.top + y) == 0xFFFF00)
                    ++yellow;
        // For a person to look at.
        robot.Display().SaveScreenPng(ScreenshotPath("dialogs_retry_cancel"));
        robot.Key(VK_RETURN);
    };
    // The style is passed as one raw number; the test only requires that Return gives IDCANCEL.
    EXPECT_EQ(ShowMessageDialog("Total A/D failure. The card may not be installed, or it may be installed at a "
                                "different base address.",
                                "Total A/D failure", 0x00050135),
              IDCANCEL);
    EXPECT_GT(yellow, 200);
}

}   // namespace
