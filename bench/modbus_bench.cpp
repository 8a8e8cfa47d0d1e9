// SPDX-License-Identifier: MIT
// brevant-modbus's cost per request: 10,000 "read discrete inputs" from one
// libmodbus client over loopback to the server running in this process on a
// simulated card, each round trip timed on its own for the median; beside
// it the request handler alone and the library's own RelInPortB.
#include "bench/TemporaryStateFile.h"
#include "driver/modbus/LibraryCards.h"
#include "driver/modbus/ModbusServer.h"

#include <benchmark/benchmark.h>
#include <modbus/modbus.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

using namespace BrevantModbus;

namespace {

using TClock = std::chrono::steady_clock;

void BM_ModbusReadDiscreteInputs(benchmark::State& state)
{
    UseTemporaryStateFile();
    TLibraryCards cards;
    TCommandLine line = ParseCommandLine({"--listen", "127.0.0.1:0"});
    TModbusServer server(line.Options, cards, [](const std::string&) {});
    std::string error;
    if (!server.Listen(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::thread serving([&server] { server.Run(); });
    const std::string address = server.Address();
    const int port = std::stoi(address.substr(address.rfind(':') + 1));

    modbus_t* client = modbus_new_tcp("127.0.0.1", port);
    modbus_set_slave(client, 1);
    if (modbus_connect(client) != 0) {
        state.SkipWithError("cannot connect");
    } else {
        std::vector<double> roundTrips;
        roundTrips.reserve(static_cast<size_t>(state.max_iterations));
        uint8_t bits[16];
        for (auto _ : state) {
            const TClock::time_point start = TClock::now();
            if (modbus_read_input_bits(client, 0, 16, bits) != 16) {
                state.SkipWithError("the request failed");
                break;
            }
            roundTrips.push_back(std::chrono::duration<double, std::micro>(TClock::now() - start).count());
        }
        if (!roundTrips.empty()) {
            std::sort(roundTrips.begin(), roundTrips.end());
            state.counters["median_us"] = roundTrips[roundTrips.size() / 2];
            state.counters["p99_us"] = roundTrips[roundTrips.size() * 99 / 100];
        }
    }
    modbus_close(client);
    modbus_free(client);
    server.Stop();
    serving.join();
}
BENCHMARK(BM_ModbusReadDiscreteInputs)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// The same request answered without the network: card reads, libmodbus's
// reply and its way through the handler's socket pair.
void BM_ModbusRequestHandler(benchmark::State& state)
{
    UseTemporaryStateFile();
    TLibraryCards cards;
    TRequestHandler handler(cards, {});
    const uint8_t request[] = {0x12, 0x34, 0, 0, 0, 6, 1, 0x02, 0, 0, 0, 16};
    for (auto _ : state)
        benchmark::DoNotOptimize(handler.Answer(request).Length);
}
BENCHMARK(BM_ModbusRequestHandler)->Unit(benchmark::kMicrosecond);

void BM_RelInPortB(benchmark::State& state)
{
    UseTemporaryStateFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(RelInPortB(0, 1));
}
BENCHMARK(BM_RelInPortB);

}   // namespace
