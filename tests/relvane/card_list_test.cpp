// SPDX-License-Identifier: MIT
// The window as its description builds it, and the card list filled from
// what the driver reports.
#include "tests/relvane/relvane_fixture.h"

#include "toolkit/graphics/Icon.h"
#include "toolkit/streaming/Streaming.h"

namespace relvane_test {
namespace {

using RelvaneCardList = PanelFixture;

// Checks the window's layout as its description gives it, the compiled-in icon, and how Open fills
// the card list from the driver's answers. Cards that do not answer are queried but left out, and
// CardNumbers maps each list position back to its card number. Parameterised suites cover empty
// lists, where only the count and reason queries may reach the driver, and the item text built
// from name, identifier and number.
TEST_F(RelvaneCardList, WindowIsBuiltFromItsDescription)
{
    driver.Cards = {Card("IO", 1)};
    Open();
    EXPECT_EQ(form->Name(), "MainForm");
    EXPECT_EQ(form->Caption(), "Isolated Relvane");
    EXPECT_EQ(form->Width(), 352);
    EXPECT_EQ(form->Height(), 283);
    EXPECT_EQ(form->ClientWidth(), 344);
    EXPECT_EQ(form->Position(), poDefaultPosOnly);
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_EQ(form->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(form->Font()->Height(), -11);

    // Stacked by their design tops, whatever their order in the description.
    struct Group {
        TGroupBox* Box;
        const char* Caption;
        int Top, Height;
    };
    // Each group is alTop, so its top is the sum of the heights above it: 0, then 45, then
    // 45+40=85, 125 and 165.
    for (const Group& g : {Group{form->GroupBox1, "Card", 0, 45}, Group{form->InGroup0, "Isolated Inputs 0-7", 45, 40},
                           Group{form->InGroup1, "Isolated Inputs 8-15", 85, 40},
                           Group{form->OutGroup0, "Relay/FET Outputs 0-7", 125, 40},
                           Group{form->OutGroup1, "Relay/FET Outputs 8-15", 165, 40}}) {
        SCOPED_TRACE(g.Caption);
        EXPECT_EQ(g.Box->Caption(), g.Caption);
        EXPECT_EQ(g.Box->Parent(), form);
        EXPECT_EQ(Where(g.Box), "0," + std::to_string(g.Top) + " 344x" + std::to_string(g.Height));
        EXPECT_EQ(g.Box->Align(), alTop);
    }

    TComboBox* combo = form->CardCombo;
    EXPECT_EQ(combo->Parent(), form->GroupBox1);
    EXPECT_EQ(Where(combo), "8,16 240x21");
    EXPECT_EQ(combo->Style(), csDropDownList);
    EXPECT_EQ(combo->Anchors(), (TAnchors{akLeft, akTop, akRight}));
    TButton* go = form->GoButton;
    EXPECT_EQ(go->Parent(), form->GroupBox1);
    // Go at 256 plus 80 ends at 336, leaving 8 pixels to the group's 344-pixel width, the same
    // margin as the combo's left edge at 8.
    EXPECT_EQ(Where(go), "256,16 80x21");
    EXPECT_EQ(go->Caption(), "Go");
    EXPECT_EQ(go->Anchors(), (TAnchors{akTop, akRight}));

    // The 15 ms refresh timer stays off and no check box exists until Go opens a card, so both
    // arrays hold only null entries here.
    EXPECT_FALSE(form->ReadTime->Enabled());
    EXPECT_EQ(form->ReadTime->Interval(), 15u);
    for (TCheckBox* box : form->InputBoxes)
        EXPECT_EQ(box, nullptr);
    for (TCheckBox* box : form->OutputBoxes)
        EXPECT_EQ(box, nullptr);
}

TEST_F(RelvaneCardList, IconIsCompiledInAndDecodes)
{
    TIcon icon;
    icon.LoadFromBytes(FindResource(MainUnit::TMainForm::IconResource));
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Height(), 32);
}

TEST_F(RelvaneCardList, ListedCardsAreChosenFromWithGoFocused)
{
    // Card 1 does not answer, so the list holds two items while CardNumbers keeps their real
    // numbers 0 and 2.
    driver.Cards = {Card("Relay8", 0x1234), SilentCard(), Card("FET16", 0xAB)};
    Open();
    // One count query, then one QueryCardInfo per card number including the silent one, and no
    // register access before Go.
    EXPECT_EQ(driver.TakeCalls(), (Calls{"GetNumCards()", "QueryCardInfo(0)", "QueryCardInfo(1)", "QueryCardInfo(2)"}));
    // Item text is the name, the identifier as at least four uppercase hex digits in brackets,
    // then @ and the card number: 0xAB becomes 00AB.
    EXPECT_EQ(Items(), (std::vector<std::string>{"Relay8[1234] @0", "FET16[00AB] @2"}));
    EXPECT_EQ(form->CardNumbers, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(form->CardCombo->ItemIndex(), 0);
    EXPECT_TRUE(form->GoButton->Enabled());
    EXPECT_EQ(form->ActiveControl(), form->GoButton);
    EXPECT_TRUE(form->GoButton->Focused());
}

// Asked only when no card is listed.
const char* const Why = "BrevantLastProblem(4096)";

// One empty-list scenario: Count overrides the reported card count when set, SilentCards adds that
// many non-answering cards, and Expected is the full call sequence the driver must see.
struct EmptyCase {
    const char* What;
    std::optional<int32_t> Count;
    int SilentCards;
    Calls Expected;
};

class RelvaneEmptyList : public PanelFixture, public testing::WithParamInterface<EmptyCase> {};

TEST_P(RelvaneEmptyList, LeavesNothingToDoButClose)
{
    // With Count unset the driver reports the number of scripted cards, so NoCard answers 0 and
    // EveryQueryFails answers 3.
    driver.Count = GetParam().Count;
    for (int i = 0; i < GetParam().SilentCards; ++i)
        driver.Cards.push_back(SilentCard());
    Open();
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(form->CardCombo->ItemIndex(), -1);
    EXPECT_FALSE(form->GoButton->Enabled());

    // Whatever the user tries, nothing else reaches the driver but the
    // question why it has no cards.
    robot.Click(form->GoButton);
    robot.Key(VK_RETURN);
    robot.Click(form->CardCombo);
    robot.Key(VK_DOWN);
    robot.Key(VK_ESCAPE);
    // 100 ms covers six 15 ms periods, so a started refresh timer would have read registers.
    robot.AdvanceClock(100);
    EXPECT_EQ(driver.Calls, GetParam().Expected);
    EXPECT_EQ(form->InputBoxes[0], nullptr);
}

// A negative count queries no card even with two silent cards scripted, while failing queries are
// each made once before the reason is asked.
INSTANTIATE_TEST_SUITE_P(Cases, RelvaneEmptyList,
                         testing::Values(EmptyCase{"NoCard", std::nullopt, 0, {"GetNumCards()", Why}},
                                         EmptyCase{"NegativeCount", -3, 2, {"GetNumCards()", Why}},
                                         EmptyCase{"EveryQueryFails",
                                                   std::nullopt,
                                                   3,
                                                   {"GetNumCards()", "QueryCardInfo(0)", "QueryCardInfo(1)",
                                                    "QueryCardInfo(2)", Why}}),
                         [](const testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.What); });

// When set, ReportedSize replaces the name size the driver hands back; the expected texts keep
// that size less one terminator byte, never more than the 256-byte buffer.
struct TextCase {
    const char* What;
    std::string Name;
    uint32_t DeviceId;
    std::optional<uint32_t> ReportedSize;
    std::string Expected;
};

class RelvaneItemText : public PanelFixture, public testing::WithParamInterface<TextCase> {};

// The card under test is card 1; card 0 is there to make the number show.
TEST_P(RelvaneItemText, ShowsNameIdentifierAndNumber)
{
    TScriptedCard card = Card(GetParam().Name, GetParam().DeviceId);
    card.ReportedSize = GetParam().ReportedSize;
    driver.Cards = {Card("first", 0), card};
    Open();
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items()[1], GetParam().Expected);
}

// Worked: size 4 on ABCDEF keeps 3 bytes, ABC; 0x1ABCD gets five digits, so four is only a minimum
// width; a 300-byte name is cut at the 256-byte buffer.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelvaneItemText,
    testing::Values(TextCase{"Example", "ABC", 0xFF, std::nullopt, "ABC[00FF] @1"},
                    TextCase{"FourDigits", "IO", 0xBEEF, std::nullopt, "IO[BEEF] @1"},
                    TextCase{"FiveDigits", "IO", 0x1ABCD, std::nullopt, "IO[1ABCD] @1"},
                    TextCase{"AllDigits", "IO", 0xFFFFFFFF, std::nullopt, "IO[FFFFFFFF] @1"},
                    TextCase{"EmptyName", "", 0x12, std::nullopt, "[0012] @1"},
                    TextCase{"SizeZero", "IGNORED", 0x12, 0, "[0012] @1"},
                    TextCase{"SizeCutsTheName", "ABCDEF", 0x12, 4, "ABC[0012] @1"},
                    TextCase{"FullBuffer", std::string(255, 'n'), 1, std::nullopt, std::string(255, 'n') + "[0001] @1"},
                    // The library claims more than the 256-byte buffer holds.
                    TextCase{"SizeBeyondTheBuffer", std::string(300, 'n'), 1, std::nullopt,
                             std::string(256, 'n') + "[0001] @1"},
                    TextCase{"HugeSize", std::string(256, 'n'), 1, 0xFFFFFFFF, std::string(256, 'n') + "[0001] @1"},
                    // Names are UTF-8; the panel's texts are in its code page.
                    TextCase{"Utf8Name", "\xE2\x82\xAC \xC3\xA9", 1, std::nullopt, "\x80 \xE9[0001] @1"},
                    // What the code page cannot show is left out, as typed text is.
                    TextCase{"BeyondTheCodePage", "Card \xE2\x86\x92 2", 1, std::nullopt, "Card  2[0001] @1"},
                    TextCase{"SizeCutsACharacter", "A\xC3\xA9", 1, 3, "A[0001] @1"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.What); });

}   // namespace
}   // namespace relvane_test
