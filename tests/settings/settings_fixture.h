// SPDX-License-Identifier: MIT
// What the set-up assistant tests share: the program's main window started on
// the headless display as the program starts it, and the steps and screen
// points of a user working with it.
#pragma once

#include "settings/template.h"
#include "testing/Robot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace settings_test {

using Template::MainForm;
using Template::TMainForm;

struct SettingsFixture : ::testing::Test {
    TRobot robot;

    explicit SettingsFixture(int screenWidth = 1024, int screenHeight = 768) : robot(screenWidth, screenHeight)
    {
        RegisterSetupCtrlsClasses();
        Application->CreateForm(MainForm);
        form = MainForm;
    }
    ~SettingsFixture() override { MainForm = nullptr; }

    // What the application's Run does until it first waits: the main window
    // shown and painted, the first idle moment handled.
    void Start()
    {
        form->Show();
        robot.RunUntilIdle();
    }
    // And the supporter's first tick, which opens the help window.
    void StartAndOpenHelp()
    {
        Start();
        robot.AdvanceClock(100);
    }
    // The user's way in: the help window opens and Enter presses its Start
    // button, which opens the base-address popup pinned.
    void StartAndPressStart()
    {
        StartAndOpenHelp();
        robot.Key(VK_RETURN);
        Pause();
    }

    // Lets time pass so that the next click is not the second of a double click.
    void Pause() { robot.AdvanceClock(600); }
    void ClickOn(TControl* control)
    {
        robot.Click(control);
        Pause();
    }
    void ClickAt(POINT p)
    {
        robot.MoveTo(p);
        robot.Click();
        Pause();
    }
    // Onto a circle and a click on it: its popup opens and stays.
    TPopupForm* OpenPinned(TBoardHighlight* circle)
    {
        ClickOn(circle);
        return circle->Popup();
    }

    // Left, top, width and height.
    static std::vector<int> BoundsOf(const TControl* control)
    {
        return {control->Left(), control->Top(), control->Width(), control->Height()};
    }
    // The Done button of a circle's popup.
    TControl* DoneButtonOf(TBoardHighlight* circle) const
    {
        auto* button = dynamic_cast<TControl*>(circle->Popup()->FindComponent("DoneButton"));
        if (!button)
            ADD_FAILURE() << "the popup of " << circle->Name() << " has no Done button";
        return button;
    }

    // ---- the menu bar
    std::vector<std::string> Captions(const TMenuItem* parent) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < parent->Count(); ++i)
            out.push_back(parent->Items(i)->Caption());
        return out;
    }
    std::vector<std::string> Names(const TMenuItem* parent) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < parent->Count(); ++i)
            out.push_back(parent->Items(i)->Name());
        return out;
    }
    TMenuItem* BarItem(const std::string& caption) const
    {
        TMenuItem* bar = form->MainMenu1->Items();
        for (int i = 0; i < bar->Count(); ++i)
            if (bar->Items(i)->Caption() == caption)
                return bar->Items(i);
        return nullptr;
    }
    // Where a top-level item of the menu bar is on the screen.
    POINT BarPoint(const TMenuItem* item) const
    {
        RECT r = form->MainMenu1->BarItemRect(form->MainMenu1->Items()->IndexOf(item));
        POINT origin = form->ClientOrigin();
        return POINT{origin.x + (r.left + r.right) / 2, origin.y - form->MenuHeight() + (r.top + r.bottom) / 2};
    }
    // Where an item of the open drop-down menu is on the screen.
    POINT MenuPoint(const TMenuItem* item) const
    {
        TMenuPopup* popup = form->MainMenu1->Popup();
        RECT r = popup->ItemRect(item->Parent()->IndexOf(item));
        return popup->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // A menu command chosen with the mouse: the bar item, then the entry.
    void ChooseFromMenu(TMenuItem* item)
    {
        ClickAt(BarPoint(item->Parent()));
        ClickAt(MenuPoint(item));
    }

    // ---- the base-address panel
    // The jumper of an address bit, found where the panel shows it.
    TTwoJumper* BaseJumper(int bit) const
    {
        for (TTwoJumper* jumper : JumpersOn(form->BasePanel))
            if (jumper->Tag() == bit)
                return jumper;
        ADD_FAILURE() << "no jumper for address bit " << bit;
        return nullptr;
    }
    std::vector<TTwoJumper*> JumpersOn(const TWinControl* panel) const
    {
        std::vector<TTwoJumper*> out;
        for (int i = 0; i < panel->ControlCount(); ++i)
            if (auto* jumper = dynamic_cast<TTwoJumper*>(panel->Controls(i)))
                out.push_back(jumper);
        return out;
    }
    // The closed state of the address jumpers of bits 3 to 9, as text ("1" closed).
    std::string AddressJumpers() const
    {
        std::string out;
        for (int bit = 3; bit <= 9; ++bit)
            out += BaseJumper(bit)->Closed() ? '1' : '0';
        return out;
    }
    // The jumper pattern of an address: a closed jumper for each 0 bit.
    static std::string PatternOf(int address)
    {
        std::string out;
        for (int bit = 3; bit <= 9; ++bit)
            out += (address >> bit) & 1 ? '0' : '1';
        return out;
    }
    // Into the edit box with the mouse, and everything in it selected.
    void SelectAllOfBaseEdit()
    {
        ClickOn(form->BaseEdit);
        robot.Key('A', TShiftState{ssCtrl});
    }

    // The closed state of IRQ0 .. IRQ10 as text ("1" closed).
    std::string IRQJumpers() const
    {
        std::string out;
        for (int k = 0; k <= 10; ++k)
            out += Jumper("IRQ" + std::to_string(k))->Closed() ? '1' : '0';
        return out;
    }
    TTwoJumper* Jumper(const std::string& name) const { return robot.Find<TTwoJumper>(name); }
    TCheckBox* Check(const std::string& name) const { return robot.Find<TCheckBox>(name); }

    TMainForm* form = nullptr;
};

}   // namespace settings_test
