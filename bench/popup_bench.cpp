// SPDX-License-Identifier: MIT
// A highlight's popup: building and showing it the first time, and showing
// it again after it was closed.
#include "controls/SetupCtrls.h"
#include "testing/Robot.h"
#include "toolkit/forms/Menus.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A main window with a board image (a flat picture of the photograph's size),
// one circle and a radio panel of eleven jumpers, shown and painted once.
struct TPopupFixture {
    TForm* Form = nullptr;
    TBoardHighlight* Circle = nullptr;

    // Builds the window and runs the robot until idle, so the first paint has already prepared the
    // circle (its shaded images and its menu entry) before anything is timed.
    explicit TPopupFixture(TRobot& robot)
    {
        Form = new TForm(Application);
        Form->SetPosition(poDesigned);
        Form->SetBounds(0, 0, 979, 746);
        // The circle's default type is htSettings, so its "&Settings" group is inserted before
        // "&Help", between the two items made here.
        auto* menu = new TMainMenu(Form);
        for (const char* caption : {"&File", "&Help"}) {
            auto* item = new TMenuItem(Form);
            item->SetCaption(caption);
            menu->Items()->Add(item);
        }
        Form->SetMenu(menu);
        auto* image = new TBoardImage(Form);
        image->SetAutoSize(false);
        image->SetBounds(222, 42, 600, 639);
        // The circle takes its menu from its board-image parent, so without this it gets no menu
        // entry.
        image->SetMenu(menu);
        TBitmap photo;
        photo.SetSize(600, 639);
        photo.Canvas()->Brush()->SetColor(0x306010);
        photo.Canvas()->FillRect(RECT{0, 0, 600, 639});
        // A flat bitmap, so no JPEG decoding enters the timings.
        image->Picture()->Assign(&photo);
        image->SetParent(Form);
        auto* panel = new TRadioPanel(Form);
        panel->SetBounds(26, 299, 215, 209);
        panel->SetParent(Form);
        panel->Lines()->SetStrings({"Set these jumpers to choose the interrupt level."});
        for (int i = 0; i < 11; ++i) {
            auto* jumper = new TTwoJumper(Form);
            // Jumpers stacked 18 pixels apart: the eleventh (i = 10) spans 186 to 204, inside the
            // panel's 209-pixel height.
            jumper->SetBounds(24, 6 + 18 * i, 34, 18);
            jumper->SetParent(panel);
        }
        Circle = new TBoardHighlight(Form);
        Circle->SetBounds(85, 60, 42, 188);
        Circle->SetTitle("&IRQ Level");
        Circle->SetRadioPanel(panel);
        Circle->SetParent(image);
        Form->Show();
        robot.RunUntilIdle();
    }
};

void BM_PopupFirstShow(benchmark::State& state)
{
    TRobot robot;
    for (auto _ : state) {
        // Only showing the popup and processing its messages is timed, not building the fixture.
        state.PauseTiming();
        TPopupFixture fixture(robot);
        state.ResumeTiming();
        fixture.Circle->ShowPopup();
        robot.RunUntilIdle();
        state.PauseTiming();
        // Freeing and running until idle stay untimed, so each iteration starts from a new window.
        fixture.Form->Free();
        robot.RunUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PopupFirstShow)->Unit(benchmark::kMicrosecond);

void BM_PopupReshow(benchmark::State& state)
{
    TRobot robot;
    TPopupFixture fixture(robot);
    // The first show happens outside the loop, so each iteration times only closing and showing
    // again.
    fixture.Circle->ShowPopup();
    robot.RunUntilIdle();
    for (auto _ : state) {
        fixture.Circle->Popup()->Close();
        fixture.Circle->ShowPopup();
        robot.RunUntilIdle();
    }
}
BENCHMARK(BM_PopupReshow)->Unit(benchmark::kMicrosecond);

}   // namespace
