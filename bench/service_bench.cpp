// SPDX-License-Identifier: MIT
// One register read through the card service, as RelInPortB makes it on a
// machine that runs brevantd, against one pread of the same register in the
// stand-in port file the service reads: the cost of the round trip.
// bench/service-figures.sh sets them side by side.
#include "driver/sim/ServiceCards.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A brevantd of the benchmarks' own, on one stand-in port card in a
// temporary folder; ended and removed at exit.
class TBenchService {
public:
    static TBenchService& Get()
    {
        static TBenchService service;
        return service;
    }

    std::string Folder;
    std::string PortPath;
    std::string SocketPath;

private:
    TBenchService()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "brevantd-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        Folder = pattern;
        std::filesystem::create_directories(Folder + "/root/dev");
        PortPath = Folder + "/root/dev/port";
        SocketPath = Folder + "/socket";
        std::ofstream(PortPath, std::ios::binary) << std::string(0x400, '\0');
        std::ofstream(Folder + "/cards") << "Bench port 300\n";
        const std::string daemon = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "brevantd";
        FPid = fork();
        if (FPid == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            setenv("BREVANT_SYSROOT", (Folder + "/root").c_str(), 1);
            const std::string group = std::to_string(getgid());
            // At the real-time priority its systemd unit gives it, where
            // that is allowed.
            execl(daemon.c_str(), daemon.c_str(), "--socket", SocketPath.c_str(), "--cards",
                  (Folder + "/cards").c_str(), "--group", group.c_str(), "--realtime", "20",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int tries = 0; tries < 1000 && !std::filesystem::exists(SocketPath); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    ~TBenchService()
    {
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    pid_t FPid = -1;
};

void BM_PortFilePread(benchmark::State& state)
{
    const int file = open(TBenchService::Get().PortPath.c_str(), O_RDWR | O_CLOEXEC);
    for (auto _ : state) {
        uint8_t value = 0;
        benchmark::DoNotOptimize(pread(file, &value, 1, 0x301));
        benchmark::DoNotOptimize(value);
    }
    close(file);
}
BENCHMARK(BM_PortFilePread);

void BM_ServiceRelInPortB(benchmark::State& state)
{
    std::string problem;
    std::unique_ptr<BrevantCards::TServiceCards> cards = BrevantCards::TServiceCards::Open(
        TBenchService::Get().SocketPath, problem);
    if (!cards || cards->List() != 1) {
        state.SkipWithError(("no card service: " + problem).c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(cards->ReadRegister(0, 1));
}
BENCHMARK(BM_ServiceRelInPortB);

}   // namespace
