// SPDX-License-Identifier: MIT
// Start-up of the set-up assistant's main window on the headless display.
// BM_SettingsStartup: from creating it out of its window description to its
// first complete paint, with the photograph decoded and drawn, the five rings
// shaded and the Settings menu made. BM_SettingsFirstFrame: from creating it
// to the first picture presented with the photograph in it. Compare both with
// BM_BoardJpegDecode, the photograph's decoding alone.
#include "platform/MessageLoop.h"
#include "settings/template.h"
#include "testing/Robot.h"

#include <benchmark/benchmark.h>

namespace {

bool FirstPaintDone(Template::TMainForm* form)
{
    for (TBoardHighlight* circle : {form->BaseHighlight, form->IRQHighlight, form->FilterHighlight,
                                    form->UpgradeHighlight0, form->UpgradeHighlight1})
        if (!circle->Prepared())
            return false;
    return form->BoardImage1->PaintCount() > 0 && !form->HasDirtyArea();
}

void BM_SettingsStartup(benchmark::State& state)
{
    TRobot robot;
    RegisterSetupCtrlsClasses();
    int paintPasses = 0;
    for (auto _ : state) {
        auto* form = new Template::TMainForm(Application);
        form->Show();
        // Every paint pass the showing asked for, and those the centring of
        // the photograph asks for in turn; no idle moment, so the supporter
        // builds nothing.
        Application->ProcessMessages();
        state.PauseTiming();
        if (!FirstPaintDone(form)) {
            state.SkipWithError("the window was not completely painted");
            break;
        }
        paintPasses = form->PaintCount();
        form->Free();
        Application->ProcessMessages();
        state.ResumeTiming();
    }
    state.counters["paint passes"] = paintPasses;
}
BENCHMARK(BM_SettingsStartup)->Unit(benchmark::kMillisecond);

bool PhotographPresented(TRobot& robot, Template::TMainForm* form)
{
    platform::WindowId window = platform::NativeWindowOf(form->Handle());
    return window != 0 && robot.Display().PixelsWidth(window) > 0 && form->BoardImage1->PaintCount() > 0;
}

void BM_SettingsFirstFrame(benchmark::State& state)
{
    TRobot robot;
    RegisterSetupCtrlsClasses();
    for (auto _ : state) {
        auto* form = new Template::TMainForm(Application);
        form->Show();
        // One message at a time: the paint pass that draws the photograph
        // presents the window before it returns.
        while (!PhotographPresented(robot, form) && Application->ProcessMessage()) {
        }
        state.PauseTiming();
        bool presented = PhotographPresented(robot, form);
        form->Free();
        Application->ProcessMessages();
        state.ResumeTiming();
        if (!presented) {
            state.SkipWithError("no picture with the photograph was presented");
            break;
        }
    }
}
BENCHMARK(BM_SettingsFirstFrame)->Unit(benchmark::kMillisecond);

}   // namespace
