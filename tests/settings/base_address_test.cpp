// SPDX-License-Identifier: MIT
// The base-address popup: the hexadecimal edit box and the seven address
// jumpers kept in step both ways.
#include "tests/settings/settings_fixture.h"

namespace settings_test {
namespace {

// Each test starts with the popup open, the box at "300" and the jumpers set to match.
struct SettingsBaseAddress : SettingsFixture {
    void SetUp() override
    {
        StartAndPressStart();
        ASSERT_NE(form->BaseHighlight->Popup(), nullptr);
        ASSERT_TRUE(form->BaseHighlight->Popup()->Visible());
    }
    void PasteAddress(const std::string& text)
    {
        // Selecting everything first makes the paste replace the whole text instead of inserting
        // at the caret.
        SelectAllOfBaseEdit();
        robot.Paste(text);
    }
    std::string Text() const { return form->BaseEdit->Text(); }
};

TEST_F(SettingsBaseAddress, ThePopupOpensAt300WithTheJumpersOfBits3To7Closed)
{
    EXPECT_EQ(Text(), "300");
    // The characters stand for bits 3 to 9, with '1' for a closed jumper, which is a 0 bit: 0x300
    // has only bits 8 and 9 set, so the string is "1111100".
    EXPECT_EQ(AddressJumpers(), "1111100");
    EXPECT_EQ(AddressJumpers(), PatternOf(0x300));

    // Seven lying jumpers, each with its bit number beside it.
    std::vector<TTwoJumper*> jumpers = JumpersOn(form->BasePanel);
    ASSERT_EQ(jumpers.size(), 7u);
    for (int bit = 3; bit <= 9; ++bit) {
        SCOPED_TRACE("bit " + std::to_string(bit));
        TTwoJumper* jumper = BaseJumper(bit);
        // Left, top, width and height: jumpers are 18 high but placed every 16 rows, so each
        // overlaps the next by two rows.
        EXPECT_EQ(BoundsOf(jumper), (std::vector<int>{96, 16 * (bit - 1), 34, 18}));
        EXPECT_EQ(jumper->Orientation(), otDown);
        EXPECT_EQ(jumper->Owner(), form);
        TLabel* label = nullptr;
        // A jumper's label is the one at the same top.
        for (int i = 0; i < form->BasePanel->ControlCount(); ++i)
            if (auto* l = dynamic_cast<TLabel*>(form->BasePanel->Controls(i)); l && l->Top() == jumper->Top())
                label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), std::to_string(bit));
        EXPECT_EQ(BoundsOf(label), (std::vector<int>{132, 16 * (bit - 1), 65, 17}));
        EXPECT_EQ(label->Layout(), tlCenter);
    }
}

TEST_F(SettingsBaseAddress, ClickingTheBit4JumperGives310WithItsFirstThreeCharactersSelected)
{
    // Bit 4's jumper was closed, so clicking opens it and sets 0x010, turning 0x300 into 0x310.
    ClickOn(BaseJumper(4));
    EXPECT_FALSE(BaseJumper(4)->Closed());
    EXPECT_EQ(Text(), "310");
    EXPECT_EQ(form->BaseEdit->SelStart(), 0);
    EXPECT_EQ(form->BaseEdit->SelLength(), 3);
    EXPECT_EQ(AddressJumpers(), PatternOf(0x310));

    // Closing bit 9 as well: its jumper was open, so the address loses 0x200.
    ClickOn(BaseJumper(9));
    // Bit 9 was set in 0x310, so closing its jumper leaves 0x110.
    EXPECT_EQ(Text(), "110");
    EXPECT_EQ(AddressJumpers(), PatternOf(0x110));
}

TEST_F(SettingsBaseAddress, WhereTwoJumpersOverlapTheHigherBitTakesTheClick)
{
    // Bit 3 covers rows 32 to 49 of the panel, bit 4 rows 48 to 65.
    ClickAt(robot.ScreenPointOf(BaseJumper(3), 17, 17));
    EXPECT_TRUE(BaseJumper(3)->Closed());
    EXPECT_FALSE(BaseJumper(4)->Closed());
    EXPECT_EQ(Text(), "310");
}

TEST_F(SettingsBaseAddress, AnAddressEnteredAsAWholeSetsTheJumpersAndIsShownInNormalForm)
{
    struct Case {
        const char* Entered;
        const char* Shown;
    };
    // Only bits 3 to 9 are kept. 3FF drops its low three bits to 3F8, FFF also loses the bits
    // above 9, and 0x1234 & 0x3F8 = 0x230. 301 falls to 300.
    const Case cases[] = {
        {"3F8", "3F8"},
        {"0", "0"},
        {"3FF", "3F8"},
        {"FFF", "3F8"},
        {"1234", "230"},
        {"3f8", "3F8"},
        {"108", "108"},
        {"301", "300"},
        // The largest value that converts; leading zeros do not count.
        {"7FFFFFFF", "3F8"},
        {"0000000000007FFFFFFF", "3F8"},
        {"00100", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Entered);
        PasteAddress(c.Entered);
        EXPECT_EQ(Text(), c.Shown);
        // The jumpers follow the shown value, not the text that was entered.
        EXPECT_EQ(AddressJumpers(), PatternOf(std::stoi(c.Shown, nullptr, 16)));
    }
}

TEST_F(SettingsBaseAddress, AnAddressBelow8TypedAloneBecomes0AtOnce)
{
    // The typed digit replaces the selected text. 3 or 7 has no bit from 3 up, so the box shows 0
    // at once and every jumper closes.
    for (const char* typed : {"3", "7"}) {
        SCOPED_TRACE(typed);
        PasteAddress("3F8");
        SelectAllOfBaseEdit();
        robot.Type(typed);
        EXPECT_EQ(Text(), "0");
        EXPECT_EQ(AddressJumpers(), "1111111");
    }
}

TEST_F(SettingsBaseAddress, AValueAbove7FFFFFFFIsIgnoredAndTheJumpersKeepTheirStates)
{
    // None of these fits 0x7FFFFFFF. The text stays as entered and the jumpers keep the 0x1F8 set
    // before.
    for (const char* entered : {"80000000", "FFFFFFFF", "123456789", "0000000080000000", "fffffffff"}) {
        SCOPED_TRACE(entered);
        PasteAddress("1F8");
        PasteAddress(entered);
        EXPECT_EQ(Text(), entered);
        EXPECT_EQ(AddressJumpers(), PatternOf(0x1F8));
    }
}

TEST_F(SettingsBaseAddress, OnlyHexadecimalDigitsAndBackspaceReachTheBoxAndLowerCaseArrivesUpperCase)
{
    // A value too large to convert stays as typed, so the keys show as they arrive.
    PasteAddress("80000000");
    // The box holds a value that does not convert, so it is not rewritten and each accepted key
    // shows as it arrives.
    robot.Type("f");
    EXPECT_EQ(Text(), "80000000F");
    robot.Type("g -xZ.");
    EXPECT_EQ(Text(), "80000000F");
    // The two backspaces remove the 'a' and then the 'F'.
    robot.Type("a\b\b");
    EXPECT_EQ(Text(), "80000000");
    // No text converted, so the jumpers still show 0x300 from the start.
    EXPECT_EQ(AddressJumpers(), PatternOf(0x300));

    // Over a selection: an ignored key leaves it; f replaces it and 0xF becomes 8.
    SelectAllOfBaseEdit();
    robot.Type("g");
    EXPECT_EQ(Text(), "80000000");
    robot.Type("f");
    // "F" is 0xF, which has only bit 3 from bit 3 up, so it is shown as 8.
    EXPECT_EQ(Text(), "8");
    EXPECT_EQ(AddressJumpers(), PatternOf(0x8));
}

// Alt with a letter is a menu keystroke, never text, even where the letter
// is a hexadecimal digit.
TEST_F(SettingsBaseAddress, AltWithALetterTypesNothingIntoTheBox)
{
    ClickOn(form->BaseEdit);
    ASSERT_TRUE(form->BaseEdit->Focused());
    // '3' is a digit, and Alt keeps it out as well.
    robot.Key('A', TShiftState{ssAlt});
    robot.Key('F', TShiftState{ssAlt});
    robot.Key('3', TShiftState{ssAlt});
    EXPECT_EQ(Text(), "300");
    EXPECT_EQ(AddressJumpers(), PatternOf(0x300));
}

TEST_F(SettingsBaseAddress, BackspaceTakesTheLastDigitAndTheRestIsReadAgain)
{
    PasteAddress("3F8");
    EXPECT_EQ(form->BaseEdit->SelStart(), 3);
    // The caret is at the end, so backspace leaves "3F". 0x3F & 0x3F8 = 0x38.
    robot.Key(VK_BACK);
    EXPECT_EQ(Text(), "38");
    EXPECT_EQ(AddressJumpers(), PatternOf(0x38));
}

TEST_F(SettingsBaseAddress, TheAddressIsKeptWhenThePopupIsClosedAndOpenedAgain)
{
    PasteAddress("2A8");
    TPopupForm* popup = form->BaseHighlight->Popup();
    // The popup is hidden, not freed, so reopening shows the same edit box and jumpers.
    ClickOn(DoneButtonOf(form->BaseHighlight));
    ASSERT_FALSE(popup->Visible());

    robot.MoveOver(form->BaseHighlight);
    ASSERT_TRUE(popup->Visible());
    EXPECT_EQ(Text(), "2A8");
    EXPECT_EQ(AddressJumpers(), PatternOf(0x2A8));
    EXPECT_EQ(JumpersOn(form->BasePanel).size(), 7u);
}

TEST_F(SettingsBaseAddress, ComingBackIntoTheEditBoxFromAPopupButtonMakesNoSecondSetOfJumpers)
{
    // 0x300 has bit 8 set, so its jumper was open. Closing it leaves 0x200.
    ClickOn(BaseJumper(8));
    ASSERT_EQ(Text(), "200");
    ClickOn(form->BaseEdit);
    TPopupForm* popup = form->BaseHighlight->Popup();
    // Tab moves on until a button outside the jumper panel takes the focus, with at most eight
    // presses.
    for (int i = 0; i < 8 && !dynamic_cast<TButton*>(popup->ActiveControl()); ++i)
        robot.Key(VK_TAB);
    ASSERT_NE(dynamic_cast<TButton*>(popup->ActiveControl()), nullptr);
    ASSERT_FALSE(form->BasePanel->ContainsControl(popup->ActiveControl()));

    ClickOn(form->BaseEdit);

    EXPECT_EQ(popup->ActiveControl(), form->BaseEdit);
    EXPECT_EQ(JumpersOn(form->BasePanel).size(), 7u);
    int jumpersOwned = 0;
    for (int i = 0; i < form->ComponentCount(); ++i)
        jumpersOwned += form->Components(i)->ClassNameIs("TTwoJumper");
    // The count of jumpers the form owns must stay the same. A second set made on returning to the
    // box would add seven.
    EXPECT_EQ(jumpersOwned, 7 + 11 + 16);
    EXPECT_EQ(Text(), "200");
    EXPECT_EQ(AddressJumpers(), PatternOf(0x200));
}

}   // namespace
}   // namespace settings_test
