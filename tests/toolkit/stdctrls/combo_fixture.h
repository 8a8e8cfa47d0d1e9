// SPDX-License-Identifier: MIT
// A form with a combo box of four items and a panel beside it, shown on the
// headless screen, with the combo's events recorded.
#pragma once

#include "testing/Robot.h"
#include "testing/TestForms.h"
#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Logs each combo event as a string in the order it arrived. A change entry keeps the text the
// combo had at that moment.
class TComboEvents : public TObject {
public:
    std::vector<std::string> Log;
    void Changed(TObject* sender) { Log.push_back("change " + static_cast<TComboBox*>(sender)->Text()); }
    void Clicked(TObject*) { Log.push_back("click"); }
    void DroppedDown(TObject*) { Log.push_back("dropdown"); }
    void ClosedUp(TObject*) { Log.push_back("closeup"); }
    // Counts the entries that begin with `prefix`. For example, "change" counts every change entry
    // whatever its text.
    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& entry : Log)
            n += entry.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// The panel lies away from the combo, giving tests a place to click outside it. The combo is named
// "Combo", holds Alpha, Beta, Gamma and Delta, and reports all four events into `events`.
struct ComboFixture : ::testing::Test {
    TRobot robot;
    TComboEvents events;
    TForm* form = nullptr;
    TComboBox* combo = nullptr;
    TPanel* elsewhere = nullptr;

    void SetUp() override
    {
        form = MakeForm("", 100, 100, 320, 240);
        elsewhere = new TPanel(form);
        elsewhere->SetParent(form);
        elsewhere->SetBounds(180, 150, 100, 40);
        combo = new TComboBox(form);
        combo->SetName("Combo");
        combo->SetParent(form);
        combo->SetBounds(10, 10, 145, 21);
        combo->Items()->SetStrings({"Alpha", "Beta", "Gamma", "Delta"});
        combo->OnChange = TNotifyEvent::Of<&TComboEvents::Changed>(&events);
        combo->OnClick = TNotifyEvent::Of<&TComboEvents::Clicked>(&events);
        combo->OnDropDown = TNotifyEvent::Of<&TComboEvents::DroppedDown>(&events);
        combo->OnCloseUp = TNotifyEvent::Of<&TComboEvents::ClosedUp>(&events);
        form->Show();
        robot.RunUntilIdle();
    }

    // The point is 10 pixels in from the combo's right edge and halfway down. FieldPoint is 20
    // pixels in from the left.
    POINT ButtonPoint() const { return robot.ScreenPointOf(combo, combo->Width() - 10, combo->Height() / 2); }
    POINT FieldPoint() const { return robot.ScreenPointOf(combo, 20, combo->Height() / 2); }
    void ClickButton()
    {
        robot.MoveTo(ButtonPoint());
        robot.Click();
    }
    // The open list window, or nullptr.
    TCustomForm* List() const { return combo->DroppedDown() ? Application->DropDown() : nullptr; }
    // The screen point in the middle of row `row` of the open list.
    POINT RowPoint(int row) const
    {
        // Call only while the list is open. For example, with an item height of 16, row 2 is at y
        // = 1 + 32 + 8 = 41 and x = 30 within the list.
        TCustomForm* list = List();
        return list->ClientToScreen(POINT{30, 1 + row * combo->ItemHeight() + combo->ItemHeight() / 2});
    }
};
