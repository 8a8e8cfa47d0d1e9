// SPDX-License-Identifier: MIT
// Choosing an item of a combo box: by the user (arrow keys, letters), which
// raises OnChange, or by code, which does not; replacing items; and a combo
// read from a window description.
#include "tests/toolkit/stdctrls/combo_fixture.h"

#include "toolkit/streaming/Streaming.h"

namespace {

using ComboSelect = ComboFixture;

TEST_F(ComboSelect, ArrowKeysOnAClosedComboChooseTheNextOrPreviousItem)
{
    combo->SetFocus();
    robot.Key(VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 0);
    robot.Key(VK_DOWN);
    robot.Key(VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 2);
    robot.Key(VK_UP);
    EXPECT_EQ(combo->Text(), "Beta");
    robot.Key(VK_NEXT);
    EXPECT_EQ(combo->ItemIndex(), 3);
    robot.Key(VK_DOWN);   // already the last: no change
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(events.Log, (std::vector<std::string>{"click", "change Alpha", "click", "change Beta", "click",
                                                    "change Gamma", "click", "change Beta", "click", "change Delta"}));
}

TEST_F(ComboSelect, CodeChangesTheSelectionWithoutChangeEvents)
{
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->Text(), "Gamma");
    combo->SetText("Beta");   // the text of an item chooses it
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->SetText("no such item");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "no such item");
    combo->SetItemIndex(7);   // out of range: nothing chosen
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    combo->SetItemIndex(3);
    combo->Items()->SetString(0, "Aleph");
    EXPECT_TRUE(events.Log.empty());

    robot.RunUntilIdle();
    int paints = combo->PaintCount();
    combo->SetItemIndex(3);
    combo->SetText("Delta");
    combo->SetStyle(csDropDown);
    combo->SetItemHeight(13);
    robot.RunUntilIdle();
    EXPECT_EQ(combo->PaintCount(), paints);
}

TEST_F(ComboSelect, AChooseOnlyComboShowsOnlyItsItems)
{
    combo->SetStyle(csDropDownList);
    combo->SetText("no such item");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    combo->SetText("Gamma");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_TRUE(events.Log.empty());
}

TEST_F(ComboSelect, ReplacingAnItemKeepsItsPlaceAndObject)
{
    TComboEvents tag;   // any object attached to an item
    combo->Items()->SetObject(2, &tag);
    combo->SetItemIndex(2);
    combo->Items()->SetString(2, "Channel 2\tgood");
    EXPECT_EQ(combo->Items()->Count(), 4);
    EXPECT_EQ(combo->Items()->Strings(2), "Channel 2\tgood");
    EXPECT_EQ(combo->Items()->Objects(2), &tag);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "Channel 2\tgood");   // the chosen item's new text is shown
    combo->Items()->SetString(0, "Aleph");         // another item: the shown text stays
    EXPECT_EQ(combo->Text(), "Channel 2\tgood");

    // The selection follows its item when items come or go before it, and is gone with it.
    combo->Items()->Insert(0, "Zero");
    EXPECT_EQ(combo->ItemIndex(), 3);
    combo->Items()->Delete(1);
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->Items()->Delete(2);
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(0);
    combo->Items()->Clear();
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_TRUE(events.Log.empty());
}

TEST_F(ComboSelect, LettersChooseTheNextItemStartingWithThem)
{
    combo->Items()->SetStrings({"Apple", "banana", "Avocado", "Cherry"});
    combo->SetStyle(csDropDownList);
    combo->SetFocus();
    robot.Type("a");
    EXPECT_EQ(combo->Text(), "Apple");
    robot.Type("a");
    EXPECT_EQ(combo->Text(), "Avocado");
    robot.Type("a");   // round again
    EXPECT_EQ(combo->Text(), "Apple");
    robot.Type("B");
    EXPECT_EQ(combo->Text(), "banana");
    robot.Type("z");   // no item: nothing happens
    EXPECT_EQ(combo->Text(), "banana");
    EXPECT_EQ(events.Count("change"), 4);
}

TEST(ComboDescription, ItemIndexSurvivesReadingInEitherOrder)
{
    TRobot robot;
    const char* orders[] = {
        R"(object Form1: TForm
  object Combo1: TComboBox
    Left = 8
    Top = 16
    Width = 240
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    Items.Strings = (
      'one'
      'two'
      'three')
    ItemIndex = 1
    TabOrder = 0
  end
end
)",
        R"(object Form1: TForm
  object Combo1: TComboBox
    ItemIndex = 2
    Text = 'typed'
    Items.Strings = (
      'one'
      'two'
      'three')
  end
end
)"};
    const char* expected[] = {"two", "three"};
    for (int i = 0; i < 2; ++i) {
        auto* form = new TForm(Application);
        ReadDescription(form, orders[i], "combo", nullptr);
        auto* combo = dynamic_cast<TComboBox*>(form->FindComponent("Combo1"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->ItemIndex(), i + 1);
        EXPECT_EQ(combo->Text(), expected[i]);
        if (i == 0) {
            EXPECT_EQ(combo->Style(), csDropDownList);
            EXPECT_EQ(combo->Width(), 240);
            // Written back, the items come before the index that refers to them.
            std::string written = WriteDescription(form, nullptr);
            EXPECT_LT(written.find("Items.Strings"), written.find("ItemIndex = 1"));
            EXPECT_EQ(written.find("Caption"), std::string::npos);
        }
        form->Free();
    }
}

}   // namespace
