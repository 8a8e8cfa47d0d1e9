// SPDX-License-Identifier: MIT
// A form with a main menu (File, Edit, Help) for the menu tests, with the
// screen points a user would aim at.
#pragma once

#include "testing/Robot.h"
#include "testing/TestForms.h"
#include "toolkit/forms/Menus.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

// Records which items were chosen, and what the menu looked like then.
class TMenuLog : public TObject {
public:
    std::vector<std::string> Clicks;
    bool MenuWasOpen = false;
    TMainMenu* Menu = nullptr;

    void ItemClick(TObject* sender)
    {
        Clicks.push_back(static_cast<TComponent*>(sender)->Name());
        MenuWasOpen = Menu && (Menu->IsOpen() || Menu->BarSelected());
    }
    void ToggleClick(TObject* sender)
    {
        auto* item = static_cast<TMenuItem*>(sender);
        item->SetChecked(!item->Checked());
        ItemClick(sender);
    }
};

// A focusable control that records the keys that reach it (Alt, Shift and
// Ctrl themselves reach it as they would without a menu, and are left out).
class TKeyProbe : public TCustomControl {
public:
    explicit TKeyProbe(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
    const char* ClassName() const override { return "TKeyProbe"; }
    std::vector<std::string> Keys;

    bool FocusOnClick() const override { return true; }
    void KeyDown(WORD& key, TShiftState shift) override
    {
        if (key != VK_MENU && key != VK_SHIFT && key != VK_CONTROL)
            Keys.push_back("down " + std::to_string(key));
    }
    void KeyPress(char& key) override { Keys.push_back(std::string("char ") + key); }
};

struct MenuFixture : ::testing::Test {
    TRobot robot;
    TMenuLog log;
    TForm* form = nullptr;
    TMainMenu* menu = nullptr;
    TMenuItem *fileMenu = nullptr, *openItem = nullptr, *saveItem = nullptr, *fileLine = nullptr, *exitItem = nullptr;
    TMenuItem *editMenu = nullptr, *cutItem = nullptr, *copyItem = nullptr, *wrapItem = nullptr;
    TMenuItem *helpMenu = nullptr, *aboutItem = nullptr;

    void SetUp() override
    {
        form = MakeForm("MainForm", 100, 100, 400, 300);
        menu = new TMainMenu(form);
        menu->SetName("MainMenu1");
        log.Menu = menu;
        fileMenu = Item(menu->Items(), "FileMenu", "&File");
        openItem = Item(fileMenu, "OpenItem", "&Open...");
        saveItem = Item(fileMenu, "SaveItem", "&Save");
        fileLine = Item(fileMenu, "FileLine", "-");
        exitItem = Item(fileMenu, "ExitItem", "E&xit");
        editMenu = Item(menu->Items(), "EditMenu", "&Edit");
        cutItem = Item(editMenu, "CutItem", "Cu&t");
        copyItem = Item(editMenu, "CopyItem", "&Copy");
        copyItem->SetEnabled(false);
        wrapItem = Item(editMenu, "WrapItem", "&Word Wrap");
        wrapItem->SetChecked(true);
        wrapItem->OnClick = TNotifyEvent::Of<&TMenuLog::ToggleClick>(&log);
        helpMenu = Item(menu->Items(), "HelpMenu", "&Help");
        aboutItem = Item(helpMenu, "AboutItem", "&About");
        form->SetMenu(menu);
        form->Show();
        robot.RunUntilIdle();
    }

    TMenuItem* Item(TMenuItem* parent, const std::string& name, const std::string& caption)
    {
        auto* item = new TMenuItem(form);
        item->SetName(name);
        item->SetCaption(caption);
        item->OnClick = TNotifyEvent::Of<&TMenuLog::ItemClick>(&log);
        parent->Add(item);
        return item;
    }

    // The centre of a top-level item on the screen.
    POINT BarPoint(TMenuItem* item) const
    {
        RECT r = menu->BarItemRect(menu->Items()->IndexOf(item));
        POINT origin = form->ClientOrigin();
        return POINT{origin.x + (r.left + r.right) / 2, origin.y - form->MenuHeight() + (r.top + r.bottom) / 2};
    }
    // The centre of an item of the open drop-down menu on the screen.
    POINT MenuPoint(TMenuItem* item) const
    {
        TMenuPopup* popup = menu->Popup();
        RECT r = popup->ItemRect(item->Parent()->IndexOf(item));
        return popup->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    void ClickAt(POINT p)
    {
        robot.MoveTo(p);
        robot.Click();
        robot.AdvanceClock(1000);   // the next click is not a double click
    }
    TMenuItem* OpenMenu() const { return menu->IsOpen() ? menu->Popup()->ParentItem() : nullptr; }
    TMenuItem* HotMenuItem() const
    {
        if (!menu->IsOpen() || menu->Popup()->HotIndex() < 0)
            return nullptr;
        return menu->Popup()->ParentItem()->Items(menu->Popup()->HotIndex());
    }
};
