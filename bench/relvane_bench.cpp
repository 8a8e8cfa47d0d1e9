// SPDX-License-Identifier: MIT
// One input refresh of the test panel when no input changed: the two reads
// through the driver library and sixteen check-state updates that change
// nothing. Compare with BM_DriverReadPair, the two reads alone.
#include "relvane/MainUnit.h"
#include "testing/Robot.h"
#include "bench/TemporaryStateFile.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RelvaneTickUnchanged(benchmark::State& state)
{
    UseTemporaryStateFile();
    TRobot robot;
    auto* form = new MainUnit::TMainForm(Application);
    form->Show();
    robot.RunUntilIdle();
    robot.Click(form->GoButton);
    if (!form->InputBoxes[15]) {
        state.SkipWithError("Go did not open a card");
        return;
    }
    robot.RunUntilIdle();
    int paints = 0;
    for (TCheckBox* box : form->InputBoxes)
        paints += box->PaintCount();

    for (auto _ : state)
        form->ReadTimeTimer(form->ReadTime);

    robot.RunUntilIdle();
    for (TCheckBox* box : form->InputBoxes)
        paints -= box->PaintCount();
    if (paints != 0)
        state.SkipWithError("a tick with unchanged inputs repainted");
}
BENCHMARK(BM_RelvaneTickUnchanged);

}   // namespace
