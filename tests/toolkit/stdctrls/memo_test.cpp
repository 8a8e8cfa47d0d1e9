// SPDX-License-Identifier: MIT
// Memos: the lines kept in step with the text, Enter and Tab, word wrap,
// moving and selecting over lines, and scrolling by keyboard, scroll bar and
// wheel.
#include "tests/toolkit/stdctrls/stdctrls_fixture.h"
#include "toolkit/stdctrls/ClassicScrollBar.h"

#include <gtest/gtest.h>

using namespace stdctrls_test;

namespace {

// Memo stays null until ShowMemo places it.
struct StdCtrlsMemo : ::testing::Test, TFormFixture {
    TMemo* Memo = nullptr;

    // Places the memo, routes OnChange to the recorder and shows the form. It then clears the log,
    // so setup events do not count.
    void ShowMemo()
    {
        Memo = Place<TMemo>("Memo1", 10, 10);
        Memo->OnChange = TNotifyEvent::Of<&TRecorder::Changed>(&Events);
        Show();
        Events.Log.clear();
    }
    void FillLines(int count)
    {
        for (int i = 0; i < count; ++i)
            Memo->Lines()->Add("line " + std::to_string(i));
    }
    // Counts the OnChange entries the recorder logged for Memo1.
    int Changes() const { return Events.Count("OnChange Memo1"); }
    // Turns memo-relative coordinates into the screen point the robot aims at.
    POINT At(int x, int y) { return Robot.ScreenPointOf(Memo, x, y); }
};

TEST_F(StdCtrlsMemo, LinesAndTextFollowEachOther)
{
    ShowMemo();
    Memo->Lines()->Add("first");
    Memo->Lines()->Add("second");
    EXPECT_EQ(Memo->Text(), "first\r\nsecond");
    // Each Add fires its own OnChange, so two lines give two changes.
    EXPECT_EQ(Changes(), 2);

    // Both CRLF and a bare LF split lines, while Text always writes CRLF back.
    Memo->SetText("a\r\nb\nc");
    EXPECT_EQ(Memo->Lines()->ToVector(), (std::vector<std::string>{"a", "b", "c"}));
    Memo->Lines()->SetString(1, "B");
    EXPECT_EQ(Memo->Text(), "a\r\nB\r\nc");

    // Typing Enter in the middle of a line splits it.
    Memo->SetFocus();
    Robot.Key(VK_HOME);
    // Home then Right puts the caret after "a", at the end of the first line.
    Robot.Key(VK_RIGHT);   // after "a"
    // The "\r" is typed as Enter. It ends the line "a1" and starts a new line holding "2", before
    // "B".
    Robot.Type("1\r2");
    EXPECT_EQ(Memo->Lines()->ToVector(), (std::vector<std::string>{"a1", "2", "B", "c"}));
    Memo->Lines()->Clear();
    EXPECT_EQ(Memo->Text(), "");
}

TEST_F(StdCtrlsMemo, EnterBreaksTheLineAndTabLeavesTheMemo)
{
    auto* ok = Place<TButton>("OK", 10, 200);
    ok->SetDefault(true);
    ok->OnClick = TNotifyEvent::Of<&TRecorder::Clicked>(&Events);
    ShowMemo();
    Memo->SetFocus();
    Robot.Type("one\rtwo");
    EXPECT_EQ(Memo->Text(), "one\r\ntwo");
    // While WantReturns is on, Enter stays in the memo and the default button is not clicked.
    EXPECT_EQ(Events.Count("OnClick OK"), 0);

    Memo->SetWantReturns(false);
    Robot.Key(VK_RETURN);
    EXPECT_EQ(Events.Count("OnClick OK"), 1) << "without WantReturns Enter goes to the default button";
    EXPECT_EQ(Memo->Text(), "one\r\ntwo");

    // Tab moves the focus on and is not typed into the text.
    Robot.Key(VK_TAB);
    EXPECT_FALSE(Memo->Focused());
    EXPECT_EQ(Memo->Text(), "one\r\ntwo");
}

TEST_F(StdCtrlsMemo, BackspaceAndArrowsTreatALineBreakAsOneCharacter)
{
    ShowMemo();
    Memo->SetText("ab\r\ncd");
    Memo->SetFocus();
    // Offset 4 follows a, b, CR and LF (offsets 0 to 3). Left jumps over both break characters to
    // 2, Right jumps back, and Backspace removes the whole break.
    Memo->SetSelStart(4);   // before "c"
    Robot.Key(VK_LEFT);
    EXPECT_EQ(Memo->SelStart(), 2);
    Robot.Key(VK_RIGHT);
    EXPECT_EQ(Memo->SelStart(), 4);
    Robot.Key(VK_BACK);
    EXPECT_EQ(Memo->Text(), "abcd");
    EXPECT_EQ(Memo->Lines()->Count(), 1);
    // The caret never stands between the CR and the LF.
    Memo->SetText("ab\r\ncd");
    // Offset 3 would fall between CR and LF, so the caret moves back to 2.
    Memo->SetSelStart(3);
    EXPECT_EQ(Memo->SelStart(), 2);
    // A one-character selection at the break covers both CR and LF.
    Memo->SetSelLength(1);
    EXPECT_EQ(Memo->SelText(), "\r\n");
}

TEST_F(StdCtrlsMemo, WordWrapBreaksLongLinesAtBlanks)
{
    ShowMemo();
    Memo->SetText("a sentence long enough to need more than one line in a memo this narrow");
    // Wrapping adds rows on screen (VisualLineCount) but still only one entry in Lines.
    EXPECT_EQ(Memo->Lines()->Count(), 1);
    int wrapped = Memo->VisualLineCount();
    EXPECT_GT(wrapped, 1);
    Memo->SetWordWrap(false);
    EXPECT_EQ(Memo->VisualLineCount(), 1);
    Memo->SetWordWrap(true);
    // At double the width the caption needs fewer rows.
    Memo->SetWidth(Memo->Width() * 2);
    EXPECT_LT(Memo->VisualLineCount(), wrapped);
}

TEST_F(StdCtrlsMemo, UpAndDownMoveBetweenLinesAndShiftSelectsOverThem)
{
    ShowMemo();
    Memo->SetText("first\r\nsecond\r\nthird");
    Memo->SetFocus();
    Robot.Key(VK_DOWN);
    // Down from offset 0 lands at 7, the length of "first\r\n".
    EXPECT_EQ(Memo->SelStart(), 7) << "the start of the second line";
    Robot.Key(VK_END);
    Robot.Key(VK_UP);
    // End puts the caret at 13, the end of "second". Up clamps to the end of the shorter first
    // line, 5.
    EXPECT_EQ(Memo->SelStart(), 5) << "the end of the shorter first line";
    Robot.Key(VK_DOWN, {ssShift});
    Robot.Key(VK_DOWN, {ssShift});
    // Two Shift+Down presses from offset 5 extend the selection to the end of the last line.
    EXPECT_EQ(Memo->SelText(), "\r\nsecond\r\nthird");
    // Ctrl+Home moves to 0 and collapses the selection.
    Robot.Key(VK_HOME, {ssCtrl});
    EXPECT_EQ(Memo->SelStart(), 0);
    EXPECT_EQ(Memo->SelLength(), 0);
}

TEST_F(StdCtrlsMemo, TheMouseSelectsAcrossLines)
{
    ShowMemo();
    Memo->SetText("first\r\nsecond\r\nthird");
    // The memo's row height, used to aim at the second and third rows.
    int lineHeight = MeasureText(Memo->Font(), "x").cy;
    Robot.MoveTo(At(1, 4));
    Robot.Press();
    // A drag from the start of the first row to near the right edge of the third row selects all
    // three lines.
    Robot.MoveTo(At(Memo->Width() - 6, 4 + 2 * lineHeight));
    Robot.Release();
    EXPECT_EQ(Memo->SelText(), "first\r\nsecond\r\nthird");
    // Time passes after the drag, so only the two clicks below count as a double click, which
    // selects the word "second".
    Robot.AdvanceClock(1000);
    Robot.MoveTo(At(12, 4 + lineHeight));
    Robot.Click();
    Robot.Click();
    EXPECT_EQ(Memo->SelText(), "second");
}

TEST_F(StdCtrlsMemo, TheCaretStaysInViewAndLinesAddedAtTheEndShow)
{
    ShowMemo();
    FillLines(40);
    // An oversized top line is clamped to the largest allowed one.
    Memo->SetTopLine(1000);
    int maxTop = Memo->TopLine();
    EXPECT_GT(maxTop, 0);
    // At the largest top line, the rows in view are the visual rows less that top line.
    int visible = Memo->VisualLineCount() - maxTop;
    EXPECT_GE(visible, 5);
    Memo->SetFocus();
    Robot.Key(VK_HOME, {ssCtrl});
    EXPECT_EQ(Memo->TopLine(), 0);
    Robot.Key(VK_END, {ssCtrl});
    EXPECT_EQ(Memo->TopLine(), maxTop);
    Robot.Key(VK_PRIOR);
    // Page Up moves by one row less than a page. For example, 40 rows with 8 in view give a top of
    // 32, and Page Up takes it to 25.
    EXPECT_EQ(Memo->TopLine(), maxTop - (visible - 1)) << "a page is the lines in view less one";

    Memo->SetText("");
    // Emptying the text brings the top line back to 0.
    EXPECT_EQ(Memo->TopLine(), 0);
    FillLines(3);
    for (int i = 0; i < 30; ++i)
        Memo->Lines()->Add("more " + std::to_string(i));
    // Lines added at the end scroll the view so that the last line sits on the bottom row.
    EXPECT_EQ(Memo->TopLine(), Memo->VisualLineCount() - visible) << "the last line added shows";
}

// Fixture for a memo with a vertical bar and 40 lines, scrolled to the top with the log cleared.
struct StdCtrlsMemoScrollBar : StdCtrlsMemo {
    void SetUp() override
    {
        ShowMemo();
        Memo->SetScrollBars(ssVertical);
        FillLines(40);
        Memo->SetTopLine(0);
        // Lets the bar and layout settle before each test starts.
        Robot.RunUntilIdle();
        Events.Log.clear();
    }
    // Points on the bar at the right inside the two-pixel border.
    POINT Bar(int y) { return At(Memo->Width() - 2 - ScrollBarSize / 2, y); }
    // Aims at the middle of the up arrow, the first bar-sized square below the 2-pixel border.
    POINT UpArrow() { return Bar(2 + ScrollBarSize / 2); }
    // Aims at the middle of the down arrow, the last bar-sized square above the bottom border.
    POINT DownArrow() { return Bar(Memo->Height() - 2 - ScrollBarSize / 2); }
};

TEST_F(StdCtrlsMemoScrollBar, TheArrowsScrollALineAndRepeatWhileHeld)
{
    Robot.MoveTo(DownArrow());
    Robot.Click();
    EXPECT_EQ(Memo->TopLine(), 1);
    Robot.MoveTo(UpArrow());
    Robot.Click();
    EXPECT_EQ(Memo->TopLine(), 0);
    Robot.Click();
    // At the first line, the up arrow does not scroll any further.
    EXPECT_EQ(Memo->TopLine(), 0) << "nothing above the first line";

    Robot.MoveTo(DownArrow());
    // Holding the arrow for a second makes it repeat, so the memo scrolls well past five lines.
    Robot.Press();
    Robot.AdvanceClock(1000);
    Robot.Release();
    int held = Memo->TopLine();
    EXPECT_GT(held, 5);
    Robot.AdvanceClock(1000);
    EXPECT_EQ(Memo->TopLine(), held) << "the repeat stops with the release";
    // Scrolling changes only the view and fires no OnChange.
    EXPECT_EQ(Changes(), 0);
}

TEST_F(StdCtrlsMemoScrollBar, TheTrackPagesAndTheThumbDrags)
{
    // A click on the track below the thumb scrolls a page of at least four lines.
    Robot.MoveTo(Bar(Memo->Height() - 2 - ScrollBarSize - 4));   // the track just above the down arrow
    Robot.Click();
    int page = Memo->TopLine();
    EXPECT_GE(page, 4);
    // Time passes so the second click counts as a new page step, landing at twice the first.
    Robot.AdvanceClock(1000);
    Robot.Click();
    EXPECT_EQ(Memo->TopLine(), 2 * page);

    // The thumb is the raised block in the track; drag it from wherever it is to the bottom and back to the top.
    std::unique_ptr<TBitmap> shot = Robot.Snapshot(Form);
    RECT r = Memo->SurfaceRect();
    int x = r.right - 2 - ScrollBarSize / 2;
    int thumbY = -1;
    // Scans the bar's middle column between the arrows for two neighbouring clBtnFace pixels, the
    // top of the thumb. Then it steps 3 pixels inside, in memo coordinates.
    for (int y = r.top + 2 + ScrollBarSize; y < r.bottom - 2 - ScrollBarSize && thumbY < 0; ++y)
        if ((shot->ScanLine(y)[x] & 0xFFFFFFu) == ColorToPixel(clBtnFace) &&
            (shot->ScanLine(y)[x + 1] & 0xFFFFFFu) == ColorToPixel(clBtnFace))
            thumbY = y - r.top + 3;
    ASSERT_GT(thumbY, 0);
    Robot.AdvanceClock(1000);
    Robot.MoveTo(Bar(thumbY));
    Robot.Press();
    // Dragging far past either end of the track clamps the view to the last and first positions.
    Robot.MoveTo(Bar(Memo->Height() + 50));
    int bottom = Memo->TopLine();
    Robot.MoveTo(Bar(-50));
    int top = Memo->TopLine();
    Robot.Release();
    EXPECT_GT(bottom, 2 * page);
    EXPECT_EQ(top, 0);
    Memo->SetTopLine(1000);
    // Clamping an oversized top line must give the same position the drag reached.
    EXPECT_EQ(Memo->TopLine(), bottom) << "the drag reached the last position";
}

TEST_F(StdCtrlsMemoScrollBar, TheWheelScrollsThreeLinesANotch)
{
    Robot.MoveOver(Memo);
    // One notch down scrolls 3 lines. Two notches up would give -3, which clamps to 0.
    Robot.Wheel(-1);
    EXPECT_EQ(Memo->TopLine(), 3);
    Robot.Wheel(1);
    Robot.Wheel(1);
    EXPECT_EQ(Memo->TopLine(), 0);
}

TEST_F(StdCtrlsMemoScrollBar, WithoutScrollBarsAClickAtTheRightEdgeGoesToTheText)
{
    Memo->SetScrollBars(ssNone);
    Memo->SetTopLine(0);
    // With no bar, the same spot is text: the click focuses the memo and does not scroll.
    Robot.MoveTo(DownArrow());
    Robot.Click();
    EXPECT_EQ(Memo->TopLine(), 0);
    EXPECT_TRUE(Memo->Focused());
}

}   // namespace
