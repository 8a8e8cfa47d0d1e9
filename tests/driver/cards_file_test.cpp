// SPDX-License-Identifier: MIT
// Reading the cards file: which lines declare which cards, and what is said
// about the lines that cannot be read.
#include "driver/sim/CardsFile.h"

#include <gtest/gtest.h>

using namespace BrevantCards;

namespace {

TEST(CardsFile, DeclarationsInFileOrder)
{
    // This input covers a leading tab, runs of spaces, a trailing comment, a CRLF ending, bases
    // with and without 0x, and a last line with no newline.
    const TCardsFile file = ParseCardsFile("# bench machine\n"
                                           "\n"
                                           "Lab-A port 0x300\n"
                                           "\tLab-B   port 3F8 id 0x51a0   # top of the range\r\n"
                                           "Bus pci 0000:03:1f.7 bar 5\n"
                                           "Bus2 pci 0001:0A:00.0 bar 0 id ABCD1234\n"
                                           "Low port 100");
    // ASSERT is used so that the loop below never reads past the five cards.
    ASSERT_EQ(file.Cards.size(), 5u);

    // Fields that a card's bus does not use are expected to stay 0 or empty.
    struct TExpected {
        const char* Name;
        TCardBus Bus;
        uint32_t PortBase;
        const char* PciAddress;
        uint32_t Bar;
        std::optional<uint32_t> DeviceId;
        int Line;
    };
    const TExpected expected[] = {
        {"Lab-A", TCardBus::cbPort, 0x300, "", 0, std::nullopt, 3},
        {"Lab-B", TCardBus::cbPort, 0x3F8, "", 0, 0x51A0, 4},
        {"Bus", TCardBus::cbPci, 0, "0000:03:1f.7", 5, std::nullopt, 5},
        {"Bus2", TCardBus::cbPci, 0, "0001:0A:00.0", 0, 0xABCD1234, 6},
        {"Low", TCardBus::cbPort, 0x100, "", 0, std::nullopt, 7},
    };
    for (size_t i = 0; i < file.Cards.size(); ++i) {
        const TCardDeclaration& card = file.Cards[i];
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(card.Problem, std::nullopt);
        EXPECT_EQ(card.Name, expected[i].Name);
        EXPECT_EQ(card.Bus, expected[i].Bus);
        EXPECT_EQ(card.PortBase, expected[i].PortBase);
        EXPECT_EQ(card.PciAddress, expected[i].PciAddress);
        EXPECT_EQ(card.Bar, expected[i].Bar);
        EXPECT_EQ(card.DeviceId, expected[i].DeviceId);
        EXPECT_EQ(card.Line, expected[i].Line);
    }
}

// Each bad line is reported with its number and keeps its place: the card
// numbers of the lines after it do not change.
TEST(CardsFile, LinesThatCannotBeRead)
{
    struct TCase {
        std::string Line;
        const char* Reason;
    };
    const TCase cases[] = {
        {"A", "expected 'NAME port BASE' or 'NAME pci DDDD:BB:DD.F bar N'"},
        {"A port", "expected 'NAME port BASE' or 'NAME pci DDDD:BB:DD.F bar N'"},
        {"A isa 300", "the bus 'isa' is neither 'port' nor 'pci'"},
        {"A port 3oo", "the port base '3oo' is not a hexadecimal number"},
        {"A port 0x", "the port base '0x' is not a hexadecimal number"},
        {"A port 0F8", "the port base 0xF8 is outside 0x100-0x3F8"},
        {"A port 400", "the port base 0x400 is outside 0x100-0x3F8"},
        {"A port 100000300", "the port base '100000300' is not a hexadecimal number"},
        {"A port 304", "the port base 0x304 is not on an 8-byte boundary"},
        {"A port 300 id", "'id' needs one to eight hexadecimal digits"},
        {"A port 300 id 123456789", "'id' needs one to eight hexadecimal digits"},
        {"A port 300 irq 5", "unexpected 'irq'"},
        {"A port 300 id 1 id 2", "unexpected 'id'"},
        {"A pci 03:00.0 bar 0", "the PCI address '03:00.0' is not DDDD:BB:DD.F"},
        {"A pci 0000:03:20.0 bar 0", "the PCI address '0000:03:20.0' is not DDDD:BB:DD.F"},
        {"A pci 0000:03:00.8 bar 0", "the PCI address '0000:03:00.8' is not DDDD:BB:DD.F"},
        {"A pci 0000:0g:00.0 bar 0", "the PCI address '0000:0g:00.0' is not DDDD:BB:DD.F"},
        {"A pci 0000:03:00.0", "a PCI card needs 'bar N' after its address"},
        {"A pci 0000:03:00.0 id 5", "a PCI card needs 'bar N' after its address"},
        {"A pci 0000:03:00.0 bar 6", "the BAR '6' is not 0-5"},
        {"A pci 0000:03:00.0 bar 00", "the BAR '00' is not 0-5"},
        {"First-again port 200", "the same registers as card 'First' on line 1"},
        {"Pci-again pci 0000:03:00.0 bar 2", "the same registers as card 'Pci' on line 2"},
        {std::string(256, 'N') + " port 300", "the name is longer than 255 bytes"},
        // Names are UTF-8 without control characters; what is quoted back
        // shows them escaped.
        {"Esc\x1B]0;TITLE\a port 310", "the name 'Esc\\x1B]0;TITLE\\x07' holds a control character"},
        {std::string("Nul\0 port 310", 13), "the name 'Nul\\x00' holds a control character"},
        {"Latin\xE9 port 310", "the name 'Latin\\xE9' is not UTF-8"},
        {"A port 300 \x1B[2J", "unexpected '\\x1B[2J'"},
        {"A port 3\xFF"
         "0",
         "the port base '3\\xFF0' is not a hexadecimal number"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        const TCardsFile file = ParseCardsFile(std::string("First port 200\nPci pci 0000:03:00.0 bar 2\n") + c.Line +
                                               "\nLast port 208\n");
        // A refused line still takes a card slot, so there are four cards in every case.
        ASSERT_EQ(file.Cards.size(), 4u);
        EXPECT_EQ(file.Cards[2].Line, 3);
        EXPECT_EQ(file.Cards[2].Problem.value_or("none"), c.Reason);
        // Only the line under test carries a Problem. The others are untouched by it.
        for (size_t card : {0u, 1u, 3u})
            EXPECT_EQ(file.Cards[card].Problem, std::nullopt) << "card " << card;
        EXPECT_EQ(file.Cards[1].Name, "Pci");
        EXPECT_EQ(file.Cards[3].Name, "Last");
        EXPECT_EQ(file.Cards[3].Line, 4);
    }
}

// A refused line declares no registers: a later card at the same base is
// the first one there.
TEST(CardsFile, ARefusedLineClaimsNoRegisters)
{
    // The first line is refused, so the second does not clash with it over base 300.
    const TCardsFile file = ParseCardsFile("Bad port 300 irq 5\nGood port 300\n");
    ASSERT_EQ(file.Cards.size(), 2u);
    EXPECT_EQ(file.Cards[0].Problem.value_or("none"), "unexpected 'irq'");
    EXPECT_EQ(file.Cards[1].Problem, std::nullopt);
}

TEST(CardsFile, OnlyCommentsDeclareNoCard)
{
    // A commented-out declaration and a line of only spaces are ignored as well.
    const TCardsFile file = ParseCardsFile("# Lab port 300\n   \n#\n");
    EXPECT_TRUE(file.Cards.empty());
}

}   // namespace
