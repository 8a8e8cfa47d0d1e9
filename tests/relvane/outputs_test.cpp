// SPDX-License-Identifier: MIT
// Output boxes: every toggle by the user writes both output registers, low
// half first.
#include "tests/relvane/relvane_fixture.h"

#include <cstdio>

namespace relvane_test {
namespace {

using RelvaneOutputs = PanelFixture;

// Checks that every toggle of an output box writes the whole sixteen-bit image to card 0, register
// 0 for the low byte and then register 4 for the high byte, whether by click, Space or double
// click, and that a press released off the box writes nothing. WritesOf builds the two expected
// call strings for an image, so WritesOf(0x0301) gives value 0x01 for register 0 and 0x03 for
// register 4. CardOutputs reads the image back from the driver's registers, so each step checks
// calls, card and boxes together.
std::vector<std::string> WritesOf(uint16_t image)
{
    char low[48], high[48];
    std::snprintf(low, sizeof low, "RelOutPortB(0,0,0x%02X)", image & 0xFF);
    std::snprintf(high, sizeof high, "RelOutPortB(0,4,0x%02X)", image >> 8);
    return {low, high};
}

TEST_F(RelvaneOutputs, OutputTwelveOnAndOffWritesBothRegistersLowFirst)
{
    OpenAndGo();
    robot.Click(form->OutputBoxes[12]);
    EXPECT_TRUE(form->OutputBoxes[12]->Checked());
    // Output 12 is bit 4 of the high byte, 0x10, and the unchanged low byte is still written as
    // 0x00.
    EXPECT_EQ(driver.TakeCalls(), (Calls{"RelOutPortB(0,0,0x00)", "RelOutPortB(0,4,0x10)"}));
    robot.Click(form->OutputBoxes[12]);
    EXPECT_FALSE(form->OutputBoxes[12]->Checked());
    EXPECT_EQ(driver.TakeCalls(), (Calls{"RelOutPortB(0,0,0x00)", "RelOutPortB(0,4,0x00)"}));
}

// Each step toggles one box; the card always ends up with exactly the boxes shown.
TEST_F(RelvaneOutputs, AnyCombinationOfTheSixteenOutputsReachesTheCard)
{
    OpenAndGo(0x01, 0x80);
    uint16_t image = 0x8001;
    // The 22 steps touch every output at least once and six of them twice, so both on and off
    // writes occur.
    const int steps[] = {8, 15, 0, 7, 3, 12, 9, 14, 1, 6, 10, 2, 13, 4, 11, 5, 0, 15, 8, 7, 12, 3};
    for (int n : steps) {
        SCOPED_TRACE("toggling output " + std::to_string(n));
        robot.Click(form->OutputBoxes[n]);
        // The first step, on output 8, turns 0x8001 into 0x8101.
        image ^= static_cast<uint16_t>(1u << n);
        EXPECT_EQ(driver.TakeCalls(), WritesOf(image));
        EXPECT_EQ(CardOutputs(), image);
        EXPECT_EQ(CheckedBits(form->OutputBoxes), image);
    }
    // All on, then all off.
    for (int n = 0; n < 16; ++n)
        if (!form->OutputBoxes[n]->Checked())
            robot.Click(form->OutputBoxes[n]);
    EXPECT_EQ(CardOutputs(), 0xFFFF);
    for (int n = 15; n >= 0; --n)
        robot.Click(form->OutputBoxes[n]);
    EXPECT_EQ(CardOutputs(), 0x0000);
    EXPECT_EQ(form->OutputImage, 0);
}

TEST_F(RelvaneOutputs, SpaceTogglesTheFocusedOutputAndADoubleClickTogglesTwice)
{
    OpenAndGo();
    // The input boxes take no focus: Tab goes from the disabled Go button to output 0.
    robot.Key(VK_TAB);
    ASSERT_EQ(form->ActiveControl(), form->OutputBoxes[0]);
    robot.Key(VK_SPACE);
    EXPECT_EQ(driver.TakeCalls(), WritesOf(0x0001));
    // Eight more Tabs move from output 0 to output 8, so the outputs follow one another in
    // ascending tab order.
    for (int i = 0; i < 8; ++i)
        robot.Key(VK_TAB);
    ASSERT_EQ(form->ActiveControl(), form->OutputBoxes[8]);
    robot.Key(VK_SPACE);
    EXPECT_EQ(driver.TakeCalls(), WritesOf(0x0101));

    // A double click counts as two toggles: output 9 goes on, 0x0301, then off again, 0x0101,
    // giving four writes.
    robot.DoubleClick(form->OutputBoxes[9]);
    Calls twice = WritesOf(0x0301);
    Calls back = WritesOf(0x0101);
    twice.insert(twice.end(), back.begin(), back.end());
    EXPECT_EQ(driver.TakeCalls(), twice);
    EXPECT_FALSE(form->OutputBoxes[9]->Checked());
}

TEST_F(RelvaneOutputs, APressDraggedOffTheBoxChangesNothing)
{
    OpenAndGo();
    robot.MoveOver(form->OutputBoxes[4]);
    robot.Press();
    robot.MoveOver(form->OutGroup1);
    // Releasing over OutGroup1 instead of the box leaves the press without a completed click.
    robot.Release();
    EXPECT_FALSE(form->OutputBoxes[4]->Checked());
    EXPECT_TRUE(driver.Calls.empty());
}

}   // namespace
}   // namespace relvane_test
