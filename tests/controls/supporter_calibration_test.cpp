// SPDX-License-Identifier: MIT
// The calibration runner: a step at every 100 ms tick, the result lines in
// every display set, the question when every channel fails, the error box
// when the product forgot its callback, and errors inside a step.
#include "tests/controls/supporter_fixture.h"

#include "toolkit/stdctrls/ExtCtrls.h"

using namespace supporter_test;

namespace {

// The question asked when every channel fails. The third field is the box type, which is compared
// exactly as written.
const TBox totalFailure{
    "Total A/D failure. The card may not be installed, or it may be installed at a different base address.",
    "Total A/D failure", 0x00050135};
// The error box shown when a step finds no result callback.
const TBox notAssigned{"Error: calibration begun, but OnGetCalibString isn't assigned.",
                       "OnGetCalibString Not Assigned", 0x00050030};

// Builds a product form for calibration tests: result lists, run buttons and panels, wired into
// the supporter's display sets.
class SupporterCalibration : public SupporterFixture {
protected:
    // The product with `sets` display sets whose result lists hold `items`
    // items each, and its callbacks hooked to the supporter.
    void MakeProduct(uint8_t channels, int items, int sets = 1)
    {
        // The main form is shown before the supporter's channels and callbacks are set.
        MakeMainForm();
        mainForm->Show();
        sup->SetChannels(channels);
        sup->SetOnBeginCalib(TNotifyEvent::Of<&TTestProduct::BeginCalib>(product));
        sup->OnGetCalibString = TCalibEvent::Of<&TTestProduct::GetCalibString>(product);
        sup->OnStartButtonClick = TNotifyEvent::Of<&TTestProduct::StartButtonClick>(product);
        sup->OnStopButtonClick = TNotifyEvent::Of<&TTestProduct::StopButtonClick>(product);
        product->ResultBox1 = AddResultBox("ResultBox1", items, 10);
        product->RunButton1 = AddRunButton("RunButton1", 10);
        product->Hidden1 = AddPanel("Hidden1", 10);
        // A display set holds the addresses of the product's fields, not the controls themselves.
        // Assigning a new control to one of those fields later changes what the set serves. The
        // fourth place stays null.
        sup->CalibDisplays = {{&product->ResultBox1, &product->RunButton1, &product->Hidden1, nullptr}};
        // Only a value of 2 adds a second set; any other value leaves one set.
        if (sets == 2) {
            product->ResultBox2 = AddResultBox("ResultBox2", items, 200);
            product->RunButton2 = AddRunButton("RunButton2", 200);
            product->Hidden2 = AddPanel("Hidden2", 200);
            sup->CalibDisplays.push_back({&product->ResultBox2, &product->RunButton2, &product->Hidden2, nullptr});
        }
    }
    TComboBox* AddResultBox(const char* name, int items, int left)
    {
        auto* box = new TComboBox(mainForm);
        box->SetName(name);
        box->SetParent(mainForm);
        box->SetBounds(left, 10, 150, 21);
        // Every item carries its own ItemData object, so tests can check that writing result lines
        // keeps each item's object.
        for (int i = 0; i < items; ++i)
            box->Items()->AddObject("empty " + std::to_string(i), ItemData(i));
        return box;
    }
    TButton* AddRunButton(const char* name, int left)
    {
        auto* button = new TButton(mainForm);
        button->SetName(name);
        button->SetParent(mainForm);
        button->SetBounds(left, 40, 75, 25);
        button->SetCaption("Stop");
        // Each run button starts in the stop state, with the caption "Stop" and the stop handler.
        // StartState checks that both have been switched.
        button->OnClick = TNotifyEvent::Of<&TTestProduct::StopButtonClick>(product);
        return button;
    }
    TPanel* AddPanel(const char* name, int left)
    {
        auto* panel = new TPanel(mainForm);
        panel->SetName(name);
        panel->SetParent(mainForm);
        panel->SetBounds(left, 70, 50, 50);
        return panel;
    }
    // Something to attach to a list item, different for every position.
    TObject* ItemData(int i) { return &FItemData[i]; }

    // Lets one tick fall due without the robot's clock target, so that a
    // message box opened by the tick may move the clock on while it is open.
    void NextTick()
    {
        robot.Display().SetClock(robot.Display().NowMs() + 100);
        robot.RunUntilIdle();
    }

    std::vector<std::string> Lines(TComboBox* box) const { return box->Items()->ToVector(); }
    // For 2 channels at step 1, this gives "Channel 0\treading 0 step 1" and "Channel 1\treading 1
    // step 1".
    std::vector<std::string> ExpectedLines(int channels, int step) const
    {
        std::vector<std::string> lines;
        for (int n = 0; n < channels; ++n)
            lines.push_back("Channel " + std::to_string(n) + "\treading " + std::to_string(n) + " step " +
                            std::to_string(step));
        return lines;
    }
    // A button counts as reset only if both its caption and its click handler have been switched
    // to start.
    bool StartState(TButton* button) const
    {
        return button->Caption() == "Start" && button->OnClick == sup->OnStartButtonClick;
    }

private:
    TObject FItemData[300];
};

TEST_F(SupporterCalibration, WithNoChannelsEveryStepAsksAndCancelResetsTheButtons)
{
    // No channels, no list items and two display sets, so every step has nothing good to report.
    MakeProduct(0, 0, 2);
    sup->SetCalibrating(true);
    bool calibratingWhileAsked = true;
    // The lambda records the calibrating flag while the question is open. The expectation of false
    // shows that calibration is stopped before the question is asked.
    Answer("CancelButton", [&] { calibratingWhileAsked = sup->Calibrating(); });
    robot.AdvanceClock(100);

    EXPECT_EQ(Boxes, std::vector<TBox>{totalFailure});
    EXPECT_TRUE(AllAnswered());
    EXPECT_FALSE(calibratingWhileAsked);
    // The step called the begin callback once but asked for no channel text.
    EXPECT_EQ(product->BeginCalls, 1);
    EXPECT_TRUE(product->ChannelCalls.empty());
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_TRUE(StartState(product->RunButton1));
    EXPECT_TRUE(StartState(product->RunButton2));
    // After Cancel, the run button calls the start handler instead of the stop handler.
    robot.Click(product->RunButton1);
    EXPECT_EQ(product->StartClicks, 1);
    EXPECT_EQ(product->StopClicks, 0);

    // A further 1000 ms produces no new step and no new question.
    robot.AdvanceClock(1000);
    EXPECT_EQ(product->BeginCalls, 1);
    EXPECT_EQ(Boxes.size(), 1u);
}

TEST_F(SupporterCalibration, OneGoodChannelWritesEveryLineIntoEverySetAtEveryTick)
{
    MakeProduct(8, 8, 2);
    // Only channel 3 reports success; the other seven channels fail.
    product->GoodChannel = 3;
    sup->SetCalibrating(true);
    robot.AdvanceClock(100);

    EXPECT_EQ(product->BeginCalls, 1);
    EXPECT_EQ(Lines(product->ResultBox1), ExpectedLines(8, 1));
    EXPECT_EQ(Lines(product->ResultBox2), ExpectedLines(8, 1));
    // Rewriting the item texts keeps the object attached to each item.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(product->ResultBox1->Items()->Objects(i), ItemData(i));
        EXPECT_EQ(product->ResultBox2->Items()->Objects(i), ItemData(i));
    }
    // Each step hides the third control in every display set.
    EXPECT_FALSE(product->Hidden1->Visible());
    EXPECT_FALSE(product->Hidden2->Visible());
    // Cleared by channel 3, ItsAllBad stays clear for the rest of the step only.
    EXPECT_EQ(product->AllBadSeen, (std::vector<bool>{true, true, true, true, false, false, false, false}));

    // Showing the panel again between steps tests that the next step hides it once more.
    product->Hidden1->Show();
    robot.AdvanceClock(100);
    EXPECT_EQ(Lines(product->ResultBox1), ExpectedLines(8, 2));
    EXPECT_FALSE(product->Hidden1->Visible());
    // Entry 8 is the first channel of step 2, so the flag is set again at the start of each step.
    EXPECT_TRUE(product->AllBadSeen[8]);

    robot.AdvanceClock(1000);
    // After 100 + 100 + 1000 ms, that is 1200 ms at one step per 100 ms, twelve steps have run
    // with no question.
    EXPECT_EQ(product->BeginCalls, 12);
    EXPECT_EQ(Lines(product->ResultBox2), ExpectedLines(8, 12));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(sup->Calibrating());

    // Once calibration is off, another second brings no further steps.
    sup->SetCalibrating(false);
    robot.AdvanceClock(1000);
    EXPECT_EQ(product->BeginCalls, 12);
}

TEST_F(SupporterCalibration, RetryRunsTheNextStepAHundredMillisecondsAfterTheAnswer)
{
    MakeProduct(2, 2);
    sup->SetCalibrating(true);
    int stepsWhileAsked = -1;
    // While the first question stays open for 1000 ms, no further step starts.
    Answer("RetryButton", [&] {
        robot.AdvanceClock(1000);   // the question stays open a while: no tick reaches the supporter
        stepsWhileAsked = product->BeginCalls;
    });
    NextTick();
    EXPECT_EQ(stepsWhileAsked, 1);
    EXPECT_TRUE(sup->Calibrating());
    // Retry keeps calibration running and leaves the button in its stop state.
    EXPECT_EQ(product->RunButton1->Caption(), "Stop");

    // The next step is due 100 ms after the answer: after 99 ms there is still one step, and after
    // 1 more there are two.
    robot.AdvanceClock(99);
    EXPECT_EQ(product->BeginCalls, 1);
    Answer("CancelButton");
    robot.AdvanceClock(1);
    EXPECT_EQ(product->BeginCalls, 2);
    // The second step fails as well and asks again. Cancel then ends the run and resets the
    // buttons.
    EXPECT_EQ(Boxes, (std::vector<TBox>{totalFailure, totalFailure}));
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_TRUE(StartState(product->RunButton1));
}

TEST_F(SupporterCalibration, CancelWithoutChangeButtonsLeavesTheButtonsAsTheyAre)
{
    MakeProduct(1, 1);
    // With button changes off, Cancel still stops calibration but leaves the stop caption and stop
    // handler in place.
    sup->SetChangeButtons(false);
    sup->SetCalibrating(true);
    Answer("CancelButton");
    robot.AdvanceClock(100);
    EXPECT_EQ(Boxes, std::vector<TBox>{totalFailure});
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_EQ(product->RunButton1->Caption(), "Stop");
    EXPECT_EQ(product->RunButton1->OnClick, TNotifyEvent::Of<&TTestProduct::StopButtonClick>(product));
    // No step runs after the cancel.
    robot.AdvanceClock(500);
    EXPECT_EQ(product->BeginCalls, 1);
}

TEST_F(SupporterCalibration, AMissingResultCallbackEndsTheRunWithAnErrorBox)
{
    MakeProduct(4, 4);
    // An empty callback, so the step finds nothing to ask the channels with.
    sup->OnGetCalibString = TCalibEvent();
    sup->SetCalibrating(true);
    int stepsWhileOpen = -1;
    // The lambda holds the error box open for 500 ms and records the step count meanwhile.
    Answer("OKButton", [&] {
        robot.AdvanceClock(500);
        stepsWhileOpen = product->BeginCalls;
    });
    NextTick();
    EXPECT_EQ(Boxes, std::vector<TBox>{notAssigned});
    EXPECT_EQ(stepsWhileOpen, 1);
    EXPECT_EQ(product->BeginCalls, 1);   // called before the callback is missed
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_TRUE(StartState(product->RunButton1));
    // Neither the list nor the hidden panel is touched: the step stops before writing anything to
    // the display.
    EXPECT_EQ(Lines(product->ResultBox1), (std::vector<std::string>{"empty 0", "empty 1", "empty 2", "empty 3"}));
    EXPECT_TRUE(product->Hidden1->Visible());
    // After the error, no more steps run.
    robot.AdvanceClock(500);
    EXPECT_EQ(product->BeginCalls, 1);
}

TEST_F(SupporterCalibration, WithoutDisplaySetsTheTextsAreFetchedAndShownNowhere)
{
    MakeProduct(3, 3);
    // With no display sets, each channel is still asked for its text, but nothing is shown.
    sup->CalibDisplays.clear();
    sup->SetCalibrating(true);
    Answer("CancelButton");
    robot.AdvanceClock(100);
    EXPECT_EQ(product->ChannelCalls, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Boxes, std::vector<TBox>{totalFailure});
    // The product's list and button are left as built, because Cancel reaches no display set.
    EXPECT_EQ(Lines(product->ResultBox1), (std::vector<std::string>{"empty 0", "empty 1", "empty 2"}));
    EXPECT_EQ(product->RunButton1->Caption(), "Stop");
    EXPECT_FALSE(sup->Calibrating());
}

TEST_F(SupporterCalibration, DisplaySetsBeyondTheFirst256AndEmptyPlacesArePassedOver)
{
    MakeProduct(2, 2);
    product->GoodChannel = 0;
    product->ResultBox2 = AddResultBox("ResultBox2", 0, 200);   // would fail the step if it were served
    TCalibDisplay first = sup->CalibDisplays[0];
    // Sets 0 to 255 are copies of the first set, and set 256 points at a list with no items. That
    // list is never written, because no Boxes appear.
    sup->CalibDisplays.assign(256, first);
    sup->CalibDisplays.push_back({&product->ResultBox2, nullptr, nullptr, nullptr});
    // An empty set, and a set whose list place holds a null pointer. Both are skipped without
    // error.
    sup->CalibDisplays[1] = TCalibDisplay{};
    TComboBox* noBox = nullptr;
    sup->CalibDisplays[2].ResultBox = &noBox;
    sup->SetCalibrating(true);
    robot.AdvanceClock(100);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Lines(product->ResultBox1), ExpectedLines(2, 1));
    // ResetButtons switches the buttons to start and also turns calibration off.
    sup->ResetButtons();
    EXPECT_TRUE(StartState(product->RunButton1));
    EXPECT_FALSE(sup->Calibrating());
}

TEST_F(SupporterCalibration, AnErrorInsideAStepIsReportedAndTheNextTickTriesAgain)
{
    // Five channels but only three items, so writing channel 3's line goes past the end of the
    // list.
    MakeProduct(5, 3);   // the list has no item for channels 3 and 4
    product->GoodChannel = 0;
    sup->SetCalibrating(true);
    int stepsWhileReported = -1;
    Answer("OKButton", [&] {
        robot.AdvanceClock(500);   // ticks while the report is open start nothing
        stepsWhileReported = product->BeginCalls;
    });
    NextTick();
    ASSERT_EQ(Boxes.size(), 1u);
    // The step's error message is shown in an OK box with a hand icon, captioned with the
    // application title.
    EXPECT_NE(Boxes[0].Text.find("List index out of bounds (3)"), std::string::npos) << Boxes[0];
    EXPECT_EQ(Boxes[0].Caption, Application->Title());
    EXPECT_EQ(Boxes[0].Type, UINT(MB_OK | MB_ICONHAND));
    EXPECT_EQ(stepsWhileReported, 1);
    // Channel 3 was asked for its text before the write failed, and channel 4 was never asked.
    // Items 0 to 2 hold this step's lines.
    EXPECT_EQ(product->ChannelCalls, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(product->ResultBox1->Items()->Strings(2), "Channel 2\treading 2 step 1");
    // The error does not stop calibration.
    EXPECT_TRUE(sup->Calibrating());

    Answer("OKButton");
    // The next tick runs a new step, which fails the same way.
    robot.AdvanceClock(100);
    EXPECT_EQ(product->BeginCalls, 2);
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_TRUE(sup->Calibrating());
    sup->SetCalibrating(false);
}

TEST_F(SupporterCalibration, TheHelpWindowTakesTheFirstTickAndTheStepsFollow)
{
    MakeProduct(1, 1);
    product->GoodChannel = 0;
    // Starting the program sets up the help window, which opens on the first tick.
    StartProgram();
    sup->SetCalibrating(true);
    // That first tick opens the help window and runs no step; the step comes on the next tick.
    robot.AdvanceClock(100);
    EXPECT_TRUE(sup->HelpForm()->Visible());
    EXPECT_EQ(product->BeginCalls, 0);
    EXPECT_TRUE(sup->Calibrating());
    robot.AdvanceClock(100);
    EXPECT_EQ(product->BeginCalls, 1);
}

TEST_F(SupporterCalibration, SettingTheBeginCallbackRestartsThePeriodAndSettingTheSameStateDoesNot)
{
    MakeProduct(1, 1);
    product->GoodChannel = 0;
    // Trace: started at 0 ms, and setting true again at 50 ms does not restart the period, so a
    // step runs at 100 ms. The callback set at 150 ms restarts it, so nothing runs at 200 ms and
    // step 2 runs at 250 ms.
    sup->SetCalibrating(true);
    robot.AdvanceClock(50);
    sup->SetCalibrating(true);
    robot.AdvanceClock(50);
    EXPECT_EQ(product->BeginCalls, 1);

    robot.AdvanceClock(50);
    sup->SetOnBeginCalib(TNotifyEvent::Of<&TTestProduct::BeginCalib>(product));
    robot.AdvanceClock(50);
    EXPECT_EQ(product->BeginCalls, 1);
    robot.AdvanceClock(50);
    EXPECT_EQ(product->BeginCalls, 2);
}

TEST_F(SupporterCalibration, DestructionStopsTheTimer)
{
    MakeProduct(1, 1);
    product->GoodChannel = 0;
    sup->SetCalibrating(true);
    robot.AdvanceClock(100);
    ASSERT_EQ(product->BeginCalls, 1);
    // The window that receives the supporter's timer is destroyed by Free, and no step runs after
    // that.
    HWND timerWindow = sup->TimerWindow();
    sup->Free();
    EXPECT_FALSE(IsWindow(timerWindow));
    robot.AdvanceClock(1000);
    EXPECT_EQ(product->BeginCalls, 1);
}

}   // namespace
