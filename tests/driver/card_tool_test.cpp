// brevant-card, run as a program on stand-in port cards and on the simulated
// cards.
#include "tests/driver/cards_fixture.h"

#include <gmock/gmock.h>

using namespace DriverTest;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace {

class CardToolTest : public TDeclaredCardsTest {
protected:
    void SetUp() override
    {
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

    static TProcessResult Tool(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{BinFolder() + "/brevant-card"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv);
    }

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
    DeclareCards("Bench port 300 id 51a0\nOther port 3F8\n");
    EXPECT_EQ(Run({"list"}), "0 Bench id=000051A0 base=0300 out=0000 in=1234\n"
                             "1 Other id=00000000 base=03F8 out=8001 in=00FF\n");

    EXPECT_EQ(Run({"write", "0", "4", "0xA5"}), "");
    EXPECT_EQ(Run({"write", "1", "0x7", "f"}), "");
    EXPECT_EQ(Run({"read", "0", "4"}), "A5\n");
    EXPECT_EQ(Run({"read", "0", "0X5"}), "12\n");
    EXPECT_EQ(Run({"read", "1", "7"}), "0F\n");

    std::string expected = Bytes(PortPath());
    EXPECT_EQ(expected[0x304], '\xA5');
    EXPECT_EQ(expected[0x3FF], '\x0F');
}

TEST_F(CardToolTest, MistakesAreRefusedBeforeAnyCardIsTouched)
{
    DeclareCards("Bench port 300\n");
    const std::string before = Bytes(PortPath());
    struct TCase {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Message;
    };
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
    };
    for (const TCase& c : cases) {
        const TProcessResult result = Tool(c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Message;
        EXPECT_THAT(result.Err, HasSubstr(c.Message));
        EXPECT_EQ(result.Out, "");
    }
    EXPECT_EQ(Bytes(PortPath()), before);
}

TEST_F(CardToolTest, ACardThatDoesNotAnswer)
{
    DeclareCards("Gone pci 0000:03:00.0 bar 0\n");
    const TProcessResult result = Tool({"read", "0", "1"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "Brevant: card 0 'Gone' does not answer: " + PciFolder("0000:03:00.0") +
                              "/resource: No such file or directory\n"
                              "brevant-card: card 0 does not answer\n");
    EXPECT_EQ(Tool({"list"}).Out, "0 absent\n");
}

TEST_F(CardToolTest, WatchFollowsTheRegisters)
{
    DeclareCards("Bench port 300\n");
    TRunningProgram watch({BinFolder() + "/brevant-card", "watch", "0"});
    EXPECT_THAT(watch.NextLine().value_or(""), MatchesRegex("[0-9:.]+ out=0000 in=1234"));
    SetByte(PortPath(), 0x305, 0xAB);
    EXPECT_THAT(watch.NextLine().value_or(""), MatchesRegex("[0-9:.]+ out=0000 in=AB34"));
    SetByte(PortPath(), 0x304, 0x01);
    EXPECT_THAT(watch.NextLine().value_or(""), MatchesRegex("[0-9:.]+ out=0100 in=AB34"));
}

TEST_F(CardToolTest, TheSimulatedCardsWhenNoCardsFileExists)
{
    ASSERT_EQ(RunSim({"reset", "A:1234", "absent"}).ExitCode, 0);
    ASSERT_EQ(RunSim({"inputs", "0", "BEEF"}).ExitCode, 0);
    EXPECT_EQ(Run({"write", "0", "4", "C3"}), "");
    EXPECT_EQ(Run({"list"}), "0 A id=00001234 base=0000 out=C300 in=BEEF\n1 absent\n");
    EXPECT_EQ(RunSim({"outputs", "0"}).Out, "C300\n");
}

}   // namespace
