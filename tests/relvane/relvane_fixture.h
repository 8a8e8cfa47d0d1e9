// SPDX-License-Identifier: MIT
// The test panel's window on the headless display, talking to a recording
// driver, and the user's steps on it.
#pragma once

#include "tests/relvane/recording_driver.h"
#include "relvane/MainUnit.h"
#include "testing/Robot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace relvane_test {

using MainUnit::TMainForm;

using Calls = std::vector<std::string>;

// A control's bounds as "left,top widthxheight".
inline std::string Where(const TControl* c)
{
    return std::to_string(c->Left()) + "," + std::to_string(c->Top()) + " " + std::to_string(c->Width()) + "x" +
           std::to_string(c->Height());
}

inline TScriptedCard Card(const std::string& name, uint32_t deviceId)
{
    TScriptedCard card;
    card.Name = name;
    card.DeviceId = deviceId;
    return card;
}

inline TScriptedCard SilentCard()
{
    TScriptedCard card;
    card.Answers = false;
    return card;
}

class PanelFixture : public testing::Test {
protected:
    TRobot robot;
    TRecordingDriver driver;
    TMainForm* form = nullptr;

    // Creates and shows the window over the cards scripted so far.
    TMainForm* Open()
    {
        form = new TMainForm(Application, driver.Operations());
        form->Show();
        robot.RunUntilIdle();
        return form;
    }

    std::vector<std::string> Items() const { return form->CardCombo->Items()->ToVector(); }

    // Opens the card list with a click and clicks the item.
    void ChooseWithMouse(int index)
    {
        robot.Click(form->CardCombo);
        TCustomForm* list = Application->DropDown();
        ASSERT_NE(list, nullptr) << "the card list did not open";
        int itemHeight = form->CardCombo->ItemHeight();
        robot.MoveTo(robot.ScreenPointOf(list, 10, 1 + index * itemHeight + itemHeight / 2));
        robot.Click();
    }

    // Opens the first listed card, or the one chosen before.
    void Go() { robot.Click(form->GoButton); }

    // Opens card 0 of `cards` with the given output registers.
    void OpenAndGo(uint8_t outputsLow = 0, uint8_t outputsHigh = 0)
    {
        driver.Cards = {Card("IO", 0x1234)};
        driver.Cards[0].Registers[0] = outputsLow;
        driver.Cards[0].Registers[4] = outputsHigh;
        Open();
        Go();
        driver.TakeCalls();
    }

    // Bit n set when OutputBoxes[n] (or InputBoxes[n]) is checked.
    static unsigned CheckedBits(const std::array<TCheckBox*, 16>& boxes)
    {
        unsigned bits = 0;
        for (int n = 0; n < 16; ++n)
            if (boxes[n] && boxes[n]->Checked())
                bits |= 1u << n;
        return bits;
    }

    uint16_t CardOutputs(uint32_t card = 0)
    {
        return static_cast<uint16_t>(driver.Register(card, 0) | driver.Register(card, 4) << 8);
    }
};

}   // namespace relvane_test
