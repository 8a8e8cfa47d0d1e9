// SPDX-License-Identifier: MIT
// Declared cards on a stand-in system root: where each card's registers lie,
// that nothing outside them is touched, and cards whose files cannot be used.
#include "tests/driver/cards_fixture.h"

#include "driver/sim/HardwareCards.h"

#include <gmock/gmock.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>

using namespace DriverTest;
using namespace BrevantCards;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const char* const PciAddress = "0000:03:00.0";
// BAR 2 of the PCI device: 32 ports at 0xE000, in I/O space.
const char* const PciIoBar = "0x000000000000e000 0x000000000000e01f 0x0000000000040101";
// This agrees with PciIoBar's range: 0xE01F - 0xE000 + 1 = 32 ports.
constexpr uint32_t PciBarSize = 32;

class HardwareCardsTest : public TDeclaredCardsTest {
protected:
    // Every declaration must parse without a problem, so any problem THardwareCards reports comes
    // from opening the card's files, not from the cards-file text.
    std::unique_ptr<THardwareCards> Open(const std::string& cardsFile)
    {
        const TCardsFile file = ParseCardsFile(cardsFile);
        for (const TCardDeclaration& card : file.Cards)
            EXPECT_EQ(card.Problem, std::nullopt) << card.Name;
        return std::make_unique<THardwareCards>(file.Cards, FRoot);
    }

    std::string ResourcePath() const { return PciFolder(PciAddress) + "/resource2"; }
};

// Every offset a caller can name; only 0-7 are registers.
const uint32_t Offsets[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x100, 0x7FFFFFFF, 0xFFFFFFF8, 0xFFFFFFFF};

TEST_F(HardwareCardsTest, RegistersLieAtTheCardsBaseAndNothingElseIsTouched)
{
    AddPciDevice(PciAddress, 2, PciIoBar, PciBarSize, "0x51a1");
    // Cards are numbered in file order: 0 is at port 0x308, 1 is the PCI card and 2 is at port
    // 0x300.
    auto cards = Open("Upper port 308\nPci pci 0000:03:00.0 bar 2\nLower port 300\n");
    ASSERT_TRUE(cards->Problems().empty()) << cards->Problems()[0];

    struct TWindow {
        uint32_t Card;
        std::string Path;
        uint32_t First;   // offset 0 in the file
    };
    // In the port file, a byte's offset is its port number, so a port card's window begins at its
    // port; the PCI card's window begins at offset 0 of resource2.
    const TWindow windows[] = {{0, PortPath(), 0x308}, {1, ResourcePath(), 0}, {2, PortPath(), 0x300}};
    for (const TWindow& window : windows) {
        SCOPED_TRACE(window.Card);
        for (uint32_t offset : Offsets) {
            // For example, card 0 at offset 3 expects PatternByte(0x30B); offsets 8 and above, up
            // to 0xFFFFFFFF, read as 0.
            const uint8_t expected = offset < 8 ? PatternByte(window.First + offset) : 0;
            EXPECT_EQ(cards->ReadRegister(window.Card, offset), expected) << "offset " << offset;
        }
        for (uint32_t offset : Offsets)
            EXPECT_TRUE(cards->WriteRegister(window.Card, offset, static_cast<uint8_t>(0xA0 + (offset & 0xF))));
    }

    std::string port = Pattern(PortSpaceSize);
    std::string resource = Pattern(PciBarSize);
    for (uint32_t offset = 0; offset < 8; ++offset) {
        // The expected files: for example, offset 3 leaves 0xA3 at port 0x303, at port 0x30B and
        // at byte 3 of resource2, with every other byte still following the pattern.
        port[0x300 + offset] = port[0x308 + offset] = resource[offset] = static_cast<char>(0xA0 + offset);
        // Reading card 0 again returns the values just written, so reads go to the file after
        // writes.
        EXPECT_EQ(cards->ReadRegister(0, offset), 0xA0 + offset);
    }
    EXPECT_EQ(Bytes(PortPath()), port);
    EXPECT_EQ(Bytes(ResourcePath()), resource);
}

TEST_F(HardwareCardsTest, NamesIdentifiersAndBases)
{
    AddPciDevice(PciAddress, 2, PciIoBar, PciBarSize, "0x51a1");
    AddPciDevice("0000:03:00.1", 0, "0xd000 0xd007 0x101", 8, "0x51a2");
    auto cards = Open("Bench port 300\nBench-Id port 310 id abcd1234\nPci pci 0000:03:00.0 bar 2\n"
                      "Pci-Id pci 0000:03:00.1 bar 0 id 7\n");
    // Cards without an id take theirs from the PCI device file (0x51a1), or 0 for a port card; an
    // id given in the file overrides it. Base is the port number for a port card and the BAR start
    // for a PCI card.
    ASSERT_EQ(cards->List(), 4);
    struct TExpected {
        const char* Name;
        uint32_t DeviceId;
        uint32_t Base;
    };
    const TExpected expected[] = {
        {"Bench", 0, 0x300}, {"Bench-Id", 0xABCD1234, 0x310}, {"Pci", 0x51A1, 0xE000}, {"Pci-Id", 7, 0xD000}};
    for (uint32_t card = 0; card < 4; ++card) {
        char name[256];
        // size goes in as the buffer's capacity and comes back as the name's length plus its
        // terminating null.
        uint32_t size = sizeof name;
        uint32_t id = 0xDEAD;
        ASSERT_TRUE(cards->Query(card, &id, name, &size));
        EXPECT_STREQ(name, expected[card].Name);
        EXPECT_EQ(size, std::strlen(expected[card].Name) + 1);
        EXPECT_EQ(id, expected[card].DeviceId);
        EXPECT_EQ(cards->Base(card), expected[card].Base);
    }
    // A short buffer gets the start of the name; no buffer gets nothing.
    char name[4];
    uint32_t size = sizeof name;
    ASSERT_TRUE(cards->Query(1, nullptr, name, &size));
    // Four bytes hold three characters and the null, and size stays 4.
    EXPECT_STREQ(name, "Ben");
    EXPECT_EQ(size, 4u);
    size = 256;
    ASSERT_TRUE(cards->Query(1, nullptr, nullptr, &size));
    // With no buffer, size is set to 0 whatever it held before.
    EXPECT_EQ(size, 0u);
    // Card 4 is past the four cards declared, so Query fails.
    EXPECT_FALSE(cards->Query(4, nullptr, nullptr, nullptr));
}

// A card whose file cannot be used keeps its number but does not answer, and
// one line names the file and the reason; the card after it still works.
TEST_F(HardwareCardsTest, CardsWhoseFilesCannotBeUsedDoNotAnswer)
{
    struct TCase {
        const char* What;
        std::string Declaration;
        std::function<void()> Arrange;
        std::string Problem;
    };
    const std::string folder = PciFolder(PciAddress);
    const TCase cases[] = {
        {"no port file", "Isa port 300", [&] { std::filesystem::remove(PortPath()); },
         "card 0 'Isa' does not answer: " + PortPath() + ": No such file or directory"},
        {"port file a folder", "Isa port 300",
         [&] {
             std::filesystem::remove(PortPath());
             std::filesystem::create_directory(PortPath());
         },
         "card 0 'Isa' does not answer: " + PortPath() + ": Is a directory"},
        {"no such device", "Pci pci 0000:03:00.0 bar 2", [] {},
         "card 0 'Pci' does not answer: " + folder + "/resource: No such file or directory"},
        {"memory BAR", "Pci pci 0000:03:00.0 bar 2",
         [&] { AddPciDevice(PciAddress, 2, "0x00000000fe000000 0x00000000fe000fff 0x0000000000040200", 8, "1"); },
         "card 0 'Pci' does not answer: " + folder + ": BAR 2 is not an I/O port range"},
        {"unused BAR", "Pci pci 0000:03:00.0 bar 2",
         [&] { AddPciDevice(PciAddress, 2, "0x0000000000000000 0x0000000000000000 0x0000000000000000", 8, "1"); },
         "card 0 'Pci' does not answer: " + folder + ": BAR 2 is not an I/O port range"},
        {"BAR too small", "Pci pci 0000:03:00.0 bar 2",
         [&] { AddPciDevice(PciAddress, 2, "0x000000000000e000 0x000000000000e003 0x0000000000040101", 4, "1"); },
         "card 0 'Pci' does not answer: " + folder + ": BAR 2 (0xE000-0xE003) is smaller than 8 ports"},
        // The size of the whole 64-bit range does not fit in 64 bits.
        {"BAR of every address", "Pci pci 0000:03:00.0 bar 2",
         [&] { AddPciDevice(PciAddress, 2, "0x0000000000000000 0xffffffffffffffff 0x0000000000040101", 8, "1"); },
         "card 0 'Pci' does not answer: " + folder +
             ": BAR 2 (0x0-0xFFFFFFFFFFFFFFFF) reaches beyond the I/O ports (0x0-0xFFFFFFFF)"},
        {"BAR upside down", "Pci pci 0000:03:00.0 bar 2",
         [&] { AddPciDevice(PciAddress, 2, "0x000000000000e01f 0x000000000000e000 0x0000000000040101", 8, "1"); },
         "card 0 'Pci' does not answer: " + folder + ": BAR 2 (0xE01F-0xE000) ends before it starts"},
        {"BAR missing from the table", "Pci pci 0000:03:00.0 bar 5",
         [&] { AddPciDevice(PciAddress, 2, PciIoBar, PciBarSize, "1"); },
         "card 0 'Pci' does not answer: " + folder + "/resource: no BAR 5"},
        {"no device identifier", "Pci pci 0000:03:00.0 bar 2",
         [&] { AddPciDevice(PciAddress, 2, PciIoBar, PciBarSize, ""); },
         "card 0 'Pci' does not answer: " + folder + "/device: No such file or directory"},
        {"no resource file", "Pci pci 0000:03:00.0 bar 2 id 1",
         [&] {
             AddPciDevice(PciAddress, 2, PciIoBar, PciBarSize, "");
             std::filesystem::remove(ResourcePath());
         },
         "card 0 'Pci' does not answer: " + ResourcePath() + ": No such file or directory"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The root is rebuilt for every case, so changes made by one case's Arrange cannot leak
        // into the next.
        std::filesystem::remove_all(FRoot);
        std::filesystem::create_directories(FRoot + "/dev");
        WriteFile(PortPath(), Pattern(PortSpaceSize));
        AddPciDevice("0000:00:1f.0", 0, "0xd000 0xd01f 0x101", PciBarSize, "0x2");
        c.Arrange();
        // The working card is declared second, so it is always card 1 and must keep answering
        // after card 0 fails.
        auto cards = Open(c.Declaration + "\nWorking pci 0000:00:1f.0 bar 0\n");
        EXPECT_THAT(cards->Problems(), ElementsAre(c.Problem));
        EXPECT_EQ(cards->List(), 2);
        EXPECT_FALSE(cards->Answers(0));
        uint32_t id = 0xDEAD;
        EXPECT_FALSE(cards->Query(0, &id, nullptr, nullptr));
        // A failed Query leaves the id untouched.
        EXPECT_EQ(id, 0xDEADu);
        EXPECT_EQ(cards->Base(0), 0u);
        EXPECT_EQ(cards->ReadRegister(0, 0), 0);
        EXPECT_FALSE(cards->WriteRegister(0, 0, 0xFF));
        EXPECT_TRUE(cards->Answers(1));
        EXPECT_EQ(cards->ReadRegister(1, 3), PatternByte(3));
    }
}

// A card whose ports overlap those of a card before it, on whichever bus,
// does not answer; one that only touches them does.
TEST_F(HardwareCardsTest, ACardOnThePortsOfAnEarlierCardDoesNotAnswer)
{
    struct TCase {
        const char* What;
        std::string CardsFile;
        std::vector<std::string> Problems;
    };
    const std::string folder = PciFolder(PciAddress);
    const TCase cases[] = {
        {"PCI after port",
         "Isa port 300\nPci pci 0000:03:00.0 bar 2\n",
         {"card 1 'Pci' does not answer: its ports 0x300-0x31F overlap those of card 0 'Isa' (0x300-0x307)"}},
        {"port after PCI",
         "Pci pci 0000:03:00.0 bar 2\nIsa port 318\n",
         {"card 1 'Isa' does not answer: its ports 0x318-0x31F overlap those of card 0 'Pci' (0x300-0x31F)"}},
        {"port just past the BAR", "Pci pci 0000:03:00.0 bar 2\nIsa port 320\n", {}},
        {"port just before the BAR", "Isa port 2F8\nPci pci 0000:03:00.0 bar 2\n", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove_all(PciFolder(PciAddress));
        // The BAR covers 0x300-0x31F, so a port card at 0x300 or 0x318 overlaps it, one at 0x320
        // starts just past it, and one at 0x2F8 ends at 0x2FF, just before it.
        AddPciDevice(PciAddress, 2, "0x0000000000000300 0x000000000000031f 0x0000000000040101", 32, "0x51a1");
        auto cards = Open(c.CardsFile);
        // Only the later card is refused; the earlier one keeps answering whichever bus it is on.
        EXPECT_EQ(cards->Problems(), c.Problems);
        EXPECT_TRUE(cards->Answers(0));
        EXPECT_EQ(cards->Answers(1), c.Problems.empty());
        // A refused card's write returns false and changes nothing.
        EXPECT_EQ(cards->WriteRegister(1, 0, 0xEE), c.Problems.empty());
    }
    // The port file is not rebuilt between cases, and the PCI folder is; of all the writes, only
    // the one by the card at port 0x320 lands in the port file.
    EXPECT_EQ(Bytes(PortPath()), Pattern(PortSpaceSize).replace(0x320, 1, 1, '\xEE'));
}

// The descriptors of this process that are open on `path`, each with whether
// it closes on exec.
std::vector<bool> OpenDescriptors(const std::string& path)
{
    std::vector<bool> closeOnExec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A link that cannot be read gives an error and an empty path, which never matches path.
        if (std::filesystem::read_symlink(entry.path(), error) != path)
            continue;
        // Each entry in /proc/self/fd is named after its descriptor number.
        const int fd = std::stoi(entry.path().filename().string());
        closeOnExec.push_back((fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0);
    }
    return closeOnExec;
}

TEST_F(HardwareCardsTest, EachCardHoldsOneFileThatClosesOnExec)
{
    {
        // Repeated reads and writes over three passes must not open more descriptors: there is one
        // per card, even when both cards share a file, and all of them are closed when the cards
        // object is destroyed.
        auto cards = Open("A port 300\nB port 308\n");
        for (int pass = 0; pass < 3; ++pass)
            for (uint32_t card : {0u, 1u}) {
                cards->WriteRegister(card, 0, 1);
                cards->ReadRegister(card, 1);
            }
        EXPECT_THAT(OpenDescriptors(PortPath()), ElementsAre(true, true));
    }
    EXPECT_TRUE(OpenDescriptors(PortPath()).empty());
}

}   // namespace
