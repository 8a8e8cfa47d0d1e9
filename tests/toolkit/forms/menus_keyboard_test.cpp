// SPDX-License-Identifier: MIT
#include "tests/toolkit/forms/menus_fixture.h"

namespace {

struct MenuKeyboard : MenuFixture {
    TKeyProbe* probe = nullptr;

    void SetUp() override
    {
        MenuFixture::SetUp();
        probe = new TKeyProbe(form);
        probe->SetName("Probe");
        probe->SetBounds(10, 10, 100, 50);
        probe->SetParent(form);
        probe->SetFocus();
        robot.RunUntilIdle();
    }

    // A key as a real keyboard gives it: the key and its character, then the release.
    void TypeKey(char c)
    {
        WORD key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(c)));
        robot.Display().PressKey(key);
        robot.Display().ReleaseKey(key);
        robot.RunUntilIdle();
    }
};

TEST_F(MenuKeyboard, AltWithALetterOpensTheMenuOfThatMnemonicWithItsFirstItemHighlighted)
{
    robot.Key('E', {ssAlt});
    ASSERT_EQ(OpenMenu(), editMenu);
    EXPECT_EQ(HotMenuItem(), cutItem);
    robot.Key('H', {ssAlt});
    EXPECT_EQ(OpenMenu(), helpMenu);
    robot.Key('Q', {ssAlt});   // no such mnemonic: nothing changes
    EXPECT_EQ(OpenMenu(), helpMenu);
    EXPECT_TRUE(probe->Keys.empty());
}

TEST_F(MenuKeyboard, AloneAltOrF10SelectsTheBarAndALetterThenOpensAMenu)
{
    robot.Key(VK_MENU);
    EXPECT_TRUE(menu->BarSelected());
    EXPECT_EQ(menu->HotIndex(), 0);
    EXPECT_FALSE(menu->IsOpen());
    robot.Type("e");
    EXPECT_EQ(OpenMenu(), editMenu);

    robot.Key(VK_ESCAPE);
    robot.Key(VK_ESCAPE);
    EXPECT_FALSE(menu->BarSelected());
    robot.Key(VK_F10);
    EXPECT_TRUE(menu->BarSelected());
    TypeKey('h');
    EXPECT_EQ(OpenMenu(), helpMenu);
    EXPECT_TRUE(probe->Keys.empty());
}

TEST_F(MenuKeyboard, ArrowsMoveAlongTheBarAndThroughTheMenuAndEnterChooses)
{
    robot.Key(VK_F10);
    robot.Key(VK_RIGHT);
    EXPECT_EQ(menu->HotIndex(), 1);
    EXPECT_FALSE(menu->IsOpen());
    robot.Key(VK_LEFT);
    robot.Key(VK_LEFT);   // wraps to the last
    EXPECT_EQ(menu->HotIndex(), 2);
    robot.Key(VK_RIGHT);   // and back to the first

    robot.Key(VK_DOWN);
    ASSERT_EQ(OpenMenu(), fileMenu);
    EXPECT_EQ(HotMenuItem(), openItem);
    robot.Key(VK_DOWN);
    robot.Key(VK_DOWN);   // over the separator
    EXPECT_EQ(HotMenuItem(), exitItem);
    robot.Key(VK_DOWN);   // wraps to the top
    EXPECT_EQ(HotMenuItem(), openItem);
    robot.Key(VK_UP);   // and back to the bottom
    EXPECT_EQ(HotMenuItem(), exitItem);
    robot.Key(VK_UP);
    EXPECT_EQ(HotMenuItem(), saveItem);

    robot.Key(VK_RETURN);
    EXPECT_EQ(log.Clicks, std::vector<std::string>{"SaveItem"});
    EXPECT_FALSE(log.MenuWasOpen);
    EXPECT_FALSE(menu->BarSelected());
    EXPECT_TRUE(probe->Keys.empty());
}

TEST_F(MenuKeyboard, LeftAndRightReopenTheNeighbourWhenAMenuIsOpen)
{
    robot.Key('F', {ssAlt});
    robot.Key(VK_RIGHT);
    EXPECT_EQ(OpenMenu(), editMenu);
    EXPECT_EQ(HotMenuItem(), cutItem);
    robot.Key(VK_LEFT);
    robot.Key(VK_LEFT);
    EXPECT_EQ(OpenMenu(), helpMenu);
}

TEST_F(MenuKeyboard, EscapeClosesTheMenuAndASecondEscapeLeavesTheBar)
{
    robot.Key('F', {ssAlt});
    robot.Key(VK_ESCAPE);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(menu->BarSelected());
    EXPECT_EQ(menu->HotIndex(), 0);
    robot.Key(VK_DOWN);   // still on the bar: opens it again
    EXPECT_EQ(OpenMenu(), fileMenu);
    robot.Key(VK_ESCAPE);
    robot.Key(VK_ESCAPE);
    EXPECT_FALSE(menu->BarSelected());
    EXPECT_TRUE(probe->Keys.empty());

    // Keys reach the focused control again.
    robot.Key(VK_ESCAPE);
    TypeKey('q');
    EXPECT_EQ(probe->Keys, (std::vector<std::string>{"down 27", "down 81", "char q"}));
}

TEST_F(MenuKeyboard, ALetterChoosesTheItemOfThatMnemonicAndIsNotTyped)
{
    robot.Key('F', {ssAlt});
    TypeKey('x');
    EXPECT_EQ(log.Clicks, std::vector<std::string>{"ExitItem"});
    EXPECT_FALSE(menu->BarSelected());
    EXPECT_TRUE(probe->Keys.empty());

    // Typed characters alone (no key press) choose too.
    robot.Key('F', {ssAlt});
    robot.Type("s");
    EXPECT_EQ(log.Clicks, (std::vector<std::string>{"ExitItem", "SaveItem"}));
    EXPECT_TRUE(probe->Keys.empty());
}

TEST_F(MenuKeyboard, DisabledItemsAreNotChosenFromTheKeyboard)
{
    robot.Key('E', {ssAlt});
    robot.Key(VK_DOWN);
    EXPECT_EQ(HotMenuItem(), copyItem);   // highlighted, but greyed
    robot.Key(VK_RETURN);
    TypeKey('c');
    EXPECT_TRUE(log.Clicks.empty());
    EXPECT_EQ(OpenMenu(), editMenu);

    TypeKey('w');   // the checked item still works
    EXPECT_EQ(log.Clicks, std::vector<std::string>{"WrapItem"});
    EXPECT_FALSE(wrapItem->Checked());
}

TEST_F(MenuKeyboard, AltReportedReleasedAndPressedAgainWhileHeldIsNotALonePress)
{
    // Some window systems, when the focus moves to the drop-down, report the
    // held Alt released and at once pressed again.
    robot.Display().PressKey(VK_MENU);
    robot.Display().PressKey('E');
    robot.RunUntilIdle();
    ASSERT_EQ(OpenMenu(), editMenu);
    robot.Display().ReleaseKey('E');
    robot.Display().ReleaseKey(VK_MENU);
    robot.Display().PressKey(VK_MENU);
    robot.RunUntilIdle();
    robot.Display().ReleaseKey(VK_MENU);   // the user's release
    robot.RunUntilIdle();
    EXPECT_EQ(OpenMenu(), editMenu);

    robot.Key(VK_MENU);   // a real lone press and release leaves the bar
    EXPECT_FALSE(menu->BarSelected());
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(MenuKeyboard, TheMenuLetsGoWhenTheFormIsDeactivated)
{
    auto* other = new TForm(Application);
    other->SetPosition(poDesigned);
    other->SetBounds(600, 100, 200, 150);
    robot.Key('F', {ssAlt});
    ASSERT_TRUE(menu->IsOpen());
    other->Show();
    robot.RunUntilIdle();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(menu->BarSelected());
}

}   // namespace
