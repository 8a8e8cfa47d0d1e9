// SPDX-License-Identifier: MIT
// The rich-text box as a user sees it: wrapped lines, scrolling by keys,
// scroll bar and wheel, and its background colour.
#include "testing/Robot.h"
#include "toolkit/comctrls/ComCtrls.h"

#include <gtest/gtest.h>

namespace {

std::string NumberedLines(int count)
{
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (int i = 0; i < count; ++i)
        rtf += "Line " + std::to_string(i) + "\\par ";
    return rtf + "}";
}

struct RichEditFixture : ::testing::Test {
    TRobot robot;
    TForm* form = nullptr;
    TRichEdit* rich = nullptr;

    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(40, 40, 320, 240);
        rich = new TRichEdit(form);
        rich->SetName("Rich");
        rich->SetParent(form);
        rich->SetBounds(8, 8, 185, 89);
        rich->SetReadOnly(true);
        rich->SetScrollBars(ssVertical);
        rich->LoadRtf(NumberedLines(30));
        form->Show();
        robot.RunUntilIdle();
    }

    // A point on the scroll bar, `fromBottom` pixels above the bottom edge.
    POINT BarPoint(int fromBottom) const
    {
        return robot.ScreenPointOf(rich, rich->Width() - 2 - 8, rich->Height() - 2 - fromBottom);
    }
};

TEST_F(RichEditFixture, KeysScrollByLinesAndPagesWithinTheDocument)
{
    ASSERT_EQ(rich->VisualLineCount(), 30);
    robot.Click(rich);
    ASSERT_TRUE(rich->Focused());

    robot.Key(VK_DOWN);
    robot.Key(VK_DOWN);
    EXPECT_EQ(rich->TopLine(), 2);
    robot.Key(VK_UP);
    EXPECT_EQ(rich->TopLine(), 1);
    robot.Key(VK_NEXT);
    int page = rich->TopLine() - 1;
    EXPECT_GE(page, 4);   // 85 pixels of 16-pixel lines show at least four whole lines
    robot.Key(VK_END, TShiftState{ssCtrl});
    int last = rich->TopLine();
    EXPECT_EQ(last, 30 - page);   // the last page shows the last line at the bottom
    robot.Key(VK_DOWN);
    robot.Key(VK_NEXT);
    EXPECT_EQ(rich->TopLine(), last);
    robot.Key(VK_HOME, TShiftState{ssCtrl});
    robot.Key(VK_UP);
    EXPECT_EQ(rich->TopLine(), 0);
}

TEST_F(RichEditFixture, TheScrollBarArrowsTrackAndThumbScroll)
{
    robot.MoveTo(BarPoint(8));   // the down arrow
    robot.Click();
    EXPECT_EQ(rich->TopLine(), 1);
    robot.MoveTo(robot.ScreenPointOf(rich, rich->Width() - 2 - 8, 2 + 8));   // the up arrow
    robot.Click();
    EXPECT_EQ(rich->TopLine(), 0);

    robot.MoveTo(BarPoint(16 + 4));   // the track just above the down arrow
    robot.Click();
    int page = rich->TopLine();
    EXPECT_GE(page, 4);

    // The thumb dragged from the top of the track past its bottom shows the end.
    rich->SetTopLine(0);
    robot.MoveTo(robot.ScreenPointOf(rich, rich->Width() - 2 - 8, 2 + 16 + 3));
    robot.Press();
    robot.MoveTo(BarPoint(20));
    robot.MoveTo(BarPoint(-40));
    robot.Release();
    int end = rich->TopLine();
    EXPECT_GT(end, page);
    robot.Click(rich);
    robot.Key(VK_NEXT);   // the keys cannot go further either
    EXPECT_EQ(rich->TopLine(), end);
}

TEST_F(RichEditFixture, TheWheelScrollsThreeLinesANotch)
{
    robot.MoveOver(rich);
    robot.Wheel(-1);
    EXPECT_EQ(rich->TopLine(), 3);
    robot.Wheel(1);
    EXPECT_EQ(rich->TopLine(), 0);
}

TEST_F(RichEditFixture, SettingTheSameTopLineRepaintsNothing)
{
    rich->SetTopLine(5);
    robot.RunUntilIdle();
    int paints = rich->PaintCount();
    rich->SetTopLine(5);
    rich->SetScrollBars(ssVertical);
    rich->SetWordWrap(true);
    robot.RunUntilIdle();
    EXPECT_EQ(rich->PaintCount(), paints);
    rich->SetTopLine(1000);
    EXPECT_LT(rich->TopLine(), 30);
}

TEST_F(RichEditFixture, LongParagraphsWrapInTheBoxWidthUnlessWordWrapIsOff)
{
    rich->LoadRtf("{\\rtf1 " + std::string("word ") + std::string(60, 'x') + " and many more words that go on and on}");
    int wrapped = rich->VisualLineCount();
    EXPECT_GE(wrapped, 3);   // the long word is broken too
    rich->SetWordWrap(false);
    EXPECT_EQ(rich->VisualLineCount(), 1);
    rich->SetWordWrap(true);
    rich->SetWidth(rich->Width() + 400);
    EXPECT_LT(rich->VisualLineCount(), wrapped);
}

TEST_F(RichEditFixture, PlainTextAndBackgroundColour)
{
    rich->LoadRtf("{\\rtf1 {\\b Title}\\par body \\emdash  text}");
    EXPECT_EQ(rich->PlainText(), "Title\r\nbody \x97 text");
    rich->SetColor(TColor(0x00DDDDDD));
    auto snapshot = robot.Snapshot(form);
    POINT inside{rich->Left() + 100, rich->Top() + rich->Height() - 6};   // below the text, left of the bar
    EXPECT_EQ(snapshot->Canvas()->Pixel(inside.x, inside.y), 0xDDDDDDu);
}

}   // namespace
