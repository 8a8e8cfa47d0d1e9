// SPDX-License-Identifier: MIT
// brevant-card, run as a program on stand-in port cards and on the simulated
// cards.
#include "tests/driver/cards_fixture.h"

#include "driver/sim/SimFile.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

using namespace DriverTest;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace {

class CardToolTest : public TDeclaredCardsTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first because it creates the patterned port file that SetByte
        // writes into and sets BREVANT_CARDS and BREVANT_SYSROOT. In these bytes, offset 0 holds
        // the low byte of the outputs and offset 4 the high byte, while offset 1 holds the low
        // byte of the inputs and offset 5 the high byte. So 0x3F8=01 and 0x3FC=80 give out=8001.
        TDeclaredCardsTest::SetUp();
        // Card 0 at 300: outputs 0000, inputs 1234; card 1 at 3F8: outputs 8001, inputs 00FF.
        for (auto [address, value] : {std::pair{0x300, 0x00},
                                      {0x301, 0x34},
                                      {0x304, 0x00},
                                      {0x305, 0x12},
                                      {0x3F8, 0x01},
                                      {0x3F9, 0xFF},
                                      {0x3FC, 0x80},
                                      {0x3FD, 0x00}})
            SetByte(PortPath(), address, static_cast<uint8_t>(value));
    }

    // Returns the exit code, stdout and stderr without checking them, so the tests for refusals
    // call this directly.
    static TProcessResult Tool(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{BinFolder() + "/brevant-card"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv);
    }

    // Only for commands that must succeed. It uses EXPECT rather than ASSERT, so the caller still
    // compares the returned stdout, and a bad exit code is reported with the stderr text.
    static std::string Run(const std::vector<std::string>& args)
    {
        const TProcessResult result = Tool(args);
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Err, "");
        return result.Out;
    }
};

TEST_F(CardToolTest, ListReadAndWriteDeclaredCards)
{
    // The id written as "51a0" is listed as eight upper-case digits, 000051A0. A card declared
    // without an id lists as 00000000.
    DeclareCards("Bench port 300 id 51a0\nOther port 3F8\n");
    EXPECT_EQ(Run({"list"}), "0 Bench id=000051A0 base=0300 out=0000 in=1234\n"
                             "1 Other id=00000000 base=03F8 out=8001 in=00FF\n");

    // The arguments are the card, the offset and the byte, each in hexadecimal with or without 0x.
    // A successful write prints nothing. Card 0, offset 4 is port 0x304.
    EXPECT_EQ(Run({"write", "0", "4", "0xA5"}), "");
    // A single digit "f" is the byte 0F. Offset 7 of the card at 0x3F8 is port 0x3FF.
    EXPECT_EQ(Run({"write", "1", "0x7", "f"}), "");
    EXPECT_EQ(Run({"read", "0", "4"}), "A5\n");
    // The upper-case prefix "0X" is accepted too. Offset 5 is port 0x305, which SetUp set to 0x12.
    EXPECT_EQ(Run({"read", "0", "0X5"}), "12\n");
    EXPECT_EQ(Run({"read", "1", "7"}), "0F\n");

    std::string expected = Bytes(PortPath());
    EXPECT_EQ(expected[0x304], '\xA5');
    EXPECT_EQ(expected[0x3FF], '\x0F');
}

TEST_F(CardToolTest, MistakesAreRefusedBeforeAnyCardIsTouched)
{
    DeclareCards("Bench port 300\n");
    // This snapshot lets the last check prove that no refused command wrote a single byte.
    const std::string before = Bytes(PortPath());
    struct TCase {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Message;
    };
    // Exit code 2 marks a mistake in the command line itself. Exit code 1 marks a card number that
    // is well formed but outside the one declared card, which can only be known after the cards
    // file is read.
    const TCase cases[] = {
        {{}, 2, "brevant-card: no command\nusage:"},
        {{"poke", "0"}, 2, "unknown command 'poke'"},
        {{"read", "0"}, 2, "'read' takes 2 arguments"},
        {{"write", "0", "8", "1"}, 2, "bad offset '8' (a card has registers 0-7)"},
        {{"read", "0", "-1"}, 2, "bad offset '-1'"},
        {{"write", "0", "0", "100"}, 2, "bad byte '100' (one or two hexadecimal digits)"},
        {{"write", "x", "0", "1"}, 2, "bad card number 'x'"},
        {{"write", "1", "0", "1"}, 1, "brevant-card: card 1 out of range (1 card)\n"},
        {{"watch", "4"}, 1, "brevant-card: card 4 out of range (1 card)\n"},
        // What the user typed is shown escaped.
        {{"\x1b]0;TITLE\a"}, 2, "unknown command '\\x1B]0;TITLE\\x07'"},
        {{"read", "\x1b[2J", "0"}, 2, "bad card number '\\x1B[2J'"},
        {{"read", "0", "\x9b"}, 2, "bad offset '\\x9B'"},
    };
    for (const TCase& c : cases) {
        const TProcessResult result = Tool(c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Message;
        EXPECT_THAT(result.Err, HasSubstr(c.Message));
        // A raw ESC byte must never reach stderr, so the words the user typed can only appear
        // escaped.
        EXPECT_EQ(result.Err.find('\x1b'), std::string::npos) << c.Message;
        EXPECT_EQ(result.Out, "");
    }
    // The whole file is compared at once, covering every port and not only the offsets named in
    // the cases.
    EXPECT_EQ(Bytes(PortPath()), before);
}

TEST_F(CardToolTest, ACardThatDoesNotAnswer)
{
    DeclareCards("Gone pci 0000:03:00.0 bar 0\n");
    const TProcessResult result = Tool({"read", "0", "1"});
    EXPECT_EQ(result.ExitCode, 1);
    // The library's own line, which names the file that failed, comes before the tool's summary
    // line.
    EXPECT_EQ(result.Err, "Brevant: card 0 'Gone' does not answer: " + PciFolder("0000:03:00.0") +
                              "/resource: No such file or directory\n"
                              "brevant-card: card 0 does not answer\n");
    // A card that does not answer keeps its number and lists as "absent".
    EXPECT_EQ(Tool({"list"}).Out, "0 absent\n");
}

TEST_F(CardToolTest, WatchFollowsTheRegisters)
{
    DeclareCards("Bench port 300\n");
    // The watch process keeps running and prints a line each time the card's registers change.
    // Each line starts with a time stamp.
    TRunningProgram watch({BinFolder() + "/brevant-card", "watch", "0"});
    EXPECT_THAT(watch.NextLine().value_or(""), MatchesRegex("[0-9:.]+ out=0000 in=1234"));
    SetByte(PortPath(), 0x305, 0xAB);
    // Port 0x305 is the high byte of the inputs, so writing AB there turns 1234 into AB34.
    EXPECT_THAT(watch.NextLine().value_or(""), MatchesRegex("[0-9:.]+ out=0000 in=AB34"));
    SetByte(PortPath(), 0x304, 0x01);
    // Port 0x304 is the high byte of the outputs, so 0000 becomes 0100.
    EXPECT_THAT(watch.NextLine().value_or(""), MatchesRegex("[0-9:.]+ out=0100 in=AB34"));
}

// When the library cannot read the cards, listing them fails and says why,
// as every command on one card does.
TEST_F(CardToolTest, ListFailsWhenTheCardsCannotBeRead)
{
    struct TCase {
        const char* What;
        std::function<void()> Arrange;
        std::string Problem;
    };
    // Every problem with the cards file is quoted after this prefix.
    const std::string cardsFile = "cards file '" + FCardsPath + "': ";
    // The size cap is 1 << 20 = 1048576 bytes, and the second case writes one byte more.
    const TCase cases[] = {
        {"cards file a folder", [&] { std::filesystem::create_directory(FCardsPath); },
         cardsFile + "not a regular file"},
        {"cards file over the size cap", [&] { DeclareCards(std::string((1 << 20) + 1, '#')); },
         cardsFile + "longer than 1048576 bytes"},
        {"cards file writable by others",
         [&] {
             DeclareCards("Bench port 300\n");
             // Mode 0606 gives others write access, which is enough for the file to be refused.
             chmod(FCardsPath.c_str(), 0606);
         },
         cardsFile + "writable by group or others (mode 0606); chmod go-w '" + FCardsPath + "' repairs it"},
        {"corrupt state file",
         [&] {
             // BREVANT_CARDS names a file that does not exist, so the library falls back to the
             // simulated cards and reads the state file. The text written there is 26 bytes long
             // against the 4376 expected.
             setenv("BREVANT_CARDS", (FFolder + "/none").c_str(), 1);
             WriteFile(FStatePath, "BRVSIM\r\n and the rest lost");
         },
         "card state file '" + FStatePath +
             "': truncated (26 bytes, expected 4376); brevant-sim reset makes a new one"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // This clears whatever the previous case left behind. remove_all also deletes the folder
        // that the first case makes.
        std::filesystem::remove_all(FCardsPath);
        std::filesystem::remove_all(FStatePath);
        // This is restored on each pass because the state-file case points it elsewhere.
        setenv("BREVANT_CARDS", FCardsPath.c_str(), 1);
        c.Arrange();
        // Both a listing and a command on one card must fail the same way.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"list"}, std::vector<std::string>{"read", "0", "1"}}) {
            const TProcessResult result = Tool(args);
            EXPECT_EQ(result.ExitCode, 1) << args[0];
            EXPECT_EQ(result.Out, "") << args[0];
            // The leading newline requires the tool's line to follow at least one line of stderr
            // printed before it.
            EXPECT_THAT(result.Err, HasSubstr("\nbrevant-card: " + c.Problem + "\n")) << args[0];
        }
    }
}

// Names are UTF-8, printed as they are; control characters and bytes that
// are not UTF-8 are printed escaped, whatever wrote them into the state file.
TEST_F(CardToolTest, ListPrintsNamesSafely)
{
    // The raw image is written as the state file, so the names reach the tool without going
    // through brevant-sim's own checks.
    BrevantSim::TSimImage image;
    // The first name is valid UTF-8 and is printed as it is. The second holds ESC, BEL and a 0xFF
    // byte, which come out as \x1B, \x07 and \xFF.
    BrevantSim::SimBuildImage(image, {{"\xE2\x82\xAC \xC3\xA9", 1, true}, {"Esc\x1B]0;TITLE\a\xFF", 2, true}});
    WriteFile(FStatePath, std::string(reinterpret_cast<const char*>(&image), sizeof image));
    EXPECT_EQ(Run({"list"}), "0 \xE2\x82\xAC \xC3\xA9 id=00000001 base=0000 out=0000 in=0000\n"
                             "1 Esc\\x1B]0;TITLE\\x07\\xFF id=00000002 base=0000 out=0000 in=0000\n");
}

TEST_F(CardToolTest, TheSimulatedCardsWhenNoCardsFileExists)
{
    // No cards file is declared, so the tool serves the simulated cards. The second card is made
    // absent.
    ASSERT_EQ(RunSim({"reset", "A:1234", "absent"}).ExitCode, 0);
    ASSERT_EQ(RunSim({"inputs", "0", "BEEF"}).ExitCode, 0);
    // Offset 4 is the high byte of the outputs, so C3 lists as out=C300.
    EXPECT_EQ(Run({"write", "0", "4", "C3"}), "");
    EXPECT_EQ(Run({"list"}), "0 A id=00001234 base=0000 out=C300 in=BEEF\n1 absent\n");
    // The simulator reads back the byte the tool wrote, through the same state file.
    EXPECT_EQ(RunSim({"outputs", "0"}).Out, "C300\n");
}

}   // namespace
