// SPDX-License-Identifier: MIT
// The supporter's windows: built once at the first idle moment, the header
// label, the help window opening by itself, the support window, their keys,
// and the Start button's hand-over to the board image.
#include "tests/controls/supporter_fixture.h"

#include "controls/BoardHighlight.h"
#include "controls/BoardImage.h"
#include "controls/PopupForm.h"
#include "toolkit/stdctrls/ExtCtrls.h"

#include <cstdlib>

using namespace supporter_test;

namespace {

using SupporterWindows = SupporterFixture;

// With no OnGetCardString, PCIForm stays null, while the help and support windows and the header
// label are built and owned by the main window.
TEST_F(SupporterWindows, TheFirstIdleMomentBuildsEverythingOnceAndUnhooksIdleStart)
{
    MakeMainForm();
    StartProgram();

    // IdleStart unhooks itself once it has run, which keeps later idle moments from building
    // again.
    EXPECT_FALSE(Application->OnIdle.Assigned());
    ASSERT_NE(sup->HelpForm(), nullptr);
    ASSERT_NE(sup->TechForm(), nullptr);
    ASSERT_NE(sup->HeaderLabel(), nullptr);
    EXPECT_EQ(sup->PCIForm(), nullptr);
    EXPECT_EQ(sup->HelpForm()->Owner(), mainForm);
    EXPECT_EQ(sup->TechForm()->Owner(), mainForm);
    EXPECT_EQ(sup->HeaderLabel()->Owner(), mainForm);
    EXPECT_EQ(sup->HeaderLabel()->Parent(), mainForm);
    // The help window is built hidden, and HelpPending stays true until the first timer tick shows
    // it.
    EXPECT_TRUE(sup->HelpPending());
    EXPECT_FALSE(sup->HelpForm()->Visible());
    EXPECT_FALSE(sup->TechForm()->Visible());

    // Later idle moments build nothing more.
    int components = mainForm->ComponentCount();
    int forms = Screen->FormCount();
    // Moving the mouse across the window brings further messages and idle moments for the counts
    // below to check against.
    robot.MoveTo(robot.ScreenPointOf(mainForm, 10, 200));
    robot.MoveTo(robot.ScreenPointOf(mainForm, 300, 200));
    robot.RunUntilIdle();
    EXPECT_EQ(mainForm->ComponentCount(), components);
    EXPECT_EQ(Screen->FormCount(), forms);
    // The settings program's "&File" menu keeps its own entries only.
    ASSERT_EQ(fileMenu->Count(), 1);
    EXPECT_EQ(fileMenu->Items(0)->Caption(), "&Exit");
}

// Calls IdleStart by hand, as OnIdle would: it clears whatever handler is hooked and builds the
// windows, but leaves Done as it was passed.
TEST_F(SupporterWindows, IdleStartClearsWhateverWasHookedAndLeavesDoneAlone)
{
    MakeMainForm();
    bool done = false;
    sup->IdleStart(Application, done);
    EXPECT_FALSE(done);
    EXPECT_FALSE(Application->OnIdle.Assigned());
    EXPECT_NE(sup->HelpForm(), nullptr);
}

TEST_F(SupporterWindows, TheHelpWindowOpensAtTheFirstTickAndTheTimerThenStops)
{
    MakeMainForm();
    StartProgram();
    // The first tick is due 100 ms after start: after 99 ms the help is still hidden, and one more
    // millisecond shows and activates it.
    robot.AdvanceClock(99);
    EXPECT_FALSE(sup->HelpForm()->Visible());
    robot.AdvanceClock(1);
    EXPECT_TRUE(sup->HelpForm()->Visible());
    EXPECT_TRUE(sup->HelpForm()->Active());
    EXPECT_FALSE(sup->HelpPending());

    // No further tick: a calibration step would complain in a message box.
    sup->HelpForm()->Hide();
    // Any message box shown here would be recorded in Boxes by the fixture's handler.
    robot.AdvanceClock(1000);
    EXPECT_FALSE(sup->HelpForm()->Visible());
    EXPECT_TRUE(Boxes.empty());
    // TimerRunning tests for timer 1 by killing it, so false means there was no timer left to
    // kill.
    EXPECT_FALSE(TimerRunning());
}

TEST_F(SupporterWindows, TheHeaderLabelSpansTheTopOfTheMainWindowInLargeBoldTahoma)
{
    MakeMainForm();
    StartProgram();
    TLabel* header = sup->HeaderLabel();
    EXPECT_EQ(header->Name(), "HeaderLabel");
    EXPECT_EQ(header->Caption(), "Quarrow-A Series Settings Program");
    // alTop at the main window's top makes the label as wide as the client area, so Width equals
    // ClientWidth.
    EXPECT_EQ(header->Align(), alTop);
    EXPECT_EQ(header->Alignment(), taCenter);
    EXPECT_EQ(header->Top(), 0);
    EXPECT_EQ(header->Width(), mainForm->ClientWidth());
    EXPECT_EQ(header->Font()->Name(), "Tahoma");
    EXPECT_EQ(header->Font()->Size(), 18);
    EXPECT_EQ(header->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(header->Font()->Color(), TColor(0x00000000));
    // The title bar is left alone.
    EXPECT_EQ(mainForm->Caption(), "Setup");
}

struct THeaderCase {
    bool Series;
    bool UseB;
    const char* Header;
    const char* Title;   // the help document's bold title
};

// Covers the four combinations of bSeries and UseCardNameB: UseCardNameB picks the card name and
// bSeries adds " Series", in the help title and in the header alike.
TEST_F(SupporterWindows, TheCardNameAndSeriesSuffixNameTheProduct)
{
    const THeaderCase cases[] = {
        {true, false, "Quarrow-A Series Settings Program", "{\\b Ostrel Quarrow-A Series Settings Program}"},
        {false, false, "Quarrow-A Settings Program", "{\\b Ostrel Quarrow-A Settings Program}"},
        {true, true, "Quarrow-B Series Settings Program", "{\\b Ostrel Quarrow-B Series Settings Program}"},
        {false, true, "Quarrow-B Settings Program", "{\\b Ostrel Quarrow-B Settings Program}"},
    };
    MakeMainForm();
    for (const THeaderCase& c : cases) {
        SCOPED_TRACE(c.Header);
        sup->SetbSeries(c.Series);
        sup->SetUseCardNameB(c.UseB);
        EXPECT_NE(sup->HelpDocument().find(c.Title), std::string::npos);
    }
    sup->SetbSeries(true);
    sup->SetUseCardNameB(true);
    StartProgram();
    EXPECT_EQ(sup->HeaderLabel()->Caption(), "Quarrow-B Series Settings Program");
    // rfind with start 0 can match only at position 0, so this checks that the plain text begins
    // with the title.
    EXPECT_EQ(sup->HelpForm()->HelpRich->PlainText().rfind("Ostrel Quarrow-B Series Settings Program", 0), 0u);
}

TEST_F(SupporterWindows, TheHelpWindowIsBuiltAsDescribed)
{
    MakeMainForm();
    StartAndOpenHelp();
    THelpForm* help = sup->HelpForm();
    EXPECT_EQ(help->Name(), "HelpForm");
    EXPECT_EQ(help->Caption(), "Instructions for Settings utility");
    EXPECT_EQ(help->FormStyle(), fsStayOnTop);
    EXPECT_EQ(help->BorderStyle(), bsSizeable);

    ASSERT_NE(help->HelpLabel, nullptr);
    EXPECT_EQ(help->HelpLabel->Caption(), "How to use this program");
    EXPECT_EQ(help->HelpLabel->Align(), alTop);
    EXPECT_EQ(help->HelpLabel->Alignment(), taCenter);
    EXPECT_EQ(help->HelpLabel->Font()->Name(), "Verdana");
    EXPECT_EQ(help->HelpLabel->Font()->Size(), 12);
    EXPECT_EQ(help->HelpLabel->Font()->Style(), TFontStyles{fsBold});

    ASSERT_NE(help->HelpRich, nullptr);
    EXPECT_EQ(help->HelpRich->Name(), "HelpRich");
    EXPECT_TRUE(help->HelpRich->ReadOnly());
    EXPECT_EQ(help->HelpRich->ScrollBars(), ssVertical);
    EXPECT_EQ(help->HelpRich->Color(), TColor(0x00DDDDDD));
    EXPECT_EQ(help->HelpRich->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
    EXPECT_NE(help->HelpRich->PlainText().find("Yellow circles provide information on configuring jumpers"),
              std::string::npos);

    ASSERT_NE(help->StartButton, nullptr);
    EXPECT_EQ(help->StartButton->Name(), "StartButton");
    EXPECT_EQ(help->StartButton->Caption(), "Start");
    // Start is both Default and Cancel, so Enter and Escape both press it.
    EXPECT_TRUE(help->StartButton->Default());
    EXPECT_TRUE(help->StartButton->Cancel());
    EXPECT_EQ(help->StartButton->TabOrder(), 0);
    EXPECT_EQ(help->StartButton->Anchors(), TAnchors{akBottom});
    EXPECT_EQ(help->ActiveControl(), help->StartButton);
    // The help window has no Close button; only Start hides it.
    EXPECT_EQ(help->CloseButton, nullptr);
}

TEST_F(SupporterWindows, TheHelpWindowOpensCentredOnTheMainWindow)
{
    MakeMainForm();
    StartAndOpenHelp();
    RECT main = mainForm->BoundsRect(), help = sup->HelpForm()->BoundsRect();
    // Comparing sums of opposite edges avoids halving: a difference of at most 1 means the two
    // centres lie within half a pixel of each other.
    EXPECT_LE(std::abs((help.left + help.right) - (main.left + main.right)), 1);
    EXPECT_LE(std::abs((help.top + help.bottom) - (main.top + main.bottom)), 1);
}

struct TScreenCase {
    int ScreenWidth, ScreenHeight;
    int ClientWidth, ClientHeight;
};

void PrintTo(const TScreenCase& c, std::ostream* out) { *out << c.ScreenWidth << " x " << c.ScreenHeight; }

class SupporterHelpSize : public SupporterFixture, public ::testing::WithParamInterface<TScreenCase> {
protected:
    // Each case builds the fixture, and with it the robot's screen, at its own size before any
    // window exists.
    SupporterHelpSize() : SupporterFixture(GetParam().ScreenWidth, GetParam().ScreenHeight) {}
};

TEST_P(SupporterHelpSize, TheHelpWindowGrowsWithTheScreenAndItsContentFollows)
{
    const TScreenCase& c = GetParam();
    MakeMainForm();
    StartProgram();
    THelpForm* help = sup->HelpForm();
    EXPECT_EQ(help->ClientWidth(), c.ClientWidth);
    EXPECT_EQ(help->ClientHeight(), c.ClientHeight);
    // The rich text takes up the growth; Start keeps 8 pixels below it and stays centred.
    int grownX = c.ClientWidth - 305, grownY = c.ClientHeight - 138;
    // For 1024 x 768 the client is 390 x 177, so grownX is 85 and grownY is 39: the rich text is
    // 390 wide and 112 high, and Start's bottom sits at 169.
    EXPECT_EQ(help->HelpRich->BoundsRect().left, 0);
    EXPECT_EQ(help->HelpRich->Top(), 24);
    EXPECT_EQ(help->HelpRich->Width(), 305 + grownX);
    EXPECT_EQ(help->HelpRich->Height(), 73 + grownY);
    TButton* start = help->StartButton;
    EXPECT_EQ(start->Width(), 173);
    EXPECT_EQ(start->Height(), 25);
    // At base size the rich text ends at 24 + 73 = 97, and Start's top is 138 - 8 - 25 = 105,
    // leaving the 8 pixels between them.
    EXPECT_EQ(start->Top() + start->Height(), c.ClientHeight - 8);
    // Centred to within a pixel and a half: anchoring works in whole pixels.
    EXPECT_LE(std::abs(2 * start->Left() + start->Width() - c.ClientWidth), 3);
    // Only at the base width is the position exact: 2 * 66 + 173 = 305.
    if (grownX == 0) {
        EXPECT_EQ(start->Left(), 66);
    }
}

// 640 x 480 and 800 x 600 both keep the base 305 x 138. Larger screens widen the client to about
// 38% of the screen width, and each height stays close to the base ratio of 138 to 305.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, SupporterHelpSize,
                         ::testing::Values(TScreenCase{640, 480, 305, 138}, TScreenCase{800, 600, 305, 138},
                                           TScreenCase{1000, 600, 381, 172}, TScreenCase{1024, 768, 390, 177},
                                           TScreenCase{1366, 768, 521, 236}, TScreenCase{1920, 1080, 732, 331}),
                         [](const ::testing::TestParamInfo<TScreenCase>& info) {
                             // Names each case after its screen size, for example 1024x768.
                             return std::to_string(info.param.ScreenWidth) + "x" +
                                    std::to_string(info.param.ScreenHeight);
                         });

TEST_F(SupporterWindows, TheSupportWindowShowsTheSupportTextAboveACentredCloseButton)
{
    MakeMainForm();
    StartProgram();
    TTechForm* tech = sup->TechForm();
    EXPECT_EQ(tech->Name(), "TechForm");
    EXPECT_EQ(tech->Caption(), "Technical Support");
    EXPECT_EQ(tech->FormStyle(), fsStayOnTop);
    EXPECT_EQ(tech->ClientWidth(), 305);
    EXPECT_EQ(tech->ClientHeight(), 122);

    TMemo* memo = tech->TechMemo;
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Name(), "TechMemo");
    EXPECT_EQ(memo->BoundsRect().left, 0);
    EXPECT_EQ(memo->Top(), 0);
    EXPECT_EQ(memo->Width(), 305);
    EXPECT_EQ(memo->Height(), 89);
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->ScrollBars(), ssVertical);
    EXPECT_TRUE(memo->ParentFont());
    EXPECT_EQ(memo->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
    ASSERT_EQ(memo->Lines()->Count(), 3);
    // The first line is the support text up to its first \r, which is the first paragraph.
    EXPECT_EQ(memo->Lines()->Strings(0), sup->SupportText().substr(0, sup->SupportText().find('\r')));
    EXPECT_EQ(memo->Lines()->Strings(1), "");

    TButton* close = tech->CloseButton;
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->Name(), "CloseButton");
    EXPECT_EQ(close->Caption(), "Close");
    // The memo's 89 pixels plus an 8-pixel gap put Close at top 97, and 97 + 25 = 122 ends it at
    // the client's bottom; 2 * 116 + 73 = 305 centres it.
    EXPECT_EQ(close->Left(), 116);
    EXPECT_EQ(close->Top(), 97);
    EXPECT_EQ(close->Width(), 73);
    EXPECT_EQ(close->Height(), 25);
    EXPECT_TRUE(close->Cancel());
    EXPECT_FALSE(close->Default());
    EXPECT_EQ(close->TabOrder(), 0);
    EXPECT_EQ(close->Anchors(), TAnchors{akBottom});
}

// Enter and Escape in each window: Start or Close is pressed and the window hides.
TEST_F(SupporterWindows, EnterAndEscapePressTheWindowsButton)
{
    MakeMainForm();
    UseCardEvent();
    // A present driver that reports one card, together with the card event, gives the supporter a
    // card window, so PCIForm is not null in the loop below.
    TFakeDriver::Install(true, 1);
    product->CardTexts = {"card"};
    StartAndOpenHelp();
    for (WORD key : {VK_ESCAPE, VK_RETURN}) {
        // Each key is tried on the help, support and card windows in turn, each one shown and
        // active first so that the key reaches it.
        TCustomForm* const windows[] = {sup->HelpForm(), sup->TechForm(), sup->PCIForm()};
        for (TCustomForm* form : windows) {
            SCOPED_TRACE(form->Name() + (key == VK_ESCAPE ? " Escape" : " Enter"));
            form->Show();
            robot.RunUntilIdle();
            ASSERT_TRUE(form->Active());
            robot.Key(key);
            EXPECT_FALSE(form->Visible());
        }
    }
}

TEST_F(SupporterWindows, CloseHidesOnlyTheWindowThatHoldsTheButton)
{
    MakeMainForm();
    StartAndOpenHelp();
    sup->TechForm()->Show();
    // Clicking Close leaves both the help window, which is also on screen, and the main window
    // visible.
    robot.Click(sup->TechForm()->CloseButton);
    EXPECT_FALSE(sup->TechForm()->Visible());
    EXPECT_TRUE(sup->HelpForm()->Visible());
    EXPECT_TRUE(mainForm->Visible());
    // Shown again, it has the size it was built with.
    sup->TechForm()->Show();
    EXPECT_EQ(sup->TechForm()->ClientWidth(), 305);
    EXPECT_EQ(sup->TechForm()->ClientHeight(), 122);
}

// A board image that notes the messages it is sent.
class TShowFirstProbe : public TBoardImage {
public:
    using TBoardImage::TBoardImage;
    int ShowFirstCount = 0;
    void WndProc(TMessage& message) override
    {
        // Counts only WM_SHOWFIRST with both parameters zero, then hands every message on so the
        // board image still handles it.
        if (message.Msg == WM_SHOWFIRST && message.WParam == 0 && message.LParam == 0)
            ++ShowFirstCount;
        TBoardImage::WndProc(message);
    }
};

TEST_F(SupporterWindows, StartHidesTheHelpAndSignalsOnlyTheFirstBoardImageOfTheMainWindow)
{
    MakeMainForm();
    auto* panel = new TPanel(mainForm);   // a board image inside a panel is not a child of the window
    panel->SetParent(mainForm);
    auto* nested = new TShowFirstProbe(mainForm);
    nested->SetParent(panel);
    // Of the two direct children, the one created first gets the signal. The nested image was
    // created earlier still, but it sits in the panel.
    auto* first = new TShowFirstProbe(mainForm);
    first->SetParent(mainForm);
    auto* second = new TShowFirstProbe(mainForm);
    second->SetParent(mainForm);
    StartAndOpenHelp();

    robot.Click(sup->HelpForm()->StartButton);
    EXPECT_FALSE(sup->HelpForm()->Visible());
    EXPECT_EQ(first->ShowFirstCount, 1);
    EXPECT_EQ(second->ShowFirstCount, 0);
    EXPECT_EQ(nested->ShowFirstCount, 0);

    // The help command shows it again, as large as before.
    int width = sup->HelpForm()->ClientWidth(), height = sup->HelpForm()->ClientHeight();
    // Showing the help again after Start hid it keeps the client size it had.
    sup->HelpForm()->Show();
    EXPECT_EQ(sup->HelpForm()->ClientWidth(), width);
    EXPECT_EQ(sup->HelpForm()->ClientHeight(), height);
}

TEST_F(SupporterWindows, StartOpensAndPinsThePopupOfTheFirstHighlight)
{
    MakeMainForm();
    auto* board = new TBoardImage(mainForm);
    board->SetName("BoardImage1");
    board->SetParent(mainForm);
    board->SetBounds(20, 40, 300, 300);
    // The highlight is set as the board's first, so Start opens that highlight's popup and pins it
    // to stay on screen.
    board->SetMenu(menu);
    auto* circle = new TBoardHighlight(mainForm);
    circle->SetName("BaseHighlight");
    circle->SetParent(board);
    circle->SetBounds(100, 60, 40, 120);
    circle->SetTitle("&Base Address");
    board->SetFirst(circle);
    StartAndOpenHelp();

    robot.Click(sup->HelpForm()->StartButton);
    EXPECT_FALSE(sup->HelpForm()->Visible());
    ASSERT_NE(circle->Popup(), nullptr);
    EXPECT_TRUE(circle->Popup()->Visible());
    EXPECT_TRUE(circle->Pinned());
}

TEST_F(SupporterWindows, WithoutABoardImageStartOnlyHidesTheHelp)
{
    MakeMainForm();
    StartAndOpenHelp();
    robot.Key(VK_RETURN);
    EXPECT_FALSE(sup->HelpForm()->Visible());
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(SupporterWindows, ARefusedTimerIsReportedAndTheHelpWaitsForItsCommand)
{
    MakeMainForm();
    DestroyWindow(sup->TimerWindow());   // the system gives the supporter no timer
    // The box that reports the failure is answered by pressing OK; without this queued answer,
    // AnswerBox would record it as unexpected.
    Answer("OKButton");
    StartProgram();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Not enough timers available.");
    EXPECT_EQ(Boxes[0].Type, UINT(MB_OK | MB_ICONHAND));
    ASSERT_NE(sup->HelpForm(), nullptr);
    EXPECT_NE(sup->TechForm(), nullptr);
    // Without a timer the first tick never comes, so the help stays hidden until its command.
    robot.AdvanceClock(1000);
    EXPECT_FALSE(sup->HelpForm()->Visible());
    // Starting a calibration without the timer raises EOutOfResources.
    EXPECT_THROW(sup->SetCalibrating(true), EOutOfResources);
}

TEST_F(SupporterWindows, ASupporterFreedBeforeTheFirstIdleMomentLeavesNothingHooked)
{
    MakeMainForm();
    Application->OnIdle = TIdleEvent::Of<&TSetupSupporter::IdleStart>(sup);
    HWND timerWindow = sup->TimerWindow();
    // Freeing the supporter unhooks IdleStart from OnIdle and destroys its timer window, so the
    // later idle moment has nothing to run.
    sup->Free();
    EXPECT_FALSE(Application->OnIdle.Assigned());
    EXPECT_FALSE(IsWindow(timerWindow));
    mainForm->Show();
    robot.RunUntilIdle();
    // No help window was ever made.
    EXPECT_EQ(robot.FindComponent("HelpForm"), nullptr);
}

}   // namespace
