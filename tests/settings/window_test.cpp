// SPDX-License-Identifier: MIT
// The main window as the program starts it: its menu bar, the photograph
// centred in it, the circles that share a panel, the supporter's one build
// and File > Exit.
#include "tests/settings/settings_fixture.h"

#include "toolkit/graphics/Imaging.h"

#include <algorithm>

namespace settings_test {
namespace {

using SettingsWindow = SettingsFixture;

TEST_F(SettingsWindow, TheMenuBarReadsFileSettingsHelpOnceTheCirclesHavePainted)
{
    TMenuItem* bar = form->MainMenu1->Items();
    EXPECT_EQ(Captions(bar), (std::vector<std::string>{"&File", "&Help"}));

    Start();

    EXPECT_EQ(Captions(bar), (std::vector<std::string>{"&File", "&Settings", "&Help"}));
    EXPECT_EQ(Captions(form->File1), std::vector<std::string>{"&Exit"});
    EXPECT_EQ(Captions(form->Help1), (std::vector<std::string>{"H&ow to use this program", "&Technical Support"}));
    TMenuItem* settings = BarItem("&Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Name(), "Settings1");
    // One entry per title: the two upgrade circles share theirs.
    EXPECT_EQ(Captions(settings), (std::vector<std::string>{"&Base Address", "&IRQ Level", "Manual &Filter Selection",
                                                            "&Upgrade Connector"}));
    EXPECT_EQ(Names(settings),
              (std::vector<std::string>{"BaseAddress1", "IRQLevel1", "ManualFilterSelection1", "UpgradeConnector1"}));
}

TEST_F(SettingsWindow, TheSettingsEntriesOpenTheirCirclesPopups)
{
    StartAndOpenHelp();
    TMenuItem* settings = BarItem("&Settings");
    ASSERT_NE(settings, nullptr);
    TBoardHighlight* circles[] = {form->BaseHighlight, form->IRQHighlight, form->FilterHighlight,
                                  form->UpgradeHighlight0};
    for (int i = 0; i < settings->Count(); ++i) {
        SCOPED_TRACE(settings->Items(i)->Caption());
        ChooseFromMenu(settings->Items(i));
        ASSERT_NE(circles[i]->Popup(), nullptr);
        EXPECT_TRUE(circles[i]->Popup()->Visible());
        EXPECT_EQ(circles[i]->RadioPanel()->Parent(), circles[i]->Popup());
        EXPECT_TRUE(settings->Items(i)->Checked());
    }
}

TEST_F(SettingsWindow, EachPopupOpensWhereItsPanelWasDesignedFollowingThePhotograph)
{
    StartAndPressStart();
    struct Case {
        TBoardHighlight* Circle;
        int Left, Top, Width, Height;   // the panel on the window as designed
    };
    const Case cases[] = {
        {form->BaseHighlight, 702, 24, 203, 153},
        {form->IRQHighlight, 26, 299, 215, 209},
        {form->FilterHighlight, 416, 510, 521, 155},
        {form->UpgradeHighlight1, 24, 72, 169, 73},
    };
    // The photograph was designed at (222, 42) and has moved to the window's middle.
    int dx = form->BoardImage1->Left() - 222, dy = form->BoardImage1->Top() - 42;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Circle->Name());
        OpenPinned(c.Circle);
        TBoardHighlight* owner = c.Circle->Popup() ? c.Circle : form->UpgradeHighlight0;
        TPopupForm* popup = owner->Popup();
        ASSERT_NE(popup, nullptr);
        // The panel, then the memo, the buttons and the status bar under it;
        // never narrower than a popup's smallest width.
        int frameWidth = popup->Width() - popup->ClientWidth();
        EXPECT_EQ(popup->Width(), std::max(194, c.Width + frameWidth));
        EXPECT_EQ(popup->ClientHeight(), c.Height + 58 + 51);
        EXPECT_EQ(popup->Left(), std::min(c.Left + dx, Screen->Width() - popup->Width()));
        EXPECT_EQ(popup->Top(), std::min(c.Top + dy, Screen->Height() - popup->Height()));
        EXPECT_EQ(BoundsOf(c.Circle->RadioPanel()), (std::vector<int>{0, 0, c.Width, c.Height}));
    }
}

// A pointer resting where a circle was designed is hit-tested before the
// photograph's first paint moves it: the circle it no longer touches is left
// again, and its popup is placed from the position saved before the move.
TEST_F(SettingsWindow, APointerRestingOnACirclesDesignedPlaceOpensNothingOnceThePhotographMoves)
{
    TBoardHighlight* circle = form->UpgradeHighlight0;
    form->Show();
    POINT designed = robot.ScreenPointOf(circle);
    robot.Display().MoveMouse(designed.x, designed.y);
    robot.RunUntilIdle();

    TBoardImage* image = form->BoardImage1;
    ASSERT_EQ(image->Top(), (form->Height() - 639) / 2);
    for (int i = 0; i < image->ControlCount(); ++i) {
        TControl* c = image->Controls(i);
        RECT onScreen = Bounds(c->ClientToScreen(POINT{0, 0}).x, c->ClientToScreen(POINT{0, 0}).y, c->Width(),
                               c->Height());
        ASSERT_FALSE(PtInRect(&onScreen, designed)) << "the pointer still lies on " << c->Name();
    }
    EXPECT_FALSE(circle->Lit());
    EXPECT_FALSE(circle->Popup() && circle->Popup()->Visible());

    robot.MoveOver(circle);
    TPopupForm* popup = circle->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    // The upgrade panel was designed at (24, 72); the photograph at (222, 42).
    EXPECT_EQ(popup->Left(), 24 + image->Left() - 222);
    EXPECT_EQ(popup->Top(), 72 + image->Top() - 42);
}

// At 800 x 600 the photograph's first centring moves every circle. A pointer
// resting in the middle of the screen when the program starts lies on where
// the upgrade circle was designed, not where it is shown: no popup may be
// built for it.
struct SettingsOnASmallScreen : SettingsFixture {
    SettingsOnASmallScreen() : SettingsFixture(800, 600) {}
};

TEST_F(SettingsOnASmallScreen, APointerRestingWhereACircleWasDesignedBuildsNoPopup)
{
    form->Show();
    robot.Display().MoveMouse(400, 300);
    robot.RunUntilIdle();
    robot.AdvanceClock(1000);

    for (int i = 0; i < Screen->FormCount(); ++i)
        EXPECT_FALSE(Screen->Forms(i)->ClassNameIs("TPopupForm")) << Screen->Forms(i)->Caption();
    EXPECT_FALSE(form->UpgradeHighlight0->Lit());
}

// The caption of each window shows whether it is the active one; a popup
// that has been active goes back to the inactive colour when another window
// takes over.
TEST_F(SettingsWindow, OnlyTheActiveWindowsCaptionIsInTheActiveColour)
{
    StartAndPressStart();
    TPopupForm* popup = form->BaseHighlight->Popup();
    ASSERT_TRUE(popup && popup->Active());
    auto captionPixel = [&](TCustomForm* f) {
        TFrameLayout frame = f->FrameLayout();
        POINT p{frame.Title.right - 2, frame.Caption.top + 1};
        return robot.Snapshot(f)->ScanLine(p.y)[p.x] & 0xFFFFFF;
    };
    EXPECT_EQ(captionPixel(popup), ColorToPixel(clActiveCaption));
    EXPECT_EQ(captionPixel(form), ColorToPixel(clInactiveCaption));

    ClickAt(form->ClientToScreen(POINT{10, form->ClientHeight() - 10}));
    ASSERT_TRUE(form->Active());
    EXPECT_EQ(captionPixel(form), ColorToPixel(clActiveCaption));
    EXPECT_EQ(captionPixel(popup), ColorToPixel(clInactiveCaption));

    OpenPinned(form->IRQHighlight);
    ASSERT_TRUE(form->IRQHighlight->Popup()->Active());
    EXPECT_EQ(captionPixel(form), ColorToPixel(clInactiveCaption));
    EXPECT_EQ(captionPixel(popup), ColorToPixel(clInactiveCaption));
}

TEST_F(SettingsWindow, TheTwoUpgradeCirclesShareOnePopupAndPanel)
{
    Start();
    robot.MoveOver(form->UpgradeHighlight0);
    TPopupForm* popup = form->UpgradeHighlight0->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->Caption(), "Upgrade Connector");
    EXPECT_EQ(form->UpgradePanel->Parent(), popup);
    EXPECT_TRUE(form->UpgradeHighlight1->Lit());

    // Off the circle onto the empty window: the popup closes.
    robot.MoveTo(form->ClientToScreen(POINT{10, form->ClientHeight() - 10}));
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(form->UpgradeHighlight1->Lit());

    robot.MoveOver(form->UpgradeHighlight1);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(form->UpgradeHighlight1->Popup(), nullptr);
    EXPECT_EQ(form->UpgradePanel->Parent(), popup);
    int upgradePopups = 0;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->Caption() == "Upgrade Connector")
            ++upgradePopups;
    EXPECT_EQ(upgradePopups, 1);
}

TEST_F(SettingsWindow, FileExitEndsTheProgramAtOnceWithTheHelpWindowAndAPopupOpen)
{
    StartAndOpenHelp();
    OpenPinned(form->IRQHighlight);
    ASSERT_TRUE(form->SetSup->HelpForm()->Visible());
    ASSERT_TRUE(form->IRQHighlight->Popup()->Visible());

    ChooseFromMenu(form->Exit2);

    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ModalForm(), nullptr);   // nothing asked
}

TEST_F(SettingsWindow, TheSupporterBuildsItsWindowsOnceAtTheFirstIdleMoment)
{
    form->Show();
    Application->ProcessMessages();
    EXPECT_EQ(form->SetSup->HelpForm(), nullptr);
    EXPECT_TRUE(Application->OnIdle.Assigned());

    robot.RunUntilIdle();
    THelpForm* help = form->SetSup->HelpForm();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(Application->OnIdle.Assigned());

    // Later idle moments, hovering, a popup and time passing build nothing more.
    robot.MoveOver(form->BaseHighlight);
    robot.MoveTo(form->ClientToScreen(POINT{10, 200}));
    robot.AdvanceClock(2000);
    robot.RunUntilIdle();
    EXPECT_EQ(form->SetSup->HelpForm(), help);
    int helpForms = 0, techForms = 0, headers = 0;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        helpForms += Screen->Forms(i)->ClassNameIs("THelpForm");
        techForms += Screen->Forms(i)->ClassNameIs("TTechForm");
    }
    for (int i = 0; i < form->ControlCount(); ++i)
        headers += form->Controls(i) == form->SetSup->HeaderLabel();
    EXPECT_EQ(helpForms, 1);
    EXPECT_EQ(techForms, 1);
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), "Quarrow-A Series Settings Program");
}

struct ScreenSize {
    int Width, Height;
};

struct SettingsCentring : SettingsFixture, ::testing::WithParamInterface<ScreenSize> {
    SettingsCentring() : SettingsFixture(GetParam().Width, GetParam().Height) {}
};

TEST_P(SettingsCentring, TheWindowFillsTheScreenAndThePhotographStandsInItsMiddle)
{
    Start();
    EXPECT_EQ(form->WindowState(), wsMaximized);
    // Maximised, the sizing border lies just outside the screen.
    int border = form->Frame().Border;
    EXPECT_EQ(form->Left(), -border);
    EXPECT_EQ(form->Top(), -border);
    EXPECT_EQ(form->Width(), GetParam().Width + 2 * border);
    EXPECT_EQ(form->Height(), GetParam().Height + 2 * border);
    EXPECT_EQ(form->ClientWidth(), GetParam().Width);

    TBoardImage* image = form->BoardImage1;
    EXPECT_EQ(image->Left(), (form->Width() - 600) / 2);
    EXPECT_EQ(image->Top(), (form->Height() - 639) / 2);
    EXPECT_EQ(image->Width(), 600);
    EXPECT_EQ(image->Height(), 639);
    // Where the description put it, remembered for placing the popups.
    EXPECT_EQ(image->SavedLeft(), 222);
    EXPECT_EQ(image->SavedTop(), 42);

    // The photograph is drawn there one to one: a spot away from the circles.
    auto* jpeg = dynamic_cast<TJPEGImage*>(image->Picture()->Graphic());
    ASSERT_NE(jpeg, nullptr);
    ASSERT_NE(jpeg->Decoded(), nullptr);
    std::unique_ptr<TBitmap> shot = robot.Snapshot(form);
    RECT r = image->SurfaceRect();
    for (POINT p : {POINT{300, 500}, POINT{60, 150}, POINT{550, 400}}) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        EXPECT_EQ(shot->ScanLine(r.top + p.y)[r.left + p.x] & 0xFFFFFF, jpeg->Decoded()->ScanLine(p.y)[p.x] & 0xFFFFFF);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, SettingsCentring,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{800, 600}, ScreenSize{1366, 768},
                                           ScreenSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

}   // namespace
}   // namespace settings_test
