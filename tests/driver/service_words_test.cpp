// SPDX-License-Identifier: MIT
// The words of a cards-file line that say how the card service serves the
// card, and a read-only card or a card whose file fails, served directly.
#include "driver/sim/CardsFile.h"
#include "driver/sim/HardwareCards.h"
#include "tests/driver/cards_fixture.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace BrevantCards;
using namespace DriverTest;

namespace {

TEST(CardsFileServiceWords, EachWordInAnyOrder)
{
    // The words follow the address in a different order on each line: "id" then "safe" then
    // "record", "bar" then "sample" then "readonly", and "safe" then "sample" then "record", while
    // "Plain" carries none.
    const TCardsFile file = ParseCardsFile("Plain port 300\n"
                                           "Heater port 308 id 51A0 safe 00F0 record\n"
                                           "Panel pci 0000:03:00.0 bar 2 sample 250 readonly\n"
                                           "Fast port 310 safe 0x1 sample 100 record\n");
    ASSERT_EQ(file.Cards.size(), 4u);
    for (const TCardDeclaration& card : file.Cards)
        EXPECT_EQ(card.Problem, std::nullopt) << card.Name;
    // A line with no service words leaves every one of them off: ReadOnly and Record false, and
    // SafeOutputs and SamplePeriodUs empty or zero.
    EXPECT_FALSE(file.Cards[0].ReadOnly || file.Cards[0].Record || file.Cards[0].SafeOutputs ||
                 file.Cards[0].SamplePeriodUs);
    // Both "id" and "safe" are read as hexadecimal, so "51A0" gives 0x51A0 and "00F0" gives
    // 0x00F0.
    EXPECT_EQ(file.Cards[1].DeviceId, 0x51A0u);
    EXPECT_EQ(file.Cards[1].SafeOutputs, 0x00F0);
    EXPECT_TRUE(file.Cards[1].Record);
    EXPECT_TRUE(file.Cards[2].ReadOnly);
    EXPECT_EQ(file.Cards[2].SamplePeriodUs, 250u);
    // The "0x" prefix is accepted: "0x1" gives 0x0001, the lowest output.
    EXPECT_EQ(file.Cards[3].SafeOutputs, 0x0001);
    EXPECT_EQ(file.Cards[3].SamplePeriodUs, 100u);
}

TEST(CardsFileServiceWords, WordsThatCannotBeRead)
{
    struct TCase {
        const char* Line;
        const char* Problem;
    };
    // Each line has one fault. "12345" has five digits, one more than 16 outputs need. 99 and
    // 1000001 lie just outside 100 to 1000000. "1e3" gets the range message even though it would
    // mean 1000, so a period counts only as plain digits. "id" is taken right after the address,
    // as in the Heater line above, but not after a service word.
    const TCase cases[] = {
        {"A port 300 safe", "'safe' needs a value"},
        {"A port 300 safe 12345", "'safe' needs the 16 outputs as one to four hexadecimal digits"},
        {"A port 300 safe XY", "'safe' needs the 16 outputs as one to four hexadecimal digits"},
        {"A port 300 sample 99", "'sample' needs a period of 100 to 1000000 microseconds"},
        {"A port 300 sample 1000001", "'sample' needs a period of 100 to 1000000 microseconds"},
        {"A port 300 sample 1e3", "'sample' needs a period of 100 to 1000000 microseconds"},
        {"A port 300 record record", "'record' twice"},
        {"A port 300 readonly safe 0", "'readonly' and 'safe' exclude each other"},
        {"A port 300 writable", "unexpected 'writable'"},
        {"A port 300 record id 5", "unexpected 'id'"},
    };
    for (const TCase& each : cases) {
        const TCardsFile file = ParseCardsFile(each.Line);
        // A bad word does not drop the card: it still appears, with its Problem set.
        ASSERT_EQ(file.Cards.size(), 1u) << each.Line;
        // The whole problem text is compared, not just a part of it.
        EXPECT_EQ(file.Cards[0].Problem, std::optional<std::string>(each.Problem)) << each.Line;
    }
}

class HardwareCardsServedDirectly : public TDeclaredCardsTest {};

TEST_F(HardwareCardsServedDirectly, AReadOnlyCardIsNeverWritten)
{
    // Card numbers follow declaration order: Panel, at port 300 and read-only, is card 0, and
    // Bench, at port 308, is card 1.
    const TCardsFile file = ParseCardsFile("Panel port 300 readonly\nBench port 308\n");
    THardwareCards cards(file.Cards, FRoot);
    // A register is its card's port plus the offset, so card 1 register 0 is byte 0x308. The
    // refused write on card 0 leaves byte 0x300 holding its first pattern.
    EXPECT_FALSE(cards.WriteRegister(0, 0, 0xFF));
    EXPECT_TRUE(cards.WriteRegister(1, 0, 0xFF));
    EXPECT_EQ(Bytes(PortPath())[0x300], static_cast<char>(PatternByte(0x300)));
    EXPECT_EQ(Bytes(PortPath())[0x308], '\xFF');
    // Read-only stops only writes: register 1 of card 0 still reads byte 0x301.
    EXPECT_EQ(cards.ReadRegister(0, 1), PatternByte(0x301));
}

// A card whose registers are gone (its device was removed; here its
// stand-in file shrinks) stops answering, and says why.
TEST_F(HardwareCardsServedDirectly, ACardWhoseFileFailsStopsAnswering)
{
    const TCardsFile file = ParseCardsFile("Bench port 300\n");
    THardwareCards cards(file.Cards, FRoot);
    EXPECT_EQ(cards.ReadRegister(0, 1), PatternByte(0x301));
    // At 0x100 bytes the file ends well before 0x301, so register 1 of card 0 no longer exists.
    std::filesystem::resize_file(PortPath(), 0x100);
    // The failed read answers 0 rather than raising an error.
    EXPECT_EQ(cards.ReadRegister(0, 1), 0);
    EXPECT_FALSE(cards.Answers(0));
    // The problem is reported once, naming both the card number and the card name.
    EXPECT_THAT(cards.Problems(), ::testing::ElementsAre("card 0 'Bench' stopped answering: its registers are gone"));
}

}   // namespace
