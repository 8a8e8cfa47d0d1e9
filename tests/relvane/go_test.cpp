// SPDX-License-Identifier: MIT
// Go: the chosen card is opened, the check boxes are built and show the
// card's present state, and the choice is fixed for the rest of the run.
#include "tests/relvane/relvane_fixture.h"

namespace relvane_test {
namespace {

using RelvaneGo = PanelFixture;

// Cards 0 and 2 answer, card 1 does not: the second item stands for card 2.
class RelvaneChoice : public PanelFixture {
protected:
    void SetUp() override
    {
        driver.Cards = {Card("A", 0xA), SilentCard(), Card("C", 0xC)};
        driver.Register(2, CardRegisters::OutputsLow) = 0x01;
        Open();
        driver.TakeCalls();
    }

    void ExpectCardTwoOpened()
    {
        EXPECT_EQ(form->SelectedCard, 2);
        EXPECT_EQ(driver.TakeCalls(),
                  (Calls{"RelInPortB(2,0)", "RelInPortB(2,4)", "RelInPortB(2,1)", "RelInPortB(2,5)"}));
        robot.Click(form->OutputBoxes[3]);
        robot.AdvanceClock(15);
        EXPECT_EQ(driver.TakeCalls(),
                  (Calls{"RelOutPortB(2,0,0x09)", "RelOutPortB(2,4,0x00)", "RelInPortB(2,1)", "RelInPortB(2,5)"}));
    }
};

TEST_F(RelvaneChoice, SecondItemChosenWithTheMouseOpensCardTwo)
{
    ChooseWithMouse(1);
    EXPECT_EQ(form->CardCombo->ItemIndex(), 1);
    EXPECT_TRUE(driver.Calls.empty()) << "choosing alone talks to no card";
    Go();
    ExpectCardTwoOpened();
}

TEST_F(RelvaneChoice, SecondItemChosenWithTheKeysOpensCardTwo)
{
    robot.Key(VK_TAB, TShiftState{ssShift});   // from Go back to the list
    ASSERT_EQ(form->ActiveControl(), form->CardCombo);
    robot.Key(VK_DOWN);
    EXPECT_EQ(form->CardCombo->ItemIndex(), 1);
    robot.Key(VK_TAB);
    robot.Key(VK_SPACE);
    ExpectCardTwoOpened();
}

TEST_F(RelvaneGo, EnterPressesTheFocusedGoButton)
{
    driver.Cards = {Card("A", 0xA)};
    Open();
    robot.Key(VK_RETURN);
    EXPECT_FALSE(form->GoButton->Enabled());
    EXPECT_NE(form->OutputBoxes[0], nullptr);
}

TEST_F(RelvaneGo, BuildsSixteenInputAndSixteenOutputBoxesInOrder)
{
    driver.Cards = {Card("A", 0xA)};
    Open();
    driver.TakeCalls();
    Go();
    // Outputs read once, then the first refresh of the inputs; nothing written.
    EXPECT_EQ(driver.TakeCalls(), (Calls{"RelInPortB(0,0)", "RelInPortB(0,4)", "RelInPortB(0,1)", "RelInPortB(0,5)"}));
    EXPECT_TRUE(form->ReadTime->Enabled());

    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE("box " + std::to_string(n));
        TCheckBox* in = form->InputBoxes[n];
        TCheckBox* out = form->OutputBoxes[n];
        ASSERT_NE(in, nullptr);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(in->Parent(), n < 8 ? form->InGroup0 : form->InGroup1);
        EXPECT_EQ(out->Parent(), n < 8 ? form->OutGroup0 : form->OutGroup1);
        for (TCheckBox* box : {in, out}) {
            EXPECT_EQ(box->Owner(), form);
            EXPECT_EQ(box->Caption(), std::to_string(n));
            EXPECT_EQ(box->Align(), alLeft);
            // Left to right in ascending order, each as tall as its group's inner area.
            RECT inner = box->Parent()->AlignRect();
            EXPECT_EQ(Where(box), std::to_string(inner.left + 40 * (n % 8)) + "," + std::to_string(inner.top) + " 40x" +
                                      std::to_string(inner.bottom - inner.top));
        }
        EXPECT_FALSE(in->Enabled());
        EXPECT_TRUE(out->Enabled());
        EXPECT_EQ(out->Tag(), n);
    }
}

TEST_F(RelvaneGo, OutputsAlreadyOnShowCheckedAndNothingIsWrittenUntilAToggle)
{
    OpenAndGo(0xA5, 0x3C);
    EXPECT_EQ(CheckedBits(form->OutputBoxes), 0x3CA5u);
    EXPECT_EQ(form->OutputImage, 0x3CA5);
    robot.AdvanceClock(150);
    for (const std::string& call : driver.TakeCalls())
        EXPECT_EQ(call.rfind("RelOutPortB", 0), std::string::npos) << call;

    // The first toggle writes the state read at Go plus the change.
    robot.Click(form->OutputBoxes[1]);
    EXPECT_EQ(driver.TakeCalls(), (Calls{"RelOutPortB(0,0,0xA7)", "RelOutPortB(0,4,0x3C)"}));
}

TEST_F(RelvaneGo, CardChoiceCannotChangeAfterGo)
{
    driver.Cards = {Card("A", 0xA), Card("B", 0xB)};
    Open();
    Go();
    EXPECT_FALSE(form->CardCombo->Enabled());
    EXPECT_FALSE(form->GoButton->Enabled());
    EXPECT_EQ(form->ActiveControl(), nullptr) << "a disabled control kept the focus";
    int components = form->ComponentCount();
    driver.TakeCalls();

    robot.Click(form->CardCombo);
    EXPECT_EQ(Application->DropDown(), nullptr) << "the card list opened";
    robot.Click(form->GoButton);
    robot.Key(VK_RETURN);
    // Tab goes round the output boxes only; the list never takes the focus or a key.
    for (int i = 0; i < 20; ++i) {
        robot.Key(VK_TAB, TShiftState{ssShift});
        EXPECT_NE(form->ActiveControl(), form->CardCombo);
        robot.Key(VK_DOWN);
    }
    EXPECT_EQ(form->CardCombo->ItemIndex(), 0);
    EXPECT_EQ(form->SelectedCard, 0);
    EXPECT_EQ(form->ComponentCount(), components) << "Go ran again";
    EXPECT_TRUE(driver.Calls.empty());
}

}   // namespace
}   // namespace relvane_test
