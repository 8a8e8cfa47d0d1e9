// SPDX-License-Identifier: MIT
// Input boxes: refreshed from the card on every 15 ms tick, never by the user.
#include "tests/relvane/relvane_fixture.h"

namespace relvane_test {
namespace {

using RelvaneInputs = PanelFixture;

// Checks that the sixteen input boxes mirror the two input registers: Go reads them at once, then
// each 15 ms tick reads the low then the high register and sets box n from bit n of low | high <<
// 8. A tick with no change repaints nothing, and no click, Tab or Space changes an input or
// reaches the driver.
TEST_F(RelvaneInputs, GoShowsTheInputsAtOnce)
{
    driver.Cards = {Card("IO", 1)};
    // 0x81 sets inputs 0 and 7 and 0x42 sets inputs 9 and 14, giving 0x4281 across the sixteen
    // boxes.
    driver.Register(0, CardRegisters::InputsLow) = 0x81;
    driver.Register(0, CardRegisters::InputsHigh) = 0x42;
    Open();
    Go();
    EXPECT_EQ(CheckedBits(form->InputBoxes), 0x4281u);
}

TEST_F(RelvaneInputs, InputsFollowTheReadsAtEachTick)
{
    OpenAndGo();
    struct Tick {
        uint8_t Low, High;
    };
    for (Tick t : {Tick{0x01, 0x00}, Tick{0x80, 0x01}, Tick{0xFF, 0xFF}, Tick{0x00, 0x80}, Tick{0x5A, 0xA5}}) {
        driver.Register(0, CardRegisters::InputsLow) = t.Low;
        driver.Register(0, CardRegisters::InputsHigh) = t.High;
        // At 14 ms the tick is still one millisecond away, so no read may have happened yet; the
        // next millisecond brings exactly two reads.
        robot.AdvanceClock(14);
        EXPECT_TRUE(driver.TakeCalls().empty()) << "a read before the tick was due";
        robot.AdvanceClock(1);
        EXPECT_EQ(driver.TakeCalls(), (Calls{"RelInPortB(0,1)", "RelInPortB(0,5)"}));
        EXPECT_EQ(CheckedBits(form->InputBoxes), static_cast<unsigned>(t.Low | t.High << 8));
    }
    robot.AdvanceClock(150);
    // 150 ms is ten 15 ms periods, each reading registers 1 and 5.
    EXPECT_EQ(driver.TakeCalls().size(), 20u) << "ten ticks of two reads each";
}

TEST_F(RelvaneInputs, ATickThatChangesNothingRepaintsNothing)
{
    OpenAndGo();
    driver.Register(0, CardRegisters::InputsLow) = 0x10;
    // This tick changes input 4, so its repaint happens before the baseline counts are taken.
    robot.AdvanceClock(15);
    auto paints = [&] {
        std::vector<int> counts;
        for (TCheckBox* box : form->InputBoxes)
            counts.push_back(box->PaintCount());
        return counts;
    };
    std::vector<int> before = paints();
    robot.AdvanceClock(15 * 4);
    EXPECT_EQ(paints(), before);
    EXPECT_FALSE(form->HasDirtyArea());

    driver.Register(0, CardRegisters::InputsHigh) = 0x04;   // input 10
    robot.AdvanceClock(15);
    // 0x04 is bit 2 of the high byte, input 8+2=10, which must be repainted.
    EXPECT_GT(form->InputBoxes[10]->PaintCount(), before[10]);
}

TEST_F(RelvaneInputs, TheUserCannotToggleAnInput)
{
    OpenAndGo();
    driver.Register(0, CardRegisters::InputsLow) = 0x02;
    robot.AdvanceClock(15);
    driver.TakeCalls();

    for (int n : {0, 1, 9}) {
        robot.Click(form->InputBoxes[n]);
        robot.DoubleClick(form->InputBoxes[n]);
    }
    EXPECT_EQ(CheckedBits(form->InputBoxes), 0x0002u);
    // Tab never stops on an input box, and Space on one does nothing even if it had the focus.
    for (int i = 0; i < 20; ++i) {
        robot.Key(VK_TAB);
        for (TCheckBox* box : form->InputBoxes)
            EXPECT_NE(form->ActiveControl(), box);
    }
    form->SetActiveControl(form->InputBoxes[1]);
    robot.Key(VK_SPACE);
    EXPECT_EQ(CheckedBits(form->InputBoxes), 0x0002u);
    // Calls was emptied after the last tick and no time passes since, so any entry here came from
    // the user's actions.
    EXPECT_TRUE(driver.Calls.empty());
}

}   // namespace
}   // namespace relvane_test
