// SPDX-License-Identifier: MIT
// The interrupt popup: the list of levels and the eleven jumpers, at most one
// of them closed.
#include "tests/settings/settings_fixture.h"

namespace settings_test {
namespace {

// Each test starts with the interrupt popup pinned open, after Start has been pressed.
struct SettingsInterrupt : SettingsFixture {
    void SetUp() override
    {
        StartAndPressStart();
        TPopupForm* popup = OpenPinned(form->IRQHighlight);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->Visible());
    }
    // The level as the list box shows it, e.g. "None" or "IRQ10".
    std::string Level() const { return form->IRQBox->Text(); }
    // Chooses an item of the dropped-down list with the keyboard.
    void ChooseFromList(WORD key)
    {
        ClickOn(form->IRQBox);
        robot.Key(VK_F4);
        robot.Key(key);
        robot.Key(VK_RETURN);
    }
    // The label beside a jumper, in the same row of the panel.
    TLabel* LabelBeside(TTwoJumper* jumper) const
    {
        for (int i = 0; i < form->IRQPanel->ControlCount(); ++i)
            if (auto* label = dynamic_cast<TLabel*>(form->IRQPanel->Controls(i)))
                if (label->Top() >= jumper->Top() && label->Top() < jumper->Top() + jumper->Height())
                    return label;
        return nullptr;
    }
};

TEST_F(SettingsInterrupt, ThePopupOpensOnNoneWithEveryJumperOpen)
{
    // Item 0 is None. Item k + 1 is the level of jumper k.
    EXPECT_EQ(form->IRQBox->ItemIndex(), 0);
    EXPECT_EQ(Level(), "None");
    EXPECT_EQ(IRQJumpers(), "00000000000");
}

TEST_F(SettingsInterrupt, AltWithALetterSelectsNoLevelInTheList)
{
    ClickOn(form->IRQBox);
    robot.Key(VK_ESCAPE);   // the click dropped the list down
    ASSERT_TRUE(form->IRQBox->Focused());
    // With the list focused, neither Alt key combination may change the level.
    robot.Key('S', TShiftState{ssAlt});
    robot.Key('I', TShiftState{ssAlt});
    EXPECT_EQ(Level(), "None");
    EXPECT_EQ(IRQJumpers(), "00000000000");
}

TEST_F(SettingsInterrupt, AClickedJumperSelectsItsLevelAndOpensTheOthers)
{
    // IRQ3's label reads 6, so the level is IRQ6 and character 3 is closed.
    ClickOn(Jumper("IRQ3"));
    EXPECT_EQ(Level(), "IRQ6");
    EXPECT_EQ(IRQJumpers(), "00010000000");

    ClickOn(Jumper("IRQ5"));
    EXPECT_EQ(Level(), "IRQ9");
    EXPECT_EQ(IRQJumpers(), "00000100000");

    // Clicking the closed jumper again opens it, and the level returns to None.
    ClickOn(Jumper("IRQ5"));
    EXPECT_EQ(Level(), "None");
    EXPECT_EQ(IRQJumpers(), "00000000000");
}

TEST_F(SettingsInterrupt, EveryJumperSelectsTheLevelItsLabelShows)
{
    for (int k = 0; k <= 10; ++k) {
        TTwoJumper* jumper = Jumper("IRQ" + std::to_string(k));
        SCOPED_TRACE(jumper->Name());
        TLabel* label = LabelBeside(jumper);
        ASSERT_NE(label, nullptr);
        ClickOn(jumper);
        EXPECT_EQ(Level(), "IRQ" + label->Caption());
        EXPECT_EQ(form->IRQBox->ItemIndex(), k + 1);
        std::string expected(11, '0');
        expected[static_cast<size_t>(k)] = '1';
        EXPECT_EQ(IRQJumpers(), expected);
    }
}

TEST_F(SettingsInterrupt, ChoosingALevelInTheListClosesOnlyItsJumper)
{
    ClickOn(Jumper("IRQ2"));
    // End picks the last item, IRQ15, which is jumper IRQ10, the last character. Up then gives
    // IRQ14 (IRQ9), and Home gives None.
    ChooseFromList(VK_END);
    EXPECT_EQ(Level(), "IRQ15");
    EXPECT_EQ(IRQJumpers(), "00000000001");

    ChooseFromList(VK_UP);
    EXPECT_EQ(Level(), "IRQ14");
    EXPECT_EQ(IRQJumpers(), "00000000010");

    ChooseFromList(VK_HOME);
    EXPECT_EQ(Level(), "None");
    EXPECT_EQ(IRQJumpers(), "00000000000");
}

TEST_F(SettingsInterrupt, TheLevelIsKeptWhenThePopupIsLeftAndEnteredAgain)
{
    ClickOn(Jumper("IRQ6"));
    ASSERT_EQ(Level(), "IRQ10");
    TPopupForm* popup = form->IRQHighlight->Popup();
    // Out of the panel to a popup button, and back into the list.
    ClickOn(form->IRQBox);
    // Tabs at most eight times until a button has the focus. The ASSERT below fails if none was
    // reached.
    for (int i = 0; i < 8 && !dynamic_cast<TButton*>(popup->ActiveControl()); ++i)
        robot.Key(VK_TAB);
    ASSERT_NE(dynamic_cast<TButton*>(popup->ActiveControl()), nullptr);
    ClickOn(form->IRQBox);
    EXPECT_EQ(Level(), "IRQ10");
    // Character 6 is IRQ6, whose label reads 10.
    EXPECT_EQ(IRQJumpers(), "00000010000");

    // Closed with Done and opened again.
    ClickOn(DoneButtonOf(form->IRQHighlight));
    ASSERT_FALSE(popup->Visible());
    robot.MoveOver(form->IRQHighlight);
    ASSERT_TRUE(popup->Visible());
    EXPECT_EQ(Level(), "IRQ10");
    EXPECT_EQ(IRQJumpers(), "00000010000");
}

}   // namespace
}   // namespace settings_test
