// SPDX-License-Identifier: MIT
// Edit boxes as a user types into them: OnChange and OnKeyPress, selecting
// with the mouse and the keyboard, the clipboard, read-only boxes, the length
// limit, AutoSelect and sideways scrolling.
#include "tests/toolkit/stdctrls/stdctrls_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace stdctrls_test;

namespace {

// Fixture for tests on a single edit box; Edit stays null until ShowEdit places it, so tests that
// place their own boxes leave it unset.
struct StdCtrlsEdit : ::testing::Test, TFormFixture {
    TEdit* Edit = nullptr;

    // A shown form with one focused edit box holding `text`, the caret at its end.
    void ShowEdit(const std::string& text)
    {
        Edit = Place<TEdit>("Edit1", 10, 10);
        Edit->SetText(text);
        // Handlers are attached after SetText, so the starting text records no change.
        Edit->OnChange = TNotifyEvent::Of<&TRecorder::Changed>(&Events);
        Edit->OnKeyPress = TKeyPressEvent::Of<&TRecorder::KeyPressed>(&Events);
        Show();
        // End runs after Show so it reaches the focused box; then the log is cleared, leaving only
        // what the test itself does.
        Robot.Key(VK_END);
        Events.Log.clear();
    }
    int Changes() const { return Events.Count("OnChange Edit1"); }
    // The client x where the characters of `prefix` end, in the middle of the next character.
    int XAfter(const std::string& prefix, const std::string& next)
    {
        // Text starts 3 pixels into the box, and adding half the next character's width lands in
        // its middle: if "al" measures 10 and "p" 6 pixels, the result is 3 + 10 + 3 = 16.
        return 3 + MeasureText(Edit->Font(), prefix, DT_NOPREFIX).cx +
               MeasureText(Edit->Font(), next, DT_NOPREFIX).cx / 2;
    }
    POINT At(int x) { return Robot.ScreenPointOf(Edit, x, Edit->Height() / 2); }
};

struct TEditCase {
    const char* Name;
    const char* Start;   // the text, the caret at its end
    // Acts on the shown form's robot and box, after End has put the caret at the end of Start.
    std::function<void(TRobot&, TEdit*)> Act;
    const char* Text;   // afterwards
    int Changes;
};

TEST(StdCtrlsEditChanges, OnChangeFollowsEveryChangeOfTheTextAndNothingElse)
{
    const TEditCase cases[] = {
        {"typing", "", [](TRobot& r, TEdit*) { r.Type("abc"); }, "abc", 3},
        {"backspace", "abc", [](TRobot& r, TEdit*) { r.Key(VK_BACK); }, "ab", 1},
        {"backspace at the start", "abc", [](TRobot& r, TEdit*) { r.Key(VK_HOME), r.Key(VK_BACK); }, "abc", 0},
        {"delete", "abc", [](TRobot& r, TEdit*) { r.Key(VK_HOME), r.Key(VK_DELETE); }, "bc", 1},
        {"delete at the end", "abc", [](TRobot& r, TEdit*) { r.Key(VK_DELETE); }, "abc", 0},
        {"cut", "abc", [](TRobot& r, TEdit*) { r.Key(VK_LEFT, {ssShift}), r.Key('X', {ssCtrl}); }, "ab", 1},
        {"cut with nothing selected", "abc", [](TRobot& r, TEdit*) { r.Key('X', {ssCtrl}); }, "abc", 0},
        {"shift+delete cuts", "abc",
         [](TRobot& r, TEdit*) { r.Key(VK_HOME), r.Key(VK_RIGHT, {ssShift}), r.Key(VK_DELETE, {ssShift}); }, "bc", 1},
        {"paste", "ab", [](TRobot& r, TEdit*) { r.Paste("xyz"); }, "abxyz", 1},
        {"shift+insert pastes", "ab",
         [](TRobot& r, TEdit*) { r.Display().SetClipboardText("q"), r.Key(VK_INSERT, {ssShift}); }, "abq", 1},
        {"paste of nothing", "ab", [](TRobot& r, TEdit*) { r.Paste(""); }, "ab", 0},
        {"text from code", "ab", [](TRobot&, TEdit* e) { e->SetText("new"); }, "new", 1},
        {"the same text from code", "ab", [](TRobot&, TEdit* e) { e->SetText("ab"); }, "ab", 0},
        {"selected text from code", "ab", [](TRobot&, TEdit* e) { e->SelectAll(), e->SetSelText("c"); }, "c", 1},
        {"typing over a selection", "hello world",
         [](TRobot& r, TEdit*) {
             // From the end, Ctrl+Shift+Left selects "world"; the first typed letter replaces it,
             // and each of the five letters raises its own change.
             r.Key(VK_LEFT, {ssShift, ssCtrl}), r.Type("there");
         },
         "hello there", 5},
        {"typing the selected character again", "a",
         [](TRobot& r, TEdit*) { r.Key(VK_HOME), r.Key(VK_END, {ssShift}), r.Type("a"); }, "a", 0},
        {"escape and enter type nothing", "a", [](TRobot& r, TEdit*) { r.Key(VK_ESCAPE), r.Key(VK_RETURN); }, "a", 0},
    };
    // Each case builds its own form, so no text or selection from one case reaches the next.
    for (const TEditCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormFixture f;
        auto* edit = f.Place<TEdit>("Edit1", 10, 10);
        // A second box that must stay empty, showing that the keys went only to Edit1.
        auto* other = f.Place<TEdit>("Other", 10, 40);
        edit->SetText(c.Start);
        edit->OnChange = TNotifyEvent::Of<&TRecorder::Changed>(&f.Events);
        f.Show();
        f.Robot.Key(VK_END);
        c.Act(f.Robot, edit);
        EXPECT_EQ(edit->Text(), c.Text);
        EXPECT_EQ(f.Events.Count("OnChange Edit1"), c.Changes);
        EXPECT_EQ(other->Text(), "");
    }
}

TEST_F(StdCtrlsEdit, AKeyPressHandlerReplacesOrSwallowsTypedCharacters)
{
    ShowEdit("");
    // KeyRule edits each typed character in place: 'a' becomes 'b' and 'x' becomes 0, which
    // swallows it. The log shows every key reaching OnKeyPress but a change only for the two that
    // were inserted.
    Events.KeyRule = [](char& key) {
        if (key == 'a')
            key = 'b';
        if (key == 'x')
            key = 0;
    };
    Robot.Type("axc");
    EXPECT_EQ(Edit->Text(), "bc");
    EXPECT_EQ(Events.Log, (std::vector<std::string>{"OnKeyPress a", "OnChange Edit1", "OnKeyPress x", "OnKeyPress c",
                                                    "OnChange Edit1"}));
    // Backspace passes through OnKeyPress too, and a handler can stop it.
    Robot.Key(VK_BACK);
    EXPECT_EQ(Edit->Text(), "b");
    // A rule that zeroes every key stops Backspace as well.
    Events.KeyRule = [](char& key) { key = 0; };
    Robot.Key(VK_BACK);
    EXPECT_EQ(Edit->Text(), "b");
}

TEST_F(StdCtrlsEdit, PastingInsertsTheFirstLineAsItIsWithoutOnKeyPress)
{
    ShowEdit("<>");
    Events.KeyRule = [](char& key) { key = 0; };   // would refuse anything typed
    Robot.Key(VK_LEFT);
    Robot.Paste("first line\r\nsecond line");
    EXPECT_EQ(Edit->Text(), "<first line>");
    EXPECT_EQ(Events.Count("OnChange Edit1"), 1);
    EXPECT_EQ(Events.Log.size(), 1u) << "nothing went through OnKeyPress";
    // One for '<' plus the ten characters of "first line" puts the caret at 11, just before '>'.
    EXPECT_EQ(Edit->SelStart(), 11) << "the caret follows the pasted text";
}

TEST_F(StdCtrlsEdit, CopyAndCutPutTheSelectionOnTheClipboard)
{
    ShowEdit("copy me");
    Robot.Key(VK_LEFT, {ssShift, ssCtrl});
    Robot.Key('C', {ssCtrl});
    EXPECT_EQ(Robot.Display().ClipboardText(), "me");
    Robot.Key(VK_HOME);
    Robot.Key(VK_RIGHT, {ssShift});
    Robot.Key(VK_INSERT, {ssCtrl});
    EXPECT_EQ(Robot.Display().ClipboardText(), "c");
    // Ctrl+X then cuts the still-selected 'c', leaving the clipboard holding the same text.
    Robot.Key('X', {ssCtrl});
    EXPECT_EQ(Edit->Text(), "opy me");
    EXPECT_EQ(Robot.Display().ClipboardText(), "c");
}

TEST_F(StdCtrlsEdit, TheKeyboardMovesTheCaretAndShiftSelects)
{
    ShowEdit("one two three");
    struct TStep {
        WORD Key;
        TShiftState Shift;
        int SelStart, SelLength;
    };
    // "one two three" has 13 characters; "two" starts at 4 and "three" at 8. SelStart is the
    // selection's lower end and SelLength its size, so Ctrl+Shift+Left on the selection 4..13
    // leaves 4..8, which is start 4, length 4.
    const TStep steps[] = {
        {VK_HOME, {}, 0, 0},
        {VK_RIGHT, {ssShift}, 0, 1},
        {VK_RIGHT, {ssShift, ssCtrl}, 0, 4},   // to the start of the next word
        {VK_RIGHT, {}, 4, 0},                  // collapses to the selection's end
        {VK_END, {ssShift}, 4, 9},
        {VK_LEFT, {ssShift, ssCtrl}, 4, 4},   // back to the start of "three"
        {VK_LEFT, {}, 4, 0},                  // collapses to the selection's start
        {VK_RIGHT, {ssCtrl}, 8, 0},
        {VK_HOME, {ssShift}, 0, 8},
        {'A', {ssCtrl}, 0, 13},
        {VK_LEFT, {}, 0, 0},
        {VK_END, {}, 13, 0},
        {VK_LEFT, {}, 12, 0},
    };
    for (const TStep& step : steps) {
        Robot.Key(step.Key, step.Shift);
        EXPECT_EQ(Edit->SelStart(), step.SelStart) << "after key " << step.Key;
        EXPECT_EQ(Edit->SelLength(), step.SelLength) << "after key " << step.Key;
    }
    EXPECT_EQ(Changes(), 0);
}

TEST_F(StdCtrlsEdit, TheMouseSelectsByDraggingDoubleClickingAndShiftClicking)
{
    ShowEdit("alpha beta gamma");
    // Press in "beta" between 'b' and 'e', drag into "gamma" between 'g' and 'a'.
    Robot.MoveTo(At(XAfter("alpha ", "b") + 1));
    Robot.Press();
    Robot.MoveTo(At(XAfter("alpha beta ", "g") + 1));
    Robot.Release();
    EXPECT_EQ(Edit->SelText(), "eta g");

    // The clock moves on so the next clicks are not taken as part of a double-click with the
    // earlier ones.
    Robot.AdvanceClock(1000);
    Robot.MoveTo(At(XAfter("alpha be", "t")));
    Robot.Click();
    // Two quick clicks in the middle of 't' select the whole word around it.
    Robot.Click();
    EXPECT_EQ(Edit->SelText(), "beta");

    Robot.AdvanceClock(1000);
    // Two pixels before the middle of 'p' falls on its left boundary, index 2.
    Robot.MoveTo(At(XAfter("al", "p") - 2));   // just before 'p'
    Robot.Click();
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 0);
    Robot.Display().PressKey(VK_SHIFT);
    Robot.MoveTo(At(XAfter("alpha bet", "a") + 3));   // just after 'a'
    Robot.Click();
    Robot.Display().ReleaseKey(VK_SHIFT);
    // The shift-click extends the selection from 2 to just after the 'a' of "beta", index 10,
    // giving "pha beta".
    EXPECT_EQ(Edit->SelText(), "pha beta");

    // Dragging past the right end selects to the end.
    Robot.AdvanceClock(1000);
    // x 2 lies left of where the text starts at 3, so the press is at index 0.
    Robot.MoveTo(At(2));
    Robot.Press();
    Robot.MoveTo(Robot.ScreenPointOf(Edit, Edit->Width() + 40, 5));
    Robot.Release();
    EXPECT_EQ(Edit->SelText(), "alpha beta gamma");
}

TEST_F(StdCtrlsEdit, AReadOnlyBoxRefusesChangesButSelectsAndCopies)
{
    ShowEdit("fixed");
    // Every editing route below is tried while the box is read-only: typing, Backspace, Delete,
    // paste and cut.
    Edit->SetReadOnly(true);
    Robot.Type("x");
    Robot.Key(VK_BACK);
    Robot.Key(VK_HOME);
    Robot.Key(VK_DELETE);
    Robot.Paste("pasted");
    Robot.Key(VK_END, {ssShift});
    Robot.Key('X', {ssCtrl});
    EXPECT_EQ(Edit->Text(), "fixed");
    EXPECT_EQ(Changes(), 0);
    // Shift+End still selected all five characters, so selection works while editing does not.
    EXPECT_EQ(Edit->SelLength(), 5);
    Robot.Key('C', {ssCtrl});
    EXPECT_EQ(Robot.Display().ClipboardText(), "fixed");
    // Code can still change it.
    Edit->SetText("code");
    EXPECT_EQ(Edit->Text(), "code");
}

TEST_F(StdCtrlsEdit, MaxLengthLimitsTypingAndPastingButNotCode)
{
    ShowEdit("");
    Edit->SetMaxLength(5);
    Robot.Type("abcdefg");
    EXPECT_EQ(Edit->Text(), "abcde");
    Robot.Key(VK_LEFT, {ssShift});
    Robot.Key(VK_LEFT, {ssShift});
    // Shift+Left twice selects "de", leaving room for two of the five pasted characters.
    Robot.Paste("12345");
    EXPECT_EQ(Edit->Text(), "abc12") << "the paste fills the room the selection left";
    Edit->SetText("longer than five");
    EXPECT_EQ(Edit->Text(), "longer than five");
}

TEST_F(StdCtrlsEdit, TabIntoABoxSelectsItsTextAndAClickPlacesTheCaret)
{
    auto* first = Place<TEdit>("First", 10, 10);
    auto* second = Place<TEdit>("Second", 10, 40);
    second->SetText("select me");
    Show();
    ASSERT_TRUE(first->Focused());
    Robot.Key(VK_TAB);
    ASSERT_TRUE(second->Focused());
    // AutoSelect selected all nine characters of "select me" when Tab brought the focus, so typing
    // replaced them.
    EXPECT_EQ(second->SelLength(), 9);
    Robot.Type("new");
    EXPECT_EQ(second->Text(), "new");

    second->SetText("click me");
    Robot.Click(first);
    Robot.AdvanceClock(1000);
    Robot.MoveTo(Robot.ScreenPointOf(second, 2, 10));
    // Focus that arrives by a click places the caret where the click was, here at x 2, index 0,
    // and selects nothing.
    Robot.Click();
    EXPECT_EQ(second->SelStart(), 0);
    EXPECT_EQ(second->SelLength(), 0);

    second->SetAutoSelect(false);
    Robot.Key(VK_TAB, {ssShift});
    Robot.Key(VK_TAB);
    EXPECT_EQ(second->SelLength(), 0);
}

TEST_F(StdCtrlsEdit, TextFromCodeLeavesTheCaretAtTheStartWithNothingSelected)
{
    ShowEdit("old text");
    Edit->SetText("brand new");
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 0);
    Robot.Type(">");
    EXPECT_EQ(Edit->Text(), ">brand new");
}

TEST_F(StdCtrlsEdit, UpperCaseBoxesConvertWhatIsTypedPastedAndSet)
{
    ShowEdit("mixed");
    Edit->SetCharCase(ecUpperCase);
    EXPECT_EQ(Edit->Text(), "MIXED");
    Robot.Key(VK_END);
    Robot.Type("ab");
    Robot.Paste("\xe9t\xe9");   // accented letters of code page 1252
    // The typed and pasted lower-case letters, the accented ones too, come out upper-case.
    EXPECT_EQ(Edit->Text(), "MIXEDAB\xc9T\xc9");
}

// The caret is the only full-height column of black in a box of dots.
bool CaretShows(TRobot& robot, TForm* form, TEdit* edit)
{
    // Snapshots the form and, inside a two-pixel margin of the box's surface, measures each
    // column's longest run of pure-black pixels; dots make only short runs, so a run of 10 or more
    // can only be the caret.
    std::unique_ptr<TBitmap> shot = robot.Snapshot(form);
    RECT r = edit->SurfaceRect();
    for (int x = r.left + 2; x < r.right - 2; ++x) {
        int run = 0, longest = 0;
        for (int y = r.top + 2; y < r.bottom - 2; ++y) {
            run = (shot->ScanLine(y)[x] & 0xFFFFFFu) == 0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= 10)
            return true;
    }
    return false;
}

TEST_F(StdCtrlsEdit, TheTextScrollsSidewaysToKeepTheCaretInView)
{
    ShowEdit("");
    Edit->SetWidth(60);
    // 80 dots are far wider than the 60-pixel box, so the end of the text is only in view if the
    // box has scrolled.
    Robot.Type(std::string(80, '.'));
    EXPECT_TRUE(CaretShows(Robot, Form, Edit)) << "at the end of a long text";
    Robot.Key(VK_HOME);
    EXPECT_TRUE(CaretShows(Robot, Form, Edit)) << "back at the start";
    Robot.Key(VK_END);
    Robot.Key(VK_TAB);   // no other control: the focus stays, the caret shows
    EXPECT_TRUE(CaretShows(Robot, Form, Edit)) << "at the end again";
}

TEST_F(StdCtrlsEdit, SettingAPropertyToItsValueRepaintsNothing)
{
    ShowEdit("same");
    Robot.RunUntilIdle();
    int paints = Edit->PaintCount();
    Edit->SetText("same");
    Edit->SetSelStart(Edit->SelStart());
    Edit->SetSelLength(0);
    Edit->SetBorderStyle(bsSingle);
    Edit->SetCharCase(ecNormal);
    Robot.RunUntilIdle();
    // Each setter was given the value already in place, so none of them may schedule a repaint.
    EXPECT_EQ(Edit->PaintCount(), paints);
}

}   // namespace
