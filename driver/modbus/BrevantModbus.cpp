// SPDX-License-Identifier: MIT
// brevant-modbus: serves the cards of the driver library over Modbus TCP,
// on the loopback address and read-only unless told otherwise. Logs to
// stderr, one line per connection and per refusal.
#include "driver/modbus/LibraryCards.h"
#include "driver/modbus/ModbusServer.h"
#include "driver/modbus/ServerOptions.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

using namespace BrevantModbus;

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

void Log(const std::string& line)
{
    // One call per line, so that lines from several threads never mix.
    std::fputs(("brevant-modbus: " + line + "\n").c_str(), stderr);
}

int Serve(const TServerOptions& options)
{
    // Only the signal thread below takes the stopping signals; every thread
    // started from here on inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    TLibraryCards cards;
    TModbusServer server(options, cards, Log);
    std::string error;
    if (!server.Listen(error)) {
        Log("cannot listen on " + FormatAddress(options.Listen.Get()) + ": " + error);
        return ExitFailure;
    }
    cards.Relist();
    Log("listening on " + server.Address() + " (" + DescribeOptions(options) + "); " + std::to_string(cards.Count()) +
        (cards.Count() == 1 ? " card" : " cards"));

    std::thread signals([&server, &stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    server.Run();
    signals.join();
    Log("stopped");
    return 0;
}

}   // namespace

int main(int argc, char** argv)
{
    const TCommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.Action) {
    case TCommandLine::EAction::caHelp: std::fputs(UsageText, stdout); return 0;
    case TCommandLine::EAction::caVersion: std::printf("brevant-modbus %s\n", BOARDSETUP_VERSION); return 0;
    case TCommandLine::EAction::caUsage:
        std::fprintf(stderr, "brevant-modbus: %s ('brevant-modbus --help' lists the options)\n", line.Problem.c_str());
        return ExitUsage;
    case TCommandLine::EAction::caRun: break;
    }
    try {
        return Serve(line.Options);
    } catch (const std::exception& error) {
        Log(error.what());
        return ExitFailure;
    }
}
