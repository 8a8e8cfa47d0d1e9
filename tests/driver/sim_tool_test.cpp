// SPDX-License-Identifier: MIT
// brevant-sim, run as a program against the test's own state file.
#include "tests/driver/driver_fixture.h"

#include "driver/Brevant.h"
#include "driver/sim/SimFile.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

using namespace DriverTest;
using ::testing::HasSubstr;

namespace {

class SimToolTest : public TStateFileTest {
protected:
    // A run that fails makes the test fail yet still hands back the output, since EXPECT lets the
    // test go on. Any text on stderr counts as a failure too.
    std::string Run(const std::vector<std::string>& args)
    {
        const TProcessResult result = RunSim(args);
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Err, "");
        return result.Out;
    }
};

TEST_F(SimToolTest, ResetAndList)
{
    struct TCase {
        std::vector<std::string> Args;
        const char* Listing;
    };
    // A reset with no cards gives the single card Quarrow-A. "none" gives no cards, and "absent"
    // holds a numbered slot with no card. The id is split off at the last colon, so "Has:colon:1F"
    // names "Has:colon". Ids print as eight uppercase digits, so 0xabcdef01 shows as ABCDEF01.
    const TCase cases[] = {
        {{"reset"}, "0 Quarrow-A id=000051A0 out=0000 in=0000 loopback=off\n"},
        {{"reset", "none"}, ""},
        {{"reset", "absent"}, "0 absent\n"},
        {{"reset", "First:0", "absent", "Last:0xabcdef01"},
         "0 First id=00000000 out=0000 in=0000 loopback=off\n"
         "1 absent\n"
         "2 Last id=ABCDEF01 out=0000 in=0000 loopback=off\n"},
        {{"reset", "Has:colon:1F"}, "0 Has:colon id=0000001F out=0000 in=0000 loopback=off\n"},
    };
    for (const TCase& c : cases) {
        // Each case starts with its own reset, so the listing shows that reset alone.
        Run(c.Args);
        EXPECT_EQ(Run({"list"}), c.Listing) << c.Args.size() << " arguments";
    }
}

TEST_F(SimToolTest, InputsOutputsAndLoopback)
{
    Run({"reset", "A:1", "B:2"});
    // Mixed-case hexadecimal is accepted, and the listing prints it as F00D.
    Run({"inputs", "1", "f00D"});
    EXPECT_EQ(Run({"list"}), "0 A id=00000001 out=0000 in=0000 loopback=off\n"
                             "1 B id=00000002 out=0000 in=F00D loopback=off\n");

    // The library calls run in a child process against the same state file, and their two results
    // add up to 2. The byte at offset 4 becomes the high byte of out and offset 0 the low byte, so
    // 0x24 and 0x42 read as 2442.
    ASSERT_EQ(RunInChild([] { return std::to_string(RelOutPortB(1, 0, 0x42) + RelOutPortB(1, 4, 0x24)); }).Out, "2");
    EXPECT_EQ(Run({"outputs", "1"}), "2442\n");
    // With loopback on, in mirrors out: 2442 replaces F00D.
    Run({"loopback", "1", "on"});
    EXPECT_EQ(Run({"list"}), "0 A id=00000001 out=0000 in=0000 loopback=off\n"
                             "1 B id=00000002 out=2442 in=2442 loopback=on\n");
    // A reset clears registers and loopback.
    Run({"reset", "A:1", "B:2"});
    EXPECT_EQ(Run({"outputs", "1"}), "0000\n");
}

TEST_F(SimToolTest, BadArgumentsChangeNothing)
{
    Run({"reset", "A:1", "absent"});
    Run({"inputs", "0", "1234"});
    const std::string before = Run({"list"});

    struct TCase {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Message;
    };
    // 256 bytes is one past the 255-byte limit on a name.
    const std::string tooLongName(256, 'n');
    // Seventeen cards is one past the limit of 16.
    std::vector<std::string> seventeenCards{"reset"};
    seventeenCards.insert(seventeenCards.end(), 17, "A:1");
    // Exit code 2 marks arguments that are wrong in themselves. Exit code 1 marks arguments that
    // conflict with the stored cards. The state holds A and one absent slot, so card 2 is out of
    // range and card 1 is absent.
    const TCase cases[] = {
        {{}, 2, "no command"},
        {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
        {{"inputs", "0"}, 2, "'inputs' takes 2 arguments"},
        {{"list", "0"}, 2, "'list' takes 0 arguments"},
        {{"inputs", "x", "1"}, 2, "bad card number 'x'"},
        {{"inputs", "-1", "1"}, 2, "bad card number '-1'"},
        {{"outputs", "99999999999"}, 2, "bad card number '99999999999'"},
        {{"inputs", "0", "12345"}, 2, "bad inputs '12345'"},
        {{"inputs", "0", "G1"}, 2, "bad inputs 'G1'"},
        {{"inputs", "0", ""}, 2, "bad inputs ''"},
        {{"loopback", "0", "yes"}, 2, "loopback is 'on' or 'off'"},
        {{"inputs", "2", "1"}, 1, "card 2 out of range (2 cards)"},
        {{"watch", "7"}, 1, "card 7 out of range"},
        {{"outputs", "1"}, 1, "card 1 is absent"},
        {{"reset", "nameonly"}, 2, "'nameonly' is not NAME:HEXID"},
        {{"reset", ":12"}, 2, "':12' is not NAME:HEXID"},
        {{"reset", "A:xyz"}, 2, "bad device identifier in 'A:xyz'"},
        {{"reset", "A:123456789"}, 2, "bad device identifier in 'A:123456789'"},
        {{"reset", tooLongName + ":1"}, 2, "longer than 255 bytes"},
        {{"reset", "none", "A:1"}, 2, "'none' is not NAME:HEXID"},
        {seventeenCards, 2, "at most 16 cards"},
        // Control characters in a name would break the listing; the message
        // shows them escaped.
        {{"reset", "Line\nBreak:1"}, 2, "card name 'Line\\x0ABreak' holds a control character"},
        {{"reset", "Red\x1b[31m:1"}, 2, "card name 'Red\\x1B[31m' holds a control character"},
        {{"reset", "Tab\t:1"}, 2, "'Tab\\x09'"},
        {{"reset", "Delete\x7f:1"}, 2, "'Delete\\x7F'"},
        {{"reset", "C1\xc2\x9b:1"}, 2, "'C1\\xC2\\x9B'"},
        // Names are UTF-8.
        {{"reset", "Latin\xe9:1"}, 2, "card name 'Latin\\xE9' is not UTF-8"},
    };
    for (const TCase& c : cases) {
        const TProcessResult result = RunSim(c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Message;
        EXPECT_THAT(result.Err, HasSubstr(c.Message));
        EXPECT_EQ(result.Out, "") << c.Message;
        // No raw escape byte reaches stderr, so an offending name cannot steer the terminal that
        // shows the message.
        EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\x1b'), 0) << c.Message;
    }
    // None of the refused commands changed the stored state.
    EXPECT_EQ(Run({"list"}), before);
}

// A name that holds control characters anyway (the file was written by
// something else) is listed escaped, on its one line.
TEST_F(SimToolTest, ListEscapesControlCharacters)
{
    BrevantSim::TSimImage image;
    // The image is built directly, without the tool's name checks, so the names can hold bytes
    // that reset would refuse.
    BrevantSim::SimBuildImage(image, {{"Two\nLines", 1, true}, {"Red\x1b[31m\x7f", 2, true}, {"Back\\slash", 3, true}});
    WriteFile(FStatePath, std::string(reinterpret_cast<const char*>(&image), sizeof image));
    // A backslash is doubled, so a literal "\x0A" in a name cannot be mistaken for an escaped line
    // break.
    EXPECT_EQ(Run({"list"}), "0 Two\\x0ALines id=00000001 out=0000 in=0000 loopback=off\n"
                             "1 Red\\x1B[31m\\x7F id=00000002 out=0000 in=0000 loopback=off\n"
                             "2 Back\\\\slash id=00000003 out=0000 in=0000 loopback=off\n");
}

TEST_F(SimToolTest, WatchPrintsEachChange)
{
    Run({"reset"});
    // The watch keeps running alongside the commands below and prints a line for each change it
    // sees.
    TRunningProgram watch({BinFolder() + "/brevant-sim", "watch", "0"});
    // "HH:MM:SS.mmm out=XXXX in=XXXX" gives "XXXX XXXX".
    auto next = [&]() -> std::string {
        const std::optional<std::string> text = watch.NextLine();
        if (!text)
            return "no line";
        int hours = -1, minutes = -1, seconds = -1, milliseconds = -1, end = 0;
        char out[5] = {}, in[5] = {};
        // %n records how many characters were consumed. "HH:MM:SS.mmm" (12), " out=XXXX" (9) and "
        // in=XXXX" (8) make 29, so end and size both have to be 29, which rejects any trailing
        // text.
        const int fields = std::sscanf(text->c_str(), "%2d:%2d:%2d.%3d out=%4[0-9A-F] in=%4[0-9A-F]%n", &hours,
                                       &minutes, &seconds, &milliseconds, out, in, &end);
        const bool wellFormed = fields == 6 && end == 29 && text->size() == 29 && hours < 24 && minutes < 60 &&
                                seconds < 61 && std::strlen(out) == 4 && std::strlen(in) == 4;
        return wellFormed ? std::string(out) + " " + in : "bad line " + *text;
    };

    // The first line shows the state as it stands when the watch starts.
    EXPECT_EQ(next(), "0000 0000");
    Run({"inputs", "0", "0102"});
    EXPECT_EQ(next(), "0000 0102");
    // Offset 4 is the high byte of out, so 0x80 shows as 8000.
    RunInChild([] { return std::to_string(RelOutPortB(0, 4, 0x80)); });
    EXPECT_EQ(next(), "8000 0102");
    Run({"loopback", "0", "on"});
    EXPECT_EQ(next(), "8000 8000");
}

// Without BREVANT_SIM the state lives in the user's state folder.
TEST_F(SimToolTest, DefaultStateFolder)
{
    struct TCase {
        std::map<std::string, std::optional<std::string>> Environment;
        std::string File;
        std::string CreatedFolder;   // made by the tool, mode 0700
    };
    // An empty BREVANT_SIM counts as unset. Without XDG_STATE_HOME, the folder falls back to
    // HOME/.local/state. Each case names the file it expects and one folder the tool must have
    // made.
    const TCase cases[] = {
        {{{"BREVANT_SIM", std::nullopt}, {"XDG_STATE_HOME", FFolder + "/xdg"}},
         FFolder + "/xdg/brevant/cards",
         FFolder + "/xdg"},
        {{{"BREVANT_SIM", ""}, {"XDG_STATE_HOME", std::nullopt}, {"HOME", FFolder + "/home"}},
         FFolder + "/home/.local/state/brevant/cards",
         FFolder + "/home/.local"},
        // A relative XDG_STATE_HOME does not count.
        {{{"BREVANT_SIM", std::nullopt}, {"XDG_STATE_HOME", "relative"}, {"HOME", FFolder + "/home2"}},
         FFolder + "/home2/.local/state/brevant/cards",
         FFolder + "/home2/.local/state/brevant"},
    };
    for (const TCase& c : cases) {
        const TProcessResult result = RunSim({"list"}, {FFolder, c.Environment, std::nullopt});
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        // A list against a state file that is not there yet creates it, holding the default single
        // card.
        EXPECT_EQ(result.Out, "0 Quarrow-A id=000051A0 out=0000 in=0000 loopback=off\n");
        struct stat info {};
        ASSERT_EQ(stat(c.File.c_str(), &info), 0) << c.File;
        // The new state file is private to the user, and so is the folder checked next.
        EXPECT_EQ(info.st_mode & 07777, 0600u) << c.File;
        ASSERT_EQ(stat(c.CreatedFolder.c_str(), &info), 0) << c.CreatedFolder;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << c.CreatedFolder;
    }
}

}   // namespace
