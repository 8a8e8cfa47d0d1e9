// SPDX-License-Identifier: MIT
// brevantd against the clock: a watchdog fires on time and short input
// pulses are all recorded, each edge within two sample periods of when it was
// driven. The service's own timestamps are compared with the times the test
// took; on a loaded machine the service may be held up, which it counts as
// late samples: only then is a miss put down to the machine.
#include "tests/service/daemon_fixture.h"

#include <algorithm>

#include <gmock/gmock.h>

#include <fcntl.h>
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
        DeclareCards("Bench port 300\n");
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
