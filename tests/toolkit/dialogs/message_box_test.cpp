// SPDX-License-Identifier: MIT
#include "platform/MessageLoop.h"
#include "testing/Robot.h"
#include "toolkit/dialogs/Dialogs.h"
#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Show runs one box modally. While the box waits, the idle hook records its buttons and focus and
// then runs the test's action once.
struct DialogFixture : ::testing::Test {
    TRobot robot;
    // Filled from the box's TButton components, sorted by Left, so the order is what the user
    // sees, whatever the order they were made in.
    std::vector<std::string> seenButtons;   // names, left to right
    std::string seenFocus;
    // The number of times the hook has run for the current box; reset after each box.
    int hookCalls = 0;

    // Shows a box; `act` runs once inside its loop, with the box.
    int Show(UINT type, std::function<void(TCustomForm*)> act, const std::string& text = "Text",
             const std::string& caption = "Caption")
    {
        // The box is expected to close on the first action. A second call means it stayed open, so
        // the test fails, and a result no case expects ends the box.
        Application->ModalIdleHook = [this, act](TCustomForm* box) {
            if (++hookCalls > 1) {
                ADD_FAILURE() << "the box stayed open after the test acted";
                box->SetModalResult(mrAbort + 100);
                return;
            }
            Record(box);
            act(box);
        };
        // Blocks until the box is answered and returns the button's answer, such as IDOK.
        int result = ShowMessageDialog(text, caption, type);
        // Cleared after each box, and the counter reset, so the next Show in a loop of cases
        // starts again at one and no hook captures this fixture after it.
        Application->ModalIdleHook = nullptr;
        hookCalls = 0;
        return result;
    }

    void Record(TCustomForm* box)
    {
        std::vector<TButton*> buttons;
        for (int i = 0; i < box->ComponentCount(); ++i)
            if (auto* b = dynamic_cast<TButton*>(box->Components(i)))
                buttons.push_back(b);
        // Sorting by Left turns component order into left-to-right screen order.
        std::sort(buttons.begin(), buttons.end(), [](TButton* a, TButton* b) { return a->Left() < b->Left(); });
        seenButtons.clear();
        for (TButton* b : buttons)
            seenButtons.push_back(b->Name());
        // Empty when the box has no active control.
        seenFocus = box->ActiveControl() ? box->ActiveControl()->Name() : "";
    }

    std::function<void(TCustomForm*)> ClickOn(const std::string& name)
    {
        // The button is found by name when the hook runs, which is while the box is showing.
        return [this, name](TCustomForm* box) { robot.Click(robot.Find(name)); };
    }
    std::function<void(TCustomForm*)> Press(WORD key)
    {
        return [this, key](TCustomForm*) { robot.Key(key); };
    }
};

using MessageBoxButtons = DialogFixture;

TEST_F(MessageBoxButtons, EachStyleShowsItsButtonsAndAnswersWithTheOneClicked)
{
    struct Case {
        UINT type;
        std::vector<std::string> buttons;
        std::string click;
        int result;
    };
    // For each style: the buttons expected from left to right, the one to click, and the answer
    // that click must give.
    const std::vector<Case> cases{
        {MB_OK, {"OKButton"}, "OKButton", IDOK},
        {MB_OKCANCEL, {"OKButton", "CancelButton"}, "CancelButton", IDCANCEL},
        {MB_OKCANCEL, {"OKButton", "CancelButton"}, "OKButton", IDOK},
        {MB_ABORTRETRYIGNORE, {"AbortButton", "RetryButton", "IgnoreButton"}, "AbortButton", IDABORT},
        {MB_ABORTRETRYIGNORE, {"AbortButton", "RetryButton", "IgnoreButton"}, "IgnoreButton", IDIGNORE},
        {MB_YESNOCANCEL, {"YesButton", "NoButton", "CancelButton"}, "NoButton", IDNO},
        {MB_YESNO, {"YesButton", "NoButton"}, "YesButton", IDYES},
        {MB_RETRYCANCEL, {"RetryButton", "CancelButton"}, "RetryButton", IDRETRY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        EXPECT_EQ(Show(c.type, ClickOn(c.click)), c.result);
        EXPECT_EQ(seenButtons, c.buttons);
    }
    // Checked after every case has run: no component named MessageDialog is left once the boxes
    // have been answered.
    EXPECT_EQ(robot.FindComponent("MessageDialog"), nullptr);   // freed once answered
}

TEST_F(MessageBoxButtons, ButtonsAreCentredInARowWithTheClassicSizesAndCaptions)
{
    // The checks run inside the hook while the box is still showing; the Enter at the end closes
    // it so that the hook does not run again.
    Show(MB_YESNOCANCEL | MB_ICONQUESTION, [this](TCustomForm* box) {
        auto* yes = robot.Find<TButton>("YesButton");
        auto* no = robot.Find<TButton>("NoButton");
        auto* cancel = robot.Find<TButton>("CancelButton");
        EXPECT_EQ(yes->Caption(), "&Yes");
        EXPECT_EQ(no->Caption(), "&No");
        EXPECT_EQ(cancel->Caption(), "Cancel");
        for (TButton* b : {yes, no, cancel}) {
            EXPECT_EQ(b->Width(), 75);
            EXPECT_EQ(b->Height(), 23);
            EXPECT_EQ(b->Top(), yes->Top());
        }
        // The gap between Yes and No must be 6 to 8 pixels, and the gap between No and Cancel must
        // be the same.
        int gap = no->Left() - (yes->Left() + yes->Width());
        EXPECT_GE(gap, 6);
        EXPECT_LE(gap, 8);
        EXPECT_EQ(cancel->Left() - (no->Left() + no->Width()), gap);
        int leftSpace = yes->Left(), rightSpace = box->ClientWidth() - (cancel->Left() + cancel->Width());
        // Centred: the spaces left and right of the row may differ by at most one pixel, as an odd
        // remainder cannot split evenly.
        EXPECT_LE(std::abs(leftSpace - rightSpace), 1);
        // The row sits wholly below the message text.
        EXPECT_GT(yes->Top(), robot.Find("MessageText")->Top() + robot.Find("MessageText")->Height());
        robot.Key(VK_RETURN);
    });
}

TEST_F(MessageBoxButtons, EnterAnswersWithTheDefaultButtonWhichHasTheFocus)
{
    struct Case {
        UINT type;
        std::string focus;
        int result;
    };
    // Enter answers with the focused button, so each case gives the focused button's name along
    // with the answer expected.
    const std::vector<Case> cases{
        {MB_YESNOCANCEL, "YesButton", IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, "NoButton", IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, "CancelButton", IDCANCEL},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, "CancelButton", IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON3, "OKButton", IDOK},   // no third button: the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        EXPECT_EQ(Show(c.type, Press(VK_RETURN)), c.result);
        EXPECT_EQ(seenFocus, c.focus);
    }
}

TEST_F(MessageBoxButtons, EscapeAndTheCloseBoxAnswerCancelOrNoOrTheOnlyOK)
{
    struct Case {
        UINT type;
        int result;
    };
    // Abort/Retry/Ignore is left out: it cannot be escaped, as the next test shows.
    const std::vector<Case> cases{
        {MB_OK, IDOK},    {MB_OKCANCEL, IDCANCEL},    {MB_YESNOCANCEL, IDCANCEL},
        {MB_YESNO, IDNO}, {MB_RETRYCANCEL, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Show(c.type, Press(VK_ESCAPE)), c.result);
        // The close box is tried with the second button as default, so the answer cannot depend on
        // which button has the focus.
        EXPECT_EQ(Show(c.type | MB_DEFBUTTON2,
                       [this](TCustomForm* box) {
                           robot.Display().RequestClose(platform::NativeWindowOf(box->Handle()));
                           robot.RunUntilIdle();
                       }),
                  c.result);
    }
}

TEST_F(MessageBoxButtons, AbortRetryIgnoreCannotBeEscaped)
{
    // Neither Escape nor a close request may end this box: it stays visible with no modal result,
    // and only a real button click, here Retry, answers.
    int result = Show(MB_ABORTRETRYIGNORE, [this](TCustomForm* box) {
        robot.Key(VK_ESCAPE);
        robot.Display().RequestClose(platform::NativeWindowOf(box->Handle()));
        robot.RunUntilIdle();
        EXPECT_TRUE(box->Visible());
        EXPECT_EQ(box->ModalResult(), mrNone);
        robot.Click(robot.Find("RetryButton"));
    });
    EXPECT_EQ(result, IDRETRY);
}

TEST_F(MessageBoxButtons, TheSystemMessageBoxCallShowsTheDialogWithTextAndCaption)
{
    std::string shownText, shownCaption;
    bool stayOnTop = false;
    // Set directly instead of through Show, so the one-call check does not apply; it is cleared at
    // the end of the test.
    Application->ModalIdleHook = [&](TCustomForm* box) {
        shownText = robot.Find("MessageText")->Caption();
        shownCaption = box->Caption();
        // True only when the box both stays on top and has a dialog border.
        stayOnTop = box->FormStyle() == fsStayOnTop && box->BorderStyle() == bsDialog;
        robot.Click(robot.Find("NoButton"));
    };
    // The '&' must reach the text as written, and the answer is the one clicked, IDNO.
    EXPECT_EQ(MessageBox(nullptr, "Retry & go on?", "A question", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(shownText, "Retry & go on?");
    EXPECT_EQ(shownCaption, "A question");
    EXPECT_TRUE(stayOnTop);
    Application->ModalIdleHook = nullptr;
}

}   // namespace
