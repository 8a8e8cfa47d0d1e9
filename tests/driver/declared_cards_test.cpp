// SPDX-License-Identifier: MIT
// The driver library with a cards file: which cards it serves, what it says
// about the file, and the test panel's registers on a declared card. Each
// body runs in a child process (see driver_fixture.h).
#include "tests/driver/cards_fixture.h"

#include "driver/Brevant.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

using namespace DriverTest;
using ::testing::HasSubstr;

namespace {

// "name id base" of every card number, "-" for those that do not answer.
std::string ListCards()
{
    std::string text = Format("%d", GetNumCards());
    for (int32_t card = 0; card < GetNumCards(); ++card) {
        char name[256];
        uint32_t size = sizeof name;
        uint32_t id = 0;
        uint32_t base = 0;
        text += QueryCardInfo(card, &id, &base, &size, name) ? Format("|%s %X %X", name, id, base) : "|-";
    }
    return text;
}

using DeclaredCardsLibraryTest = TDeclaredCardsTest;

// A line that cannot be read keeps its number, as a card that does not
// answer: the cards after it keep theirs.
TEST_F(DeclaredCardsLibraryTest, ServesTheDeclaredCardsInFileOrderAndReportsEachProblemOnce)
{
    std::filesystem::create_directories(PciFolder("0000:03:00.0"));
    DeclareCards("Upper port 3F8 id 51A0\n"
                 "Broken port 30C\n"
                 "Missing pci 0000:03:00.0 bar 1 id 2\n"
                 "Lower port 100\n");
    const TProcessResult child = RunInChild([] {
        std::string text = ListCards();
        RelInPortB(1, 0);   // later calls say nothing more
        return text + "|" + ListCards();
    });
    EXPECT_EQ(child.Out, "4|Upper 51A0 3F8|-|-|Lower 0 100|4|Upper 51A0 3F8|-|-|Lower 0 100");
    EXPECT_EQ(child.Err, "Brevant: cards file '" + FCardsPath +
                             "', line 2: the port base 0x30C is not on an 8-byte boundary; card 1 does not answer\n"
                             "Brevant: card 2 'Missing' does not answer: " +
                             PciFolder("0000:03:00.0") + "/resource: No such file or directory\n");
    struct stat info {};
    EXPECT_NE(stat(FStatePath.c_str(), &info), 0) << "the simulated cards were set up as well";
}

// The panel's four registers, and wider accesses that run past offset 7.
TEST_F(DeclaredCardsLibraryTest, TestPanelRegistersOnAPortCard)
{
    DeclareCards("Bench port 300\n");
    SetByte(PortPath(), 0x301, 0x5A);
    SetByte(PortPath(), 0x305, 0xC3);
    const TProcessResult child = RunInChild([] {
        std::string text = Format("%X %X", RelInPortB(0, 1), RelInPortB(0, 5));
        text += Format("|%u%u", RelOutPortB(0, 0, 0x08), RelOutPortB(0, 4, 0x110));
        text += Format("|%u", OutPortL(0, 6, 0xDDCCBBAA));   // offsets 6 and 7; 8 and 9 are not the card's
        text += Format("|%X", InPortL(0, 6));
        return text;
    });
    EXPECT_EQ(child.Out, "5A C3|11|1|BBAA");
    EXPECT_EQ(child.Err, "");
    std::string expected = Pattern(PortSpaceSize);
    expected[0x300] = 0x08;
    expected[0x301] = 0x5A;
    expected[0x304] = 0x10;
    expected[0x305] = static_cast<char>(0xC3);
    expected[0x306] = static_cast<char>(0xAA);
    expected[0x307] = static_cast<char>(0xBB);
    EXPECT_EQ(Bytes(PortPath()), expected);
}

TEST_F(DeclaredCardsLibraryTest, WithoutACardsFileTheSimulatedCardsServe)
{
    const TProcessResult child = RunInChild([] {
        RelOutPortB(0, 0, 0xFF);
        return ListCards();
    });
    EXPECT_EQ(child.Out, "1|Quarrow-A 51A0 0");
    EXPECT_EQ(child.Err, "");
    EXPECT_EQ(Bytes(PortPath()), Pattern(PortSpaceSize));
    EXPECT_EQ(RunSim({"outputs", "0"}).Out, "00FF\n");
}

// Names, words and paths reach the terminal escaped, whoever wrote them.
TEST_F(DeclaredCardsLibraryTest, WhatTheLibraryPrintsIsEscaped)
{
    const std::string oddPath = FFolder + "/cards\x1B]0;TITLE\a";
    setenv("BREVANT_CARDS", oddPath.c_str(), 1);
    WriteFile(oddPath, "Esc\x1B[31m port 300\nA port 308 irq\x9B\nB pci 0000:03:00.0 bar 2\n");
    const TProcessResult child = RunInChild([] { return ListCards(); });
    EXPECT_EQ(child.Out, "3|-|-|-");
    const std::string file = "Brevant: cards file '" + FFolder + "/cards\\x1B]0;TITLE\\x07'";
    EXPECT_EQ(child.Err, file +
                             ", line 1: the name 'Esc\\x1B[31m' holds a control character; card 0 does not answer\n" +
                             file + ", line 2: unexpected 'irq\\x9B'; card 1 does not answer\n" +
                             "Brevant: card 2 'B' does not answer: " + PciFolder("0000:03:00.0") +
                             "/resource: No such file or directory\n");
}

// A cards file that exists but cannot be read still means that the machine
// declares its cards: none are served, not the simulated ones.
TEST_F(DeclaredCardsLibraryTest, ACardsFileThatCannotBeReadServesNoCards)
{
    std::filesystem::create_directory(FCardsPath);
    const TProcessResult child = RunInChild([] { return ListCards(); });
    EXPECT_EQ(child.Out, "0");
    EXPECT_EQ(child.Err, "Brevant: cards file '" + FCardsPath + "': not a regular file; carrying on with no cards\n");
}

}   // namespace
