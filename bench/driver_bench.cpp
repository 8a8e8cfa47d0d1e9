// Cost of one input refresh of the test panel: two register reads through the
// driver library, against a state file in a temporary folder.
#include "driver/Brevant.h"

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

// The library reads BREVANT_SIM once, on its first call in the process: the
// first benchmark run points it at a folder of its own, removed at exit.
void UseTemporaryStateFile()
{
    static const bool ready = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "brevant-bench-XXXXXX").string();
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

void BM_DriverReadPair(benchmark::State& state)
{
    UseTemporaryStateFile();
    const uint32_t card = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RelInPortB(card, 1));
        benchmark::DoNotOptimize(RelInPortB(card, 5));
    }
}
BENCHMARK(BM_DriverReadPair);

}  // namespace
