// SPDX-License-Identifier: MIT
// A recording written as VCD and CSV, and the VCD opened by two programs that
// share nothing with ours: libsigrok's VCD reader (sigrok-cli, as PulseView
// uses it) and GTKWave's (vcd2fst, read back with fst2vcd).
#include "driver/service/ChangeExport.h"
#include "tests/service/vcd_reading.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace BrevantService;
using namespace ServiceTest;
using ::testing::HasSubstr;

namespace {

// A recording that starts at 10:00:00 UTC on 17 December 2026 with outputs
// 8001 and inputs 0002; then input 0 rises, output 15 and input 1 fall
// together, and a change of nothing comes.
TRecordingInfo Info()
{
    // The name contains "$end", the keyword that closes a VCD header section; the test at 185
    // expects it written as "?end".
    TRecordingInfo info;
    info.Card = 3;
    info.Name = "Bench $end";
    // Change times are in the same microseconds as StartUs, and exports give them relative to it:
    // 7001000 is written as #1000 and 7004250 as #4250.
    info.Head.StartUs = 7000000;
    info.Head.StartWallUs = 1797501600000000;
    // Bit 31 is out15 and bit 1 is in1, as the edges at 4250 in Expected show.
    info.Head.State = 0x80010002;
    // The header text reports this count as "5 changes dropped".
    info.Head.Dropped = 5;
    info.Head.SamplePeriodUs = 1000;
    info.Version = "brevant-card 1.0.0";
    return info;
}

// Going from 0x80010002, the first entry sets bit 0 (in0), the second clears bits 31 and 1 (out15,
// in1), and the fourth clears bit 0. The third repeats the second and changes no level, so
// Expected has no edge for it and the writer must emit nothing.
const std::vector<TChange> Changes{
    {7001000, 0x80010003}, {7004250, 0x00010001}, {7004250, 0x00010001}, {7100000, 0x00010000}};

std::vector<TLevelChange> Expected()
{
    std::vector<TLevelChange> levels;
    for (int bit = 0; bit < 32; ++bit)
        levels.push_back({0, LineName(bit), "01"[Info().Head.State >> bit & 1]});
    levels.push_back({1000, "in0", '1'});
    levels.push_back({4250, "in1", '0'});
    levels.push_back({4250, "out15", '0'});
    levels.push_back({100000, "in0", '0'});
    // Sorting gives one fixed order to lines that change at the same time, such as in1 and out15
    // at 4250.
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::string Export(TExportFormat format)
{
    std::unique_ptr<TChangeWriter> writer = MakeChangeWriter(format);
    std::string text = writer->Begin(Info());
    // Written in two parts, as a followed log is.
    text += writer->Add({Changes.begin(), Changes.begin() + 2});
    text += writer->Add({Changes.begin() + 2, Changes.end()});
    // 7200000 is 200000 us after the start, which gives the final "#200000" that closes the VCD.
    text += writer->End(7200000);
    return text;
}

TEST(ChangeExportTest, VcdHoldsOneSignalPerLineTheStateAtTheStartAndEveryChange)
{
    const std::string text = Export(TExportFormat::efVcd);
    EXPECT_THAT(text, HasSubstr("$date\n   2026-12-17T10:00:00.000000Z\n$end\n"));
    EXPECT_THAT(text, HasSubstr("card 3 'Bench ?end', sampled every 1000 us; 5 changes dropped"));
    EXPECT_THAT(text, HasSubstr("$timescale 1us $end\n"));
    EXPECT_THAT(text, HasSubstr("$var wire 1 ! in0 $end\n"));
    EXPECT_THAT(text, HasSubstr("$var wire 1 @ out15 $end\n"));
    // Identifier ! is in0 (starting at 0) and " is in1 (starting at 1), following State bits 0 and
    // 1.
    EXPECT_THAT(text, HasSubstr("#0\n$dumpvars\n0!\n1\"\n"));
    EXPECT_THAT(text, ::testing::EndsWith("#1000\n1!\n#4250\n0\"\n0@\n#100000\n0!\n#200000\n"));
    const TVcd vcd = ReadVcd(text);
    EXPECT_EQ(vcd.Error, "");
    EXPECT_EQ(vcd.Changes, Expected());
    // Using less_equal and also finding no equal neighbours means the times strictly increase, so
    // each timestamp appears once even though two changes share 4250.
    EXPECT_TRUE(std::is_sorted(vcd.Times.begin(), vcd.Times.end(), std::less_equal<>()) &&
                std::adjacent_find(vcd.Times.begin(), vcd.Times.end()) == vcd.Times.end())
        << "times strictly increasing";
}

TEST(ChangeExportTest, CsvHasARowPerLineThatChangedWithItsUtcTime)
{
    const std::string text = Export(TExportFormat::efCsv);
    EXPECT_THAT(text, ::testing::StartsWith("time,line,level\n2026-12-17T10:00:00.000000Z,in0,0\n"
                                            "2026-12-17T10:00:00.000000Z,in1,1\n"));
    EXPECT_THAT(text, ::testing::EndsWith("2026-12-17T10:00:00.001000Z,in0,1\n"
                                          "2026-12-17T10:00:00.004250Z,in1,0\n"
                                          "2026-12-17T10:00:00.004250Z,out15,0\n"
                                          "2026-12-17T10:00:00.100000Z,in0,0\n"));
    // One header line, 32 starting rows and 4 edge rows; the repeated change adds no row.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 32 + 4);
}

class VcdReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so after the call the string names the folder it
        // created.
        std::string pattern = (std::filesystem::temp_directory_path() / "brevant-vcd-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FFolder = pattern;
        std::ofstream(FFolder + "/card.vcd") << Export(TExportFormat::efVcd);
    }
    void TearDown() override { std::filesystem::remove_all(FFolder); }

    // popen runs the command through the shell. status is pclose's wait status, or -1 when no pipe
    // opened, and it compares equal to 0 only for a normal exit with code 0.
    static std::string Run(const std::string& command, int& status)
    {
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        size_t got = 0;
        while (pipe && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        status = pipe ? pclose(pipe) : -1;
        return output;
    }

    std::string FFolder;
};

// Both readers are installed by scripts/install-deps.sh: a missing one fails.
TEST_F(VcdReadersTest, SigrokReadsEveryEdge)
{
    int status = 0;
    // 2>&1 puts sigrok's messages in the output so a failed assertion shows them; the substr at
    // 243 skips anything printed before $date.
    const std::string output = Run("sigrok-cli -I vcd -i '" + FFolder + "/card.vcd' -O vcd 2>&1", status);
    ASSERT_EQ(status, 0) << output;
    const TVcd vcd = ReadVcd(output.substr(output.find("$date")));
    EXPECT_EQ(vcd.Error, "");
    EXPECT_EQ(vcd.Timescale, "1us");
    EXPECT_EQ(vcd.Signals.size(), 32u);
    EXPECT_EQ(vcd.Changes, Expected());
}

TEST_F(VcdReadersTest, GtkwaveConvertsItWithEveryEdge)
{
    int status = 0;
    // GTKWave's reader is checked by a round trip: vcd2fst writes an FST file next to the VCD, and
    // fst2vcd turns it back into the VCD that is compared.
    const std::string converted = Run("vcd2fst '" + FFolder + "/card.vcd' '" + FFolder + "/card.fst' 2>&1", status);
    ASSERT_EQ(status, 0) << converted;
    const std::string output = Run("fst2vcd '" + FFolder + "/card.fst' 2>&1", status);
    ASSERT_EQ(status, 0) << output;
    const TVcd vcd = ReadVcd(output);
    EXPECT_EQ(vcd.Error, "");
    EXPECT_EQ(vcd.Timescale, "1us");
    EXPECT_EQ(vcd.Signals.size(), 32u);
    EXPECT_EQ(vcd.Changes, Expected());
}

}   // namespace
