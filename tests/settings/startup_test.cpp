// SPDX-License-Identifier: MIT
// The way into the program: the help window opens by itself, Enter presses
// its Start button, and the Help menu shows the help and support windows.
#include "tests/settings/settings_fixture.h"

#include "platform/MessageLoop.h"

namespace settings_test {
namespace {

using SettingsStartUp = SettingsFixture;

TEST_F(SettingsStartUp, TheHelpWindowOpensByItselfATenthOfASecondAfterTheFirstIdleMoment)
{
    Start();
    THelpForm* help = form->SetSup->HelpForm();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->Visible());
    robot.AdvanceClock(99);
    EXPECT_FALSE(help->Visible());
    robot.AdvanceClock(1);
    EXPECT_TRUE(help->Visible());
    EXPECT_TRUE(help->Active());
}

TEST_F(SettingsStartUp, EnterPressesStartAndTheBaseAddressPopupOpensPinned)
{
    StartAndOpenHelp();
    robot.Key(VK_RETURN);

    EXPECT_FALSE(form->SetSup->HelpForm()->Visible());
    TPopupForm* popup = form->BaseHighlight->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->Caption(), "Base Address");
    EXPECT_EQ(form->BasePanel->Parent(), popup);
    EXPECT_TRUE(form->BaseHighlight->Pinned());
    EXPECT_TRUE(BarItem("&Settings")->Items(0)->Checked());
    EXPECT_EQ(form->BaseEdit->Text(), "300");

    // Pinned: the mouse wandering over the window leaves it open.
    robot.MoveOver(form->BaseHighlight);
    robot.MoveTo(form->ClientToScreen(POINT{10, 300}));
    EXPECT_TRUE(popup->Visible());
}

TEST_F(SettingsStartUp, HelpTechnicalSupportFromTheKeyboardShowsTheSupportText)
{
    Start();
    TTechForm* tech = form->SetSup->TechForm();
    ASSERT_NE(tech, nullptr);
    ASSERT_FALSE(tech->Visible());

    robot.Key('H', TShiftState{ssAlt});
    robot.Key('T');

    EXPECT_TRUE(tech->Visible());
    EXPECT_EQ(tech->Caption(), "Technical Support");
    const std::string& text = tech->TechMemo->Text();
    EXPECT_NE(text.find("Ostrel stands ready to provide that help. You can call us Monday to Friday between 8 a.m. "
                        "and 5 p.m. Central Time at (555) 013-2290 for any of your product questions."),
              std::string::npos)
        << text;
}

TEST_F(SettingsStartUp, HelpHowToUseShowsTheHelpWindowAgainAfterStartHidIt)
{
    StartAndPressStart();
    THelpForm* help = form->SetSup->HelpForm();
    ASSERT_FALSE(help->Visible());

    ChooseFromMenu(form->Howtousethisprogram1);

    EXPECT_TRUE(help->Visible());
}

// The Help menu's commands bring their window to the front when it is open
// already but covered by another one.
TEST_F(SettingsStartUp, TheHelpCommandsBringAnOpenButCoveredWindowToTheFront)
{
    StartAndOpenHelp();
    THelpForm* help = form->SetSup->HelpForm();
    TTechForm* tech = form->SetSup->TechForm();
    auto topmost = [&] { return robot.Display().StackingOrder().back(); };
    auto nativeOf = [](TCustomForm* f) { return platform::NativeWindowOf(f->Handle()); };

    ChooseFromMenu(form->TechnicalSupport1);
    ASSERT_TRUE(help->Visible());
    ASSERT_EQ(topmost(), nativeOf(tech));

    ChooseFromMenu(form->Howtousethisprogram1);
    EXPECT_EQ(topmost(), nativeOf(help));
    EXPECT_TRUE(help->Active());

    ChooseFromMenu(form->TechnicalSupport1);
    EXPECT_EQ(topmost(), nativeOf(tech));
    EXPECT_TRUE(tech->Active());
}

}   // namespace
}   // namespace settings_test
