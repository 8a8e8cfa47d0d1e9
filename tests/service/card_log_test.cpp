// SPDX-License-Identifier: MIT
// brevant-card log, run as a program against brevantd: the recording as VCD
// (read back by us and by sigrok) and CSV, followed as it grows, and its
// errors.
#include "tests/driver/driver_fixture.h"
#include "tests/service/daemon_fixture.h"
#include "tests/service/vcd_reading.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace ServiceTest;
using DriverTest::RunProgram;
using DriverTest::TProcessResult;
using DriverTest::TRunOptions;
using ::testing::HasSubstr;

namespace {

// Each test gets its own daemon serving one card declared at port 300 and recorded with a 500 us
// sample period; the VCD text checked at 65 echoes that period.
class CardLogTest : public TDaemonTest {
protected:
    void SetUp() override
    {
        TDaemonTest::SetUp();
        DeclareCards("Bench port 300 record sample 500\n");
        // If the daemon does not come up, the assertion prints its log so the cause is visible.
        ASSERT_TRUE(StartDaemon()) << DaemonLog();
    }

    TProcessResult Log(const std::vector<std::string>& args)
    {
        // The tool is found through BOARDSETUP_BIN, which the fixture's SetUp already asserts is
        // set; it finds the daemon only through the BREVANT_SOCKET variable given just below.
        std::vector<std::string> argv{std::string(std::getenv("BOARDSETUP_BIN")) + "/brevant-card", "log"};
        argv.insert(argv.end(), args.begin(), args.end());
        TRunOptions options;
        options.Environment["BREVANT_SOCKET"] = FSocketPath;
        return RunProgram(argv, options);
    }

    // Input 0 up, input 0 and output 15 down with input 9 up, each held long
    // enough for the service to see it.
    void Drive()
    {
        // Each write goes to the plain dev/port file that the daemon reads. The 20 ms pause after
        // each one is 40 sample periods of 500 us, so no level can come and go between two
        // samples. The four writes give, in order, the four edges expected at 64.
        for (auto [address, value] : {std::pair{0x301, 0x01}, {0x304, 0x80}, {0x301, 0x00}, {0x305, 0x02}}) {
            SetPortByte(address, static_cast<uint8_t>(value));
            usleep(20000);
        }
    }
};

TEST_F(CardLogTest, WritesTheRecordingAsVcdAndCsv)
{
    Drive();
    // With no --format the log comes out as VCD.
    const TProcessResult vcd = Log({"0"});
    ASSERT_EQ(vcd.ExitCode, 0) << vcd.Err;
    const TVcd read = ReadVcd(vcd.Out);
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Timescale, "1us");
    EXPECT_EQ(read.Signals.size(), 32u);
    std::vector<std::string> edges;
    // Changes at time 0 are the starting levels of all 32 lines, so only later times are edges
    // made by Drive.
    for (const TLevelChange& change : read.Changes)
        if (change.Time > 0)
            edges.push_back(change.Signal + "=" + change.Level);
    EXPECT_THAT(edges, ::testing::ElementsAre("in0=1", "out15=1", "in0=0", "in9=1"));
    EXPECT_THAT(vcd.Out, HasSubstr("card 0 'Bench', sampled every 500 us"));

    // --since 1h covers the whole recording: one header line, 32 rows for the starting state and 4
    // edge rows, which is the 37 newlines counted at 71.
    const TProcessResult csv = Log({"0", "--format", "csv", "--since", "1h"});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    EXPECT_THAT(csv.Out, ::testing::StartsWith("time,line,level\n"));
    EXPECT_THAT(csv.Out, ::testing::ContainsRegex("\n20[0-9-]+T[0-9:.]+Z,out15,1\n"));
    EXPECT_EQ(std::count(csv.Out.begin(), csv.Out.end(), '\n'), 1 + 32 + 4);

    // Since a moment after the changes: the state then, no change.
    usleep(50000);
    // The window begins 30 ms before now, which is after the last edge, so the VCD holds only time
    // 0 and its closing timestamp, and Times has exactly two entries.
    const TProcessResult recent = Log({"0", "--since", "30ms"});
    const TVcd late = ReadVcd(recent.Out);
    EXPECT_EQ(late.Times, std::vector<uint64_t>({0, late.Times.back()})) << recent.Out;

    // sigrok-cli reads a file, so the VCD is saved in the test's temporary folder, which TearDown
    // removes.
    std::ofstream(FFolder + "/card.vcd") << vcd.Out;
    const TProcessResult sigrok = RunProgram(
        {"/bin/sh", "-c", "sigrok-cli -I vcd -i '" + FFolder + "/card.vcd' -O vcd"});
    ASSERT_EQ(sigrok.ExitCode, 0) << sigrok.Err;
    // Parsing starts at $date and skips whatever sigrok prints before the header.
    const TVcd again = ReadVcd(sigrok.Out.substr(sigrok.Out.find("$date")));
    // Equal change lists mean sigrok saw the same levels at the same times as our own reader.
    EXPECT_EQ(again.Changes, read.Changes) << "sigrok read other levels";
}

TEST_F(CardLogTest, FollowsTheRecordingAsItGrows)
{
    // The follower runs as a live child process, so its lines can be read while the port is still
    // being changed.
    std::vector<std::string> argv{
        std::string(std::getenv("BOARDSETUP_BIN")) + "/brevant-card", "log", "0", "--follow", "--format", "csv"};
    // The socket path is set in this process's environment only around the follower's start, so
    // later runs in the test do not see it.
    setenv("BREVANT_SOCKET", FSocketPath.c_str(), 1);
    DriverTest::TRunningProgram follower(argv);
    unsetenv("BREVANT_SOCKET");
    // The header and the 32 starting rows are read before the port changes, so the next line can
    // only be that change.
    for (int line = 0; line < 1 + 32; ++line)
        ASSERT_TRUE(follower.NextLine()) << "line " << line;
    SetPortByte(0x305, 0x80);
    const std::optional<std::string> change = follower.NextLine();
    ASSERT_TRUE(change);
    // Only the line and level fields are checked; the timestamp field varies from run to run.
    EXPECT_THAT(*change, ::testing::EndsWith(",in15,1"));
}

TEST_F(CardLogTest, SaysWhatIsWrong)
{
    // Exit code 2 marks arguments the tool rejects: an unknown format, an unreadable --since and a
    // card that is not a number.
    EXPECT_EQ(Log({"0", "--format", "svg"}).ExitCode, 2);
    EXPECT_EQ(Log({"0", "--since", "tomorrow"}).ExitCode, 2);
    EXPECT_EQ(Log({"x"}).ExitCode, 2);
    // Exit code 1 marks a failure found at run time: a card that does not answer, or no daemon to
    // ask.
    const TProcessResult absent = Log({"3"});
    EXPECT_EQ(absent.ExitCode, 1);
    EXPECT_THAT(absent.Err, HasSubstr("card 3: the card does not answer"));
    StopDaemon();
    const TProcessResult none = Log({"0"});
    EXPECT_EQ(none.ExitCode, 1);
    EXPECT_THAT(none.Err, HasSubstr("recording needs the card service brevantd"));
}

}   // namespace
