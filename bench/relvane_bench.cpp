// One input refresh of the test panel when no input changed: the two reads
// through the driver library and sixteen check-state updates that change
// nothing. Compare with BM_DriverReadPair, the two reads alone.
#include "relvane/MainUnit.h"
#include "tests/support/Robot.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string StateFolder;

void RemoveStateFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(StateFolder, ignored);
}

// The library reads BREVANT_SIM on its first call in the process; whichever
// benchmark runs first points it at a temporary folder (a later setting is
// ignored by the library, and its folder stays empty).
void UseTemporaryStateFile()
{
    static const bool ready = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "relvane-bench-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            return false;
        StateFolder = folder;
        std::atexit(RemoveStateFolder);
        setenv("BREVANT_SIM", (folder + "/cards").c_str(), 1);
        return GetNumCards() > 0;
    }();
    if (!ready)
        std::abort();
}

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

}  // namespace
