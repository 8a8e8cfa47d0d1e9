// SPDX-License-Identifier: MIT
// Typing in a combo box: the drop-down style edits its text like an edit
// box; the choose-only style refuses typing.
#include "tests/toolkit/stdctrls/combo_fixture.h"

namespace {

using ComboEdit = ComboFixture;

TEST_F(ComboEdit, TypingChangesTheTextAndRaisesOnChangeForEachCharacter)
{
    combo->SetItemIndex(0);
    combo->SetFocus();   // entering selects the whole text: typing replaces it
    robot.Type("Be");
    EXPECT_EQ(combo->Text(), "Be");
    EXPECT_EQ(combo->ItemIndex(), -1);
    robot.Type("ta");   // the text of an item chooses it
    EXPECT_EQ(combo->ItemIndex(), 1);
    robot.Type("\b");
    EXPECT_EQ(combo->Text(), "Bet");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->SelStart(), 3);
    EXPECT_EQ(events.Log,
              (std::vector<std::string>{"change B", "change Be", "change Bet", "change Beta", "change Bet"}));
}

TEST_F(ComboEdit, TheCaretMovesAndShiftSelectsLikeInAnEditBox)
{
    combo->SetText("hello world");
    ASSERT_TRUE(combo->Focused());
    EXPECT_EQ(combo->SelLength(), 0);   // text from code selects nothing
    robot.Key(VK_HOME);
    robot.Key(VK_RIGHT);
    EXPECT_EQ(combo->SelStart(), 1);
    EXPECT_EQ(combo->SelLength(), 0);
    robot.Key(VK_RIGHT, TShiftState{ssShift});
    robot.Key(VK_RIGHT, TShiftState{ssShift});
    EXPECT_EQ(combo->SelStart(), 1);
    EXPECT_EQ(combo->SelLength(), 2);
    robot.Type("EL");
    EXPECT_EQ(combo->Text(), "hELlo world");
    robot.Key(VK_END);
    robot.Key(VK_DELETE);   // nothing after the caret
    robot.Key(VK_HOME);
    robot.Key(VK_DELETE);
    EXPECT_EQ(combo->Text(), "ELlo world");
    EXPECT_EQ(events.Count("change"), 3);
}

TEST_F(ComboEdit, TheMouseSetsTheCaretAndSelects)
{
    combo->SetText("one two three");
    robot.MoveTo(robot.ScreenPointOf(combo, 4, 10));   // left of the first letter
    robot.Click();
    EXPECT_EQ(combo->SelStart(), 0);
    EXPECT_EQ(combo->SelLength(), 0);
    robot.AdvanceClock(1000);   // a second press now is no double click
    robot.Press();
    robot.MoveTo(robot.ScreenPointOf(combo, 100, 10));
    robot.Release();
    EXPECT_GT(combo->SelLength(), 5);
    EXPECT_FALSE(combo->DroppedDown());
    robot.AdvanceClock(1000);
    robot.DoubleClick(combo);   // selects the word there
    const std::string& text = combo->Text();
    size_t start = static_cast<size_t>(combo->SelStart()), end = start + static_cast<size_t>(combo->SelLength());
    ASSERT_GT(end, start);
    EXPECT_EQ(text.substr(start, end - start).find(' '), std::string::npos);
    EXPECT_TRUE(start == 0 || text[start - 1] == ' ');
    EXPECT_TRUE(end == text.size() || text[end] == ' ');
}

TEST_F(ComboEdit, AChooseOnlyComboRefusesTyping)
{
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(1);
    combo->SetFocus();
    robot.Type("xyz\b");
    robot.Key('V', TShiftState{ssCtrl});
    robot.Key(VK_DELETE);
    EXPECT_EQ(combo->Text(), "Beta");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_TRUE(events.Log.empty());
}

}   // namespace
