// SPDX-License-Identifier: MIT
// Cost of one input refresh of the test panel: two register reads through the
// driver library, against a state file in a temporary folder.
#include "driver/Brevant.h"
#include "bench/TemporaryStateFile.h"

#include <benchmark/benchmark.h>

namespace {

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

}   // namespace
