// Start-up of the set-up assistant's main window: from creating it out of its
// window description to its first complete paint on the headless display,
// with the photograph decoded and drawn, the five rings shaded and the
// Settings menu made. Compare with BM_BoardJpegDecode, the photograph's
// decoding alone.
#include "settings/template.h"
#include "tests/support/Robot.h"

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

}  // namespace
