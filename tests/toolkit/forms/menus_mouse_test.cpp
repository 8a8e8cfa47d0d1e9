// SPDX-License-Identifier: MIT
#include "tests/toolkit/forms/menus_fixture.h"
#include "testing/Screenshots.h"

namespace {

using MenuMouse = MenuFixture;

// Dark pixels in the check-mark column of a drop-down item.
int CheckMarkPixels(TRobot& robot, TMenuPopup* popup, int index)
{
    // The popup is snapshotted so the pixels are what was actually drawn.
    std::unique_ptr<TBitmap> picture = robot.Snapshot(popup);
    RECT r = popup->ItemRect(index);
    int dark = 0;
    // Only the 16 leftmost columns of the item are scanned, and a pixel counts as dark when its
    // low 24 colour bits are all zero; any higher bits are ignored.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.left + 16; ++x)
            if ((picture->Canvas()->Pixel(x, y) & 0xFFFFFF) == 0)
                ++dark;
    return dark;
}

TEST_F(MenuMouse, TheBarListsTheTopLevelItemsInOrderAndFollowsInsertionsAtRunTime)
{
    // Item appends at the end of the bar; removing the new item and inserting it again at 1 puts
    // it second.
    auto* settings = Item(menu->Items(), "SettingsMenu", "&Settings");
    menu->Items()->Remove(settings);
    menu->Items()->Insert(1, settings);
    // Giving Settings a sub-item lets a click on it open a drop-down.
    Item(settings, "BaseAddress1", "&Base Address");
    robot.RunUntilIdle();

    std::vector<TMenuItem*> order{fileMenu, settings, editMenu, helpMenu};
    // Each rectangle must begin at or after the previous one's right edge and have positive width,
    // which proves the bar draws the items left to right in list order.
    int right = 0;
    for (TMenuItem* item : order) {
        RECT r = menu->BarItemRect(menu->Items()->IndexOf(item));
        EXPECT_GE(r.left, right) << item->Name();
        EXPECT_GT(r.right, r.left) << item->Name();
        right = r.right;
    }

    ClickAt(BarPoint(settings));
    ASSERT_EQ(OpenMenu(), settings);
    EXPECT_EQ(menu->HotIndex(), 1);

    // A sub-item added to the open menu shows at once.
    int before = menu->Popup()->Height();
    Item(settings, "IRQLevel1", "&IRQ Level");
    robot.RunUntilIdle();
    EXPECT_GT(menu->Popup()->Height(), before);
    // Items(1) is the IRQ Level item just added, so clicking it shows that the grown menu is live.
    ClickAt(MenuPoint(settings->Items(1)));
    EXPECT_EQ(log.Clicks, std::vector<std::string>{"IRQLevel1"});

    // Deleting shows at once too: a sub-item shrinks the open menu, the
    // open top-level item closes it.
    ClickAt(BarPoint(fileMenu));
    int full = menu->Popup()->Height();
    fileMenu->Delete(fileMenu->IndexOf(saveItem));
    robot.RunUntilIdle();
    EXPECT_LT(menu->Popup()->Height(), full);
    EXPECT_EQ(OpenMenu(), fileMenu);
    menu->Items()->Delete(menu->Items()->IndexOf(fileMenu));
    robot.RunUntilIdle();
    EXPECT_FALSE(menu->IsOpen());
    // Deleting File also removes its sub-items, so OpenItem can no longer be found.
    EXPECT_EQ(robot.FindComponent("OpenItem"), nullptr);
    // With File gone, Settings moves up to index 0.
    EXPECT_EQ(menu->Items()->Items(0), settings);
}

TEST_F(MenuMouse, TheBarTakesItsRowsFromTheClientAreaOnlyWhileItHasVisibleItems)
{
    auto* other = new TForm(Application);
    other->SetPosition(poDesigned);
    other->SetBounds(500, 100, 300, 200);
    auto* bare = new TMainMenu(other);
    other->SetMenu(bare);
    other->Show();
    robot.RunUntilIdle();
    int clientHeight = other->ClientHeight();
    // Before the menu has any items, the bar takes no rows.
    EXPECT_EQ(other->MenuHeight(), 0);

    auto* item = new TMenuItem(other);
    item->SetCaption("&Only");
    bare->Items()->Add(item);
    // Adding a visible item gives the bar its height, and the client area shrinks by the same
    // amount; hiding the item gives the rows back.
    EXPECT_EQ(other->MenuHeight(), MenuBarHeight);
    EXPECT_EQ(other->ClientHeight(), clientHeight - MenuBarHeight);

    item->SetVisible(false);
    EXPECT_EQ(other->MenuHeight(), 0);
    EXPECT_EQ(other->ClientHeight(), clientHeight);
}

TEST_F(MenuMouse, AClickOpensTheMenuUnderItsItemAndAClickOnAnItemRunsItOnceAfterClosing)
{
    ClickAt(BarPoint(fileMenu));
    ASSERT_EQ(OpenMenu(), fileMenu);
    TMenuPopup* popup = menu->Popup();
    EXPECT_EQ(Application->DropDown(), popup);
    POINT origin = form->ClientOrigin();
    RECT bar = menu->BarItemRect(0);
    // The drop-down's left edge lines up with the bar item's left edge, and its top lines up with
    // the item's bottom; origin.y minus MenuHeight is the bar's top on the screen.
    EXPECT_EQ(popup->Left(), origin.x + bar.left);
    EXPECT_EQ(popup->Top(), origin.y - form->MenuHeight() + bar.bottom);
    EXPECT_EQ(HotMenuItem(), nullptr);   // opened by the mouse: nothing highlighted yet

    robot.MoveTo(MenuPoint(saveItem));
    EXPECT_EQ(HotMenuItem(), saveItem);
    robot.Click();

    EXPECT_EQ(log.Clicks, std::vector<std::string>{"SaveItem"});
    // MenuWasOpen is recorded inside the handler, so false means the menu was closed before the
    // item ran.
    EXPECT_FALSE(log.MenuWasOpen);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(menu->BarSelected());
    EXPECT_FALSE(popup->Visible());
    EXPECT_EQ(Application->DropDown(), nullptr);
}

TEST_F(MenuMouse, MovingOverAnotherItemSwitchesMenusAndAClickOnTheOpenItemClosesIt)
{
    ClickAt(BarPoint(fileMenu));
    // While a menu is open, hovering over another bar item opens that item's menu in place of the
    // open one.
    robot.MoveTo(BarPoint(helpMenu));
    EXPECT_EQ(OpenMenu(), helpMenu);
    robot.MoveTo(BarPoint(editMenu));
    EXPECT_EQ(OpenMenu(), editMenu);

    // Clicking the item whose menu is open closes that menu and leaves the bar.
    ClickAt(BarPoint(editMenu));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(menu->BarSelected());
    // With no menu open, moving over the bar opens nothing.
    robot.MoveTo(BarPoint(fileMenu));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(log.Clicks.empty());
}

TEST_F(MenuMouse, PressingOnTheBarAndReleasingOnAnItemChoosesIt)
{
    robot.MoveTo(BarPoint(fileMenu));
    // The menu opens on the press itself, and the release over an item chooses it.
    robot.Press();
    ASSERT_EQ(OpenMenu(), fileMenu);
    robot.MoveTo(MenuPoint(exitItem));
    EXPECT_EQ(HotMenuItem(), exitItem);
    robot.Release();
    EXPECT_EQ(log.Clicks, std::vector<std::string>{"ExitItem"});
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(MenuMouse, SeparatorsAndDisabledItemsAreNotChosenAndKeepTheMenuOpen)
{
    ClickAt(BarPoint(fileMenu));
    // Clicking a separator chooses nothing, and the menu stays open.
    ClickAt(MenuPoint(fileLine));
    EXPECT_TRUE(menu->IsOpen());

    robot.MoveTo(BarPoint(editMenu));   // a menu is open: moving there opens Edit
    ASSERT_EQ(OpenMenu(), editMenu);
    // A disabled item is passed over the same way: no click is logged and the Edit menu stays
    // open.
    ClickAt(MenuPoint(copyItem));
    EXPECT_EQ(OpenMenu(), editMenu);
    EXPECT_TRUE(log.Clicks.empty());

    // A disabled top-level item opens nothing.
    helpMenu->SetEnabled(false);
    ClickAt(BarPoint(helpMenu));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(log.Clicks.empty());
}

TEST_F(MenuMouse, APressElsewhereClosesTheMenuWithoutChoosing)
{
    auto* other = new TForm(Application);
    other->SetPosition(poDesigned);
    other->SetBounds(600, 100, 200, 150);
    other->Show();
    robot.RunUntilIdle();

    // On the form's client area.
    ClickAt(BarPoint(fileMenu));
    ASSERT_TRUE(menu->IsOpen());
    ClickAt(form->ClientToScreen(POINT{200, 200}));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(menu->BarSelected());

    // On an empty stretch of the bar.
    ClickAt(BarPoint(fileMenu));
    ASSERT_TRUE(menu->IsOpen());
    POINT origin = form->ClientOrigin();
    // Being 5 pixels above the client origin puts the point in the bar row, not in the client
    // area.
    ClickAt(POINT{origin.x + 350, origin.y - 5});
    EXPECT_FALSE(menu->IsOpen());

    // On another window.
    ClickAt(BarPoint(fileMenu));
    ASSERT_TRUE(menu->IsOpen());
    ClickAt(other->ClientToScreen(POINT{50, 50}));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(log.Clicks.empty());
}

TEST_F(MenuMouse, CheckMarksAreDrawnAndFollowTheCheckedProperty)
{
    ClickAt(BarPoint(editMenu));
    TMenuPopup* popup = menu->Popup();
    int wrap = editMenu->IndexOf(wrapItem), cut = editMenu->IndexOf(cutItem);
    // More than 6 dark pixels means a mark was drawn; an unchecked item has none at all.
    EXPECT_GT(CheckMarkPixels(robot, popup, wrap), 6);
    EXPECT_EQ(CheckMarkPixels(robot, popup, cut), 0);

    ClickAt(MenuPoint(wrapItem));   // its handler toggles the mark
    EXPECT_FALSE(wrapItem->Checked());
    // The click closed the menu; the same popup object is snapshotted again after reopening, so
    // the test relies on that popup serving the reopened menu.
    ClickAt(BarPoint(editMenu));
    EXPECT_EQ(CheckMarkPixels(robot, popup, wrap), 0);

    // Changed from code while the menu is open, it shows at once.
    cutItem->SetChecked(true);
    // No RunUntilIdle is run before the snapshot, so the mark must already be drawn when the
    // property is set.
    EXPECT_GT(CheckMarkPixels(robot, popup, cut), 6);
}

TEST_F(MenuMouse, AHandlerMayFreeTheFormThatOwnsTheMenu)
{
    // The closer lives on the test's stack and outlives the click that calls it.
    struct TCloser : TObject {
        TForm* Form = nullptr;
        void FreeForm(TObject*) { Form->Free(); }
    } closer;
    closer.Form = form;
    exitItem->OnClick = TNotifyEvent::Of<&TCloser::FreeForm>(&closer);

    ClickAt(BarPoint(fileMenu));
    robot.MoveTo(MenuPoint(exitItem));
    robot.Click();
    // After the handler frees the form, the form can no longer be found and no drop-down is left.
    EXPECT_EQ(robot.FindComponent("MainForm"), nullptr);
    EXPECT_EQ(Application->DropDown(), nullptr);
}

TEST_F(MenuMouse, TheOpenItemLooksPressedAndTheItemUnderTheMouseIsHighlighted)
{
    auto* settings = Item(menu->Items(), "SettingsMenu", "&Settings");
    menu->Items()->Remove(settings);
    // Settings is inserted at index 2, between Edit and Help, so the bar has one more item with a
    // checked sub-item.
    menu->Items()->Insert(2, settings);
    Item(settings, "BaseAddress1", "&Base Address");
    Item(settings, "IRQLevel1", "&IRQ Level")->SetChecked(true);
    ClickAt(BarPoint(fileMenu));
    robot.MoveTo(BarPoint(editMenu));
    robot.MoveTo(MenuPoint(cutItem));

    std::unique_ptr<TBitmap> bar = robot.Snapshot(form);
    RECT barRect = form->MenuBarRect();
    // Bar item rectangles are relative to the bar; offsetting by the bar's rectangle converts them
    // to the form snapshot's coordinates.
    RECT item = OffsetRect(menu->BarItemRect(menu->Items()->IndexOf(editMenu)), barRect.left, barRect.top);
    // A shadow at the top-left corner and a highlight at the bottom-right corner give the sunken,
    // pressed look of the open item.
    EXPECT_EQ(bar->Canvas()->Pixel(item.left, item.top), ColorToPixel(clBtnShadow));
    EXPECT_EQ(bar->Canvas()->Pixel(item.right - 1, item.bottom - 1), ColorToPixel(clBtnHighlight));
    std::unique_ptr<TBitmap> list = robot.Snapshot(menu->Popup());
    RECT hot = menu->Popup()->ItemRect(editMenu->IndexOf(cutItem));
    // Sampling one pixel inside the corner avoids the item's edge: the item under the mouse is
    // filled with the highlight colour, and the others with the menu colour.
    EXPECT_EQ(list->Canvas()->Pixel(hot.left + 1, hot.top + 1), ColorToPixel(clHighlight));
    RECT other = menu->Popup()->ItemRect(editMenu->IndexOf(wrapItem));
    EXPECT_EQ(list->Canvas()->Pixel(other.left + 1, other.top + 1), ColorToPixel(clMenu));

    // For a person to look at.
    ASSERT_TRUE(robot.Display().SaveScreenPng(ScreenshotPath("menus_open_menu")));
}

}   // namespace
