// SPDX-License-Identifier: MIT
// The filter popup: sixteen jumpers and sixteen check boxes, jumper n and
// box n mirroring each other.
#include "tests/settings/settings_fixture.h"

namespace settings_test {
namespace {

// Each test starts with the filter popup pinned open, reached the way a user would: Start pressed,
// then a click on the filter circle.
struct SettingsFilters : SettingsFixture {
    void SetUp() override
    {
        StartAndPressStart();
        TPopupForm* popup = OpenPinned(form->FilterHighlight);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a missing
        // popup.
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->Visible());
    }
    TTwoJumper* FJ(int n) const { return Jumper("FJ" + std::to_string(n)); }
    TCheckBox* Box(int n) const { return Check("FilterCheck" + std::to_string(n)); }
    // Filters 0 .. 15 as text ("1" on), once from the jumpers and once from the boxes.
    std::string FromJumpers() const
    {
        std::string out;
        for (int n = 0; n < 16; ++n)
            out += FJ(n)->Closed() ? '1' : '0';
        return out;
    }
    std::string FromBoxes() const
    {
        std::string out;
        for (int n = 0; n < 16; ++n)
            out += Box(n)->Checked() ? '1' : '0';
        return out;
    }
    // n must lie in 0 to 15. For example, Only(3) gives "0001000000000000".
    static std::string Only(int n)
    {
        std::string out(16, '0');
        out[static_cast<size_t>(n)] = '1';
        return out;
    }
};

TEST_F(SettingsFilters, EveryFilterStartsOff)
{
    EXPECT_EQ(FromJumpers(), std::string(16, '0'));
    EXPECT_EQ(FromBoxes(), std::string(16, '0'));
}

TEST_F(SettingsFilters, CheckingFilter9ClosesItsJumper)
{
    ASSERT_EQ(Box(9)->Caption(), "Filter 9");
    ClickOn(Box(9));
    EXPECT_TRUE(Box(9)->Checked());
    EXPECT_EQ(FromJumpers(), Only(9));
}

TEST_F(SettingsFilters, ClickingFJ12ChecksFilter12AndClickingItAgainUnchecksIt)
{
    ClickOn(FJ(12));
    EXPECT_TRUE(FJ(12)->Closed());
    EXPECT_EQ(FromBoxes(), Only(12));
    ClickOn(FJ(12));
    EXPECT_FALSE(FJ(12)->Closed());
    EXPECT_EQ(FromBoxes(), std::string(16, '0'));
}

// Each pair of clicks toggles a filter on and back off, so every round starts from all filters
// off.
TEST_F(SettingsFilters, EachBoxAndJumperStandForTheSameFilterBothWays)
{
    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE("filter " + std::to_string(n));
        EXPECT_EQ(Box(n)->Caption(), "Filter " + std::to_string(n));
        ClickOn(Box(n));
        EXPECT_EQ(FromJumpers(), Only(n));
        ClickOn(Box(n));
        EXPECT_EQ(FromJumpers(), std::string(16, '0'));
        ClickOn(FJ(n));
        EXPECT_EQ(FromBoxes(), Only(n));
        ClickOn(FJ(n));
        EXPECT_EQ(FromBoxes(), std::string(16, '0'));
    }
}

TEST_F(SettingsFilters, TheJumpersStandFromFilter15OnTheLeftToFilter0OnTheRight)
{
    for (int n = 0; n < 15; ++n)
        EXPECT_GT(FJ(n)->Left(), FJ(n + 1)->Left()) << "FJ" << n;
    // A gap between the two groups of eight, each with its ends labelled.
    EXPECT_GT(FJ(7)->Left() - FJ(8)->Left(), FJ(6)->Left() - FJ(7)->Left());
    // Searches the panel's children for a label with the exact caption. It returns null when there
    // is none, which the ASSERT below catches.
    auto labelOver = [this](const std::string& caption) -> TLabel* {
        for (int i = 0; i < form->FilterPanel->ControlCount(); ++i)
            if (auto* label = dynamic_cast<TLabel*>(form->FilterPanel->Controls(i));
                label && label->Caption() == caption)
                return label;
        return nullptr;
    };
    TLabel* f15 = labelOver("F 15");
    TLabel* f8 = labelOver("F 8");
    TLabel* f7 = labelOver("F 7");
    TLabel* f0 = labelOver("F 0");
    ASSERT_TRUE(f15 && f8 && f7 && f0);
    // The "+ 1" makes this "right edge at or before the jumper's left". F 15 and F 7 stand left of
    // their groups, while F 8 and F 0 stand right of theirs.
    EXPECT_LT(f15->Left() + f15->Width(), FJ(15)->Left() + 1);
    EXPECT_GT(f8->Left(), FJ(8)->Left());
    EXPECT_LT(f7->Left() + f7->Width(), FJ(7)->Left() + 1);
    EXPECT_GT(f0->Left(), FJ(0)->Left());
}

TEST_F(SettingsFilters, TabGoesThroughTheBoxesInTheOrderTheyWereLaidDown)
{
    // Two clicks give box 0 the focus and leave it unchecked, so tabbing starts from FilterCheck0
    // with no filter changed.
    ClickOn(Box(0));
    ClickOn(Box(0));
    TPopupForm* popup = form->FilterHighlight->Popup();
    std::vector<std::string> visited{popup->ActiveControl()->Name()};
    for (int i = 0; i < 15; ++i) {
        robot.Key(VK_TAB);
        visited.push_back(popup->ActiveControl()->Name());
    }
    std::vector<std::string> expected;
    // Boxes 11 and 10, and 15 and 14, come in swapped order in the Tab sequence.
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10, 12, 13, 15, 14})
        expected.push_back("FilterCheck" + std::to_string(n));
    EXPECT_EQ(visited, expected);
    // Moving the focus with Tab must not toggle any box.
    EXPECT_EQ(FromBoxes(), std::string(16, '0'));
}

TEST_F(SettingsFilters, TheFiltersAreKeptWhenThePopupIsClosedAndOpenedAgain)
{
    // One filter is set from its box and one from its jumper, so after reopening, both views must
    // show both filters.
    ClickOn(Box(3));
    ClickOn(FJ(14));
    TPopupForm* popup = form->FilterHighlight->Popup();
    ClickOn(DoneButtonOf(form->FilterHighlight));
    ASSERT_FALSE(popup->Visible());

    // The popup pointer taken earlier is checked again, so reopening must reuse the same popup.
    robot.MoveOver(form->FilterHighlight);
    ASSERT_TRUE(popup->Visible());
    std::string expected = Only(3);
    // Gives "0001000000000010".
    expected[14] = '1';
    EXPECT_EQ(FromJumpers(), expected);
    EXPECT_EQ(FromBoxes(), expected);
}

}   // namespace
}   // namespace settings_test
