// SPDX-License-Identifier: MIT
// brevantd against the clock: a watchdog fires on time and short input
// pulses are all recorded, each edge within two sample periods of when it was
// driven. The service's own timestamps are compared with the times the test
// took; on a loaded machine the service may be held up, which it counts as
// late samples: only then is a miss put down to the machine.
#include "tests/service/daemon_fixture.h"

#include <algorithm>

#include <gmock/gmock.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace ServiceTest;

namespace {

constexpr uint64_t SamplePeriodUs = 1000;

class TimingTest : public TDaemonTest {
protected:
    void SetUp() override
    {
        TDaemonTest::SetUp();
        DeclareCards("Bench port 300\nHeater port 310 safe 0000 record\n");
        // As the service runs under systemd: at a real-time priority, which
        // needs root.
        std::vector<std::string> options;
        if (getuid() == 0)
            options = {"--realtime", "20"};
        ASSERT_TRUE(StartDaemon(options)) << DaemonLog();
    }
};

// The times the outputs left `from` in the recording.
std::vector<uint64_t> OutputsLeft(const TLog& log, uint16_t from)
{
    std::vector<uint64_t> times;
    uint16_t outputs = static_cast<uint16_t>(log.Head.State >> 16);
    for (const TChange& change : log.Changes) {
        const uint16_t now = static_cast<uint16_t>(change.State >> 16);
        if (outputs == from && now != from)
            times.push_back(change.TimeUs);
        outputs = now;
    }
    return times;
}

TEST_F(TimingTest, AWatchdogFiresOnTime)
{
    constexpr uint64_t TimeoutUs = 300000;
    std::unique_ptr<TServiceClient> client = Connect();
    ASSERT_EQ(Write(*client, 0, 0, 0xFF), TStatus::stOk);
    Watchdog(*client, 0, TWatchdogAction::waSetTimeout, TimeoutUs / 1000);
    const uint64_t before = MonotonicUs();
    EXPECT_EQ(Watchdog(*client, 0, TWatchdogAction::waStart).Value, WatchdogRunning);
    const uint64_t after = MonotonicUs();
    ASSERT_TRUE(WaitFor([&] { return PortByte(0x300) == 0; })) << "the watchdog did not fire";
    EXPECT_EQ(Watchdog(*client, 0, TWatchdogAction::waStatus).Value, WatchdogFired);

    const TLog log = FetchLog(0);
    const std::vector<uint64_t> fired = OutputsLeft(log, 0x00FF);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GE(fired[0], before + TimeoutUs) << "fired early";
    // On time: within two sample periods, unless the machine held the
    // service up (then the late samples say so) and a generous limit holds.
    const uint64_t allowed = log.Head.LateSamples == 0 ? 2 * SamplePeriodUs : 1000000;
    EXPECT_LE(fired[0], after + TimeoutUs + allowed)
        << "fired " << (fired[0] - after - TimeoutUs) << " us late, " << log.Head.LateSamples << " late samples";
    EXPECT_TRUE(DaemonLogHas("card 0: the watchdog of client pid " + std::to_string(getpid()) + " (uid " +
                             std::to_string(getuid()) + ") was not petted within 300 ms; outputs set to all off 0000"));
}

// A client that switched the outputs on and is killed: the outputs are back
// at their safe state within 100 ms by the recording's clock. A service held
// up by the machine at that moment records the gap with the change; only
// then is the kill tried again.
TEST_F(TimingTest, AKilledClientLeavesTheSafeOutputsWithin100Ms)
{
    constexpr uint64_t LimitUs = 100000;
    std::string failure;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t client = fork();
        if (client == 0) {
            close(ready[0]);
            std::unique_ptr<TServiceClient> connection = Connect();
            const bool on = connection && Write(*connection, 1, 0, 0xFF) == TStatus::stOk &&
                            Write(*connection, 1, 4, 0xFF) == TStatus::stOk;
            (void)!write(ready[1], on ? "1" : "0", 1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char on = 0;
        ASSERT_EQ(read(ready[0], &on, 1), 1);
        close(ready[0]);
        ASSERT_EQ(on, '1');
        ASSERT_EQ(PortByte(0x310), 0xFF);
        const uint64_t killed = MonotonicUs();
        kill(client, SIGKILL);
        waitpid(client, nullptr, 0);
        ASSERT_TRUE(WaitFor([&] { return PortByte(0x310) == 0 && PortByte(0x314) == 0; }))
            << "the safe outputs were not written";

        const TLog log = FetchLog(1, killed - 1000000);
        const TChange* safe = nullptr;
        for (const TChange& change : log.Changes)
            if (change.State >> 16 == 0 && change.TimeUs >= killed)
                safe = &change;
        ASSERT_NE(safe, nullptr) << "the recording holds no return to 0000";
        if (safe->TimeUs - killed <= LimitUs) {
            std::printf("attempt %d: outputs at 0000 %llu us after the kill\n", attempt,
                        static_cast<unsigned long long>(safe->TimeUs - killed));
            return;
        }
        failure = "the outputs were at 0000 only " + std::to_string(safe->TimeUs - killed) + " us after the kill";
        if (safe->GapUs <= 2 * SamplePeriodUs)
            break;
        std::printf("attempt %d: %s, after a gap of %u us: the machine is busy; again\n", attempt, failure.c_str(),
                    safe->GapUs);
    }
    ADD_FAILURE() << failure;
}

struct TDrivenEdge {
    uint64_t Before;   // just before the write
    uint64_t After;    // just after it
};

void SleepUntil(uint64_t us)
{
    const timespec until{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

// Input 0 driven high for 3 ms every 20 ms, 200 times, through the stand-in
// port file the service samples.
std::vector<TDrivenEdge> DrivePulses(const std::string& port, uint32_t address)
{
    std::vector<TDrivenEdge> edges;
    const int file = open(port.c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return edges;
    auto drive = [&](uint8_t level) {
        TDrivenEdge edge;
        edge.Before = MonotonicUs();
        (void)!pwrite(file, &level, 1, address);
        edge.After = MonotonicUs();
        edges.push_back(edge);
    };
    uint64_t next = MonotonicUs() + 20000;
    for (int pulse = 0; pulse < 200; ++pulse) {
        SleepUntil(next);
        drive(1);
        SleepUntil(edges.back().After + 3000);
        drive(0);
        // A pulse held up does not shorten the gap to the next one.
        next = std::max(next + 20000, edges.back().After + 17000);
    }
    close(file);
    return edges;
}

// An edge is recorded by the first sample after it: within two sample
// periods of when it was driven, or, when the machine held the service up,
// within the gap the service recorded with it. A pulse lost in such a gap
// leaves late samples behind; only then is the train driven again.
TEST_F(TimingTest, EveryEdgeOfShortPulsesIsRecordedWithinTwoSamplePeriods)
{
    std::unique_ptr<TServiceClient> user = Connect();
    Read(*user, 0, 1);   // the card is in use, so sampled
    std::string failure;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        const uint64_t start = MonotonicUs();
        const uint64_t lateBefore = FetchLog(0, start).Head.LateSamples;
        const std::vector<TDrivenEdge> driven = DrivePulses(FRoot + "/dev/port", 0x301);
        ASSERT_EQ(driven.size(), 400u);
        // The last edge is recorded by the next sample.
        usleep(20000);
        const TLog log = FetchLog(0, start);

        std::vector<TChange> edges;
        uint32_t inputs = log.Head.State & 0xFFFF;
        for (const TChange& change : log.Changes) {
            if ((change.State & 0xFFFF) != inputs)
                edges.push_back(change);
            inputs = change.State & 0xFFFF;
        }
        int excused = 0;
        failure.clear();
        if (edges.size() != driven.size())
            failure = std::to_string(edges.size()) + " edges recorded of " + std::to_string(driven.size());
        for (size_t i = 0; failure.empty() && i < edges.size(); ++i) {
            const TChange& edge = edges[i];
            const bool rising = i % 2 == 0;
            const uint64_t window = std::max<uint64_t>(2 * SamplePeriodUs, edge.GapUs);
            excused += edge.GapUs > 2 * SamplePeriodUs;
            if ((edge.State & 1) != (rising ? 1u : 0u) || (edge.State & 0xFFFE) != 0)
                failure = "edge " + std::to_string(i) + " has the wrong level";
            else if (edge.TimeUs + SamplePeriodUs < driven[i].Before || edge.TimeUs > driven[i].After + window)
                failure = "edge " + std::to_string(i) + " recorded at " + std::to_string(edge.TimeUs) +
                          " after a gap of " + std::to_string(edge.GapUs) + " us, driven " +
                          std::to_string(driven[i].Before) + "-" + std::to_string(driven[i].After);
        }
        const uint64_t late = log.Head.LateSamples - lateBefore;
        if (failure.empty()) {
            std::printf("attempt %d: 400 edges, %d of them in a late sample's gap; %llu samples late\n", attempt,
                        excused, static_cast<unsigned long long>(late));
            return;
        }
        if (late == 0)
            break;
        std::printf("attempt %d: %s, with %llu samples late: the machine is busy; again\n", attempt, failure.c_str(),
                    static_cast<unsigned long long>(late));
    }
    ADD_FAILURE() << failure;
}

}   // namespace
