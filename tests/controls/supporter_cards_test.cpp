// SPDX-License-Identifier: MIT
// The installed-cards window: its menu entry, the card search through the
// driver library, and what the header and the list say afterwards.
#include "tests/controls/supporter_fixture.h"

using namespace supporter_test;

namespace {

using SupporterCards = SupporterFixture;

TEST_F(SupporterCards, WithoutACardEventThereIsNoCardsWindowAndNoDriverIsLoaded)
{
    // Without UseCardEvent, there is no cards window, no menu entry and no driver load, and the
    // header keeps the series caption.
    MakeMainForm();
    TFakeDriver::Install(true, 3);
    StartProgram();
    EXPECT_EQ(sup->PCIForm(), nullptr);
    EXPECT_EQ(robot.FindComponent("DisplayPCI"), nullptr);
    EXPECT_EQ(TFakeDriver::Loads, 0);
    EXPECT_EQ(sup->HeaderLabel()->Caption(), "Quarrow-A Series Settings Program");
}

TEST_F(SupporterCards, ThreeCardsListTheLastOnesTextAndTheHeaderNamesTheProduct)
{
    MakeMainForm();
    UseCardEvent();
    // The driver is present and reports three cards. Each index is asked for its text in turn, and
    // the memo holds only the last text.
    TFakeDriver::Install(true, 3);
    product->CardTexts = {"A", "B", "C"};
    StartProgram();

    EXPECT_EQ(TFakeDriver::Loads, 1);
    EXPECT_EQ(product->CardCalls, (std::vector<int32_t>{0, 1, 2}));
    TPCIForm* cards = sup->PCIForm();
    ASSERT_NE(cards, nullptr);
    // The cards window is owned by the main form, stays on top and is visible as soon as the
    // program starts.
    EXPECT_EQ(cards->Owner(), mainForm);
    EXPECT_EQ(cards->Name(), "PCIForm");
    EXPECT_TRUE(cards->Visible());
    EXPECT_EQ(cards->Caption(), "Quarrow-A Cards installed");
    EXPECT_EQ(cards->FormStyle(), fsStayOnTop);
    EXPECT_EQ(cards->PCIMemo->Lines()->ToVector(), std::vector<std::string>{"C"});
    EXPECT_EQ(sup->HeaderLabel()->Caption(), "Quarrow-A Series Settings Program");

    // The menu entry comes first in "&File" and shows the window again.
    ASSERT_EQ(fileMenu->Count(), 2);
    // The new entry is owned by the File item, not by the form.
    TMenuItem* entry = fileMenu->Items(0);
    EXPECT_EQ(entry->Name(), "DisplayPCI");
    EXPECT_EQ(entry->Owner(), fileMenu);
    EXPECT_EQ(entry->Caption(), "Display Quarrow-A Cards Installed");
    EXPECT_EQ(fileMenu->Items(1)->Caption(), "&Exit");
    robot.Click(cards->CloseButton);
    EXPECT_FALSE(cards->Visible());
    robot.AdvanceClock(100);   // the help window opens over it
    // Clicking the entry shows the closed window again and makes it active.
    entry->Click();
    robot.RunUntilIdle();
    EXPECT_TRUE(cards->Visible());
    EXPECT_TRUE(cards->Active());
}

TEST_F(SupporterCards, TheCardsWindowIsFittedAroundItsListWithTheButtonBelow)
{
    MakeMainForm();
    UseCardEvent();
    TFakeDriver::Install(true, 1);
    product->CardTexts = {"Quarrow-A at 300"};
    StartProgram();
    TPCIForm* cards = sup->PCIForm();
    // The client area is 305 by 122. The memo fills the full width from the top and is 89 high,
    // and the button's top at 97 is 8 pixels below the memo.
    EXPECT_EQ(cards->ClientWidth(), 305);
    EXPECT_EQ(cards->ClientHeight(), 122);
    TMemo* memo = cards->PCIMemo;
    EXPECT_EQ(memo->Name(), "PCIMemo");
    EXPECT_EQ(memo->BoundsRect().left, 0);
    EXPECT_EQ(memo->Top(), 0);
    EXPECT_EQ(memo->Width(), 305);
    EXPECT_EQ(memo->Height(), 89);
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->ScrollBars(), ssVertical);
    EXPECT_EQ(memo->Font()->Name(), "Tahoma");
    EXPECT_EQ(memo->Font()->Size(), 10);
    EXPECT_EQ(memo->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(memo->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
    TButton* close = cards->CloseButton;
    EXPECT_EQ(close->Caption(), "Close");
    EXPECT_EQ(close->Left(), 115);   // built for a 320-pixel window, not centred again
    EXPECT_EQ(close->Top(), 97);
    EXPECT_TRUE(close->Cancel());
    EXPECT_EQ(close->Anchors(), TAnchors{akBottom});
}

// One way the card search can fail. CardCalls is the expected number of text requests, and Header
// is the expected header caption.
struct TSearchCase {
    const char* Name;
    bool DriverPresent;
    bool ExportsGetNumCards;
    int32_t Cards;
    std::vector<std::string> Texts;
    bool Series;
    size_t CardCalls;
    const char* Header;
};

// Lets gtest print a failing case by its name.
void PrintTo(const TSearchCase& c, std::ostream* out) { *out << c.Name; }

class SupporterSearchFailure : public SupporterFixture, public ::testing::WithParamInterface<TSearchCase> {};

// Every way the search fails: the list says so and the header names no product.
TEST_P(SupporterSearchFailure, TheListSaysNoCardFoundAndTheHeaderNoProduct)
{
    const TSearchCase& c = GetParam();
    // Here the driver is installed before the form is made, and GetNumCards can be left
    // unexported.
    TFakeDriver::Install(c.DriverPresent, c.Cards);
    TFakeDriver::ExportsGetNumCards = c.ExportsGetNumCards;
    MakeMainForm();
    UseCardEvent();
    // The series flag alone picks the header: true gives the series-card wording, false gives the
    // shorter one.
    sup->SetbSeries(c.Series);
    product->CardTexts = c.Texts;
    StartProgram();
    EXPECT_EQ(TFakeDriver::Loads, 1);
    EXPECT_EQ(product->CardCalls.size(), c.CardCalls);
    ASSERT_NE(sup->PCIForm(), nullptr);
    EXPECT_TRUE(sup->PCIForm()->Visible());
    EXPECT_EQ(sup->PCIForm()->PCIMemo->Text(), "No Card Found");
    EXPECT_EQ(sup->HeaderLabel()->Caption(), c.Header);
    EXPECT_TRUE(Boxes.empty());
    // The help window opens all the same.
    robot.AdvanceClock(100);
    EXPECT_TRUE(sup->HelpForm()->Visible());
}

// No texts are requested when the library is missing, the export is missing, or the count is 0 or
// -1. With three cards and an empty last text, all three are asked for and the search still fails.
// With two cards and a one-text list, both are asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, SupporterSearchFailure,
    ::testing::Values(
        TSearchCase{"NoDriverLibrary", false, true, 3, {"A", "B", "C"}, true, 0, "No Quarrow-A Series Card Found"},
        TSearchCase{"NoGetNumCards", true, false, 3, {"A", "B", "C"}, true, 0, "No Quarrow-A Series Card Found"},
        TSearchCase{"NoCards", true, true, 0, {"A"}, true, 0, "No Quarrow-A Series Card Found"},
        TSearchCase{"NegativeCount", true, true, -1, {"A"}, false, 0, "No Quarrow-A Found"},
        TSearchCase{"LastTextEmpty", true, true, 3, {"A", "B", ""}, true, 3, "No Quarrow-A Series Card Found"},
        TSearchCase{"NoSeries", true, true, 2, {"A"}, false, 2, "No Quarrow-A Found"}),
    [](const ::testing::TestParamInfo<TSearchCase>& info) { return std::string(info.param.Name); });

TEST_F(SupporterCards, WithoutAMenuTheCardsWindowIsStillBuiltAndShown)
{
    TFakeDriver::Install(true, 1);
    // With the form made without a menu, no entry is added, but the window is still built, filled
    // and shown.
    MakeMainForm(false);
    UseCardEvent();
    product->CardTexts = {"card 0"};
    StartProgram();
    EXPECT_EQ(robot.FindComponent("DisplayPCI"), nullptr);
    ASSERT_NE(sup->PCIForm(), nullptr);
    EXPECT_TRUE(sup->PCIForm()->Visible());
    EXPECT_EQ(sup->PCIForm()->PCIMemo->Lines()->ToVector(), std::vector<std::string>{"card 0"});
}

TEST_F(SupporterCards, OnlyAnEntryCaptionedExactlyFileTakesTheCommand)
{
    TFakeDriver::Install(true, 1);
    MakeMainForm();
    // The first entry's caption differs only in letter case, so it no longer matches.
    fileMenu->SetCaption("&file");
    TMenuItem* second = AddMenu(menu->Items(), "File2", "&File");
    TMenuItem* third = AddMenu(menu->Items(), "File3", "&File");
    UseCardEvent();
    product->CardTexts = {"card 0"};
    StartProgram();
    // Only the first entry whose caption is exactly "&File" takes the command; the lowercase one
    // and the later duplicate get nothing.
    EXPECT_EQ(fileMenu->Count(), 1);
    ASSERT_EQ(second->Count(), 1);
    EXPECT_EQ(second->Items(0)->Name(), "DisplayPCI");
    EXPECT_EQ(third->Count(), 0);
    EXPECT_TRUE(sup->PCIForm()->Visible());
}

}   // namespace
