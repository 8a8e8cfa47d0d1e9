// SPDX-License-Identifier: MIT
// The state file shrunk, emptied or replaced under programs that have it
// open: they go on, the cards whose registers are gone read as absent, and
// the file is taken up again once a reset has made it whole and the cards
// are listed again.
#include "tests/driver/driver_fixture.h"

#include "driver/Brevant.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace DriverTest;

namespace {

long long FileSize(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

class ChangingStateFileTest : public TStateFileTest {
protected:
    void Sim(const std::vector<std::string>& args)
    {
        const TProcessResult result = RunSim(args);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
    }
};

TEST_F(ChangingStateFileTest, TheLibraryGoesOnAndTakesUpTheResetFile)
{
    Sim({"reset", "A:1", "B:2"});
    Sim({"inputs", "1", "1234"});
    const std::string path = FStatePath;
    const TProcessResult child = RunInChild([path] {
        std::string text = Format("%X", RelInPortB(1, 1));
        // Shrunk below the registers, then emptied: reads give 0, writes do
        // not grow the file again, and there are no cards.
        for (off_t size : {4000, 0}) {
            if (truncate(path.c_str(), size) != 0)
                return std::string("cannot truncate");
            const uint32_t input = RelInPortB(1, 1);
            RelOutPortB(1, 0, 0x77);
            RelOutPortB(0, 4, 0x77);
            text += Format("|%X %d %lld", input, GetNumCards(), FileSize(path));
        }
        // A reset puts a new file in place: counted at once, written to.
        RunSim({"reset", "C:3"});
        const int32_t count = GetNumCards();
        text += Format("|%d %u|", count, RelOutPortB(0, 4, 0x42));
        text += RunSim({"outputs", "0"}).Out;
        // Numbers listed before the next reset reach none of its cards...
        RunSim({"reset", "D:4"});
        RunSim({"inputs", "0", "00CD"});
        text += Format("|%X %u|", RelInPortB(0, 1), RelOutPortB(0, 0, 0x99));
        text += RunSim({"outputs", "0"}).Out;
        // ... until the cards are listed again.
        const int32_t listed = GetNumCards();
        const uint32_t input = RelInPortB(0, 1);
        text += Format("|%d %X %u|", listed, input, RelOutPortB(0, 0, 0x99));
        return text + RunSim({"outputs", "0"}).Out;
    });
    EXPECT_EQ(child.ExitCode, 0) << "the reader was killed";
    EXPECT_EQ(child.Out, "34|0 0 4000|0 0 0|1 1|4200\n|0 0|0000\n|1 CD 1|0099\n");
}

TEST_F(ChangingStateFileTest, WatchGoesOnAndTakesUpTheResetFile)
{
    Sim({"reset"});
    Sim({"inputs", "0", "0102"});
    TRunningProgram watch({BinFolder() + "/brevant-sim", "watch", "0"});
    // "HH:MM:SS.mmm out=XXXX in=XXXX" gives "out=XXXX in=XXXX".
    auto next = [&watch]() -> std::string {
        const std::optional<std::string> line = watch.NextLine();
        return line && line->size() > 13 ? line->substr(13) : "no line";
    };
    EXPECT_EQ(next(), "out=0000 in=0102");

    ASSERT_EQ(truncate(FStatePath.c_str(), 4000), 0);
    EXPECT_EQ(next(), "out=0000 in=0000");
    Sim({"reset"});
    Sim({"inputs", "0", "0304"});
    EXPECT_EQ(next(), "out=0000 in=0304");

    ASSERT_EQ(truncate(FStatePath.c_str(), 0), 0);
    EXPECT_EQ(next(), "out=0000 in=0000");
    Sim({"reset"});
    Sim({"inputs", "0", "0506"});
    EXPECT_EQ(next(), "out=0000 in=0506");
}

}   // namespace
