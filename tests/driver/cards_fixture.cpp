// SPDX-License-Identifier: MIT
#include "tests/driver/cards_fixture.h"

#include <filesystem>
#include <fstream>

namespace DriverTest {

// The value is address*7+3 truncated to 8 bits. For example, 0x300 gives 0x1503, which becomes
// 0x03. Because 7 is odd, any 256 consecutive addresses get 256 different bytes.
uint8_t PatternByte(uint32_t address) { return static_cast<uint8_t>(address * 7 + 3); }

std::string TDeclaredCardsTest::Pattern(uint32_t size)
{
    std::string bytes(size, '\0');
    for (uint32_t address = 0; address < size; ++address)
        bytes[address] = static_cast<char>(PatternByte(address));
    return bytes;
}

// The base SetUp must run first, since it supplies FFolder. The port file is filled before the
// variables point the library at it.
void TDeclaredCardsTest::SetUp()
{
    TStateFileTest::SetUp();
    FRoot = FFolder + "/root";
    FCardsPath = FFolder + "/cards-file";
    std::filesystem::create_directories(FRoot + "/dev");
    // The file holds 0x400 patterned bytes, one for every port address.
    WriteFile(PortPath(), Pattern(PortSpaceSize));
    setenv("BREVANT_CARDS", FCardsPath.c_str(), 1);
    setenv("BREVANT_SYSROOT", FRoot.c_str(), 1);
}

void TDeclaredCardsTest::TearDown()
{
    unsetenv("BREVANT_SYSROOT");
    TStateFileTest::TearDown();
}

void TDeclaredCardsTest::DeclareCards(const std::string& text) { WriteFile(FCardsPath, text); }

// One zeroed line is written for each lower BAR, so resourceLine lands at the line whose index is
// `bar`. For bar 2, two zero lines come first.
void TDeclaredCardsTest::AddPciDevice(const std::string& address, int bar, const std::string& resourceLine,
                                      uint32_t size, const std::string& deviceId)
{
    const std::string folder = PciFolder(address);
    std::filesystem::create_directories(folder);
    std::string table;
    for (int line = 0; line < bar; ++line)
        table += "0x0000000000000000 0x0000000000000000 0x0000000000000000\n";
    WriteFile(folder + "/resource", table + resourceLine + "\n");
    WriteFile(folder + "/resource" + std::to_string(bar), Pattern(size));
    if (!deviceId.empty())
        WriteFile(folder + "/device", deviceId + "\n");
}

// Opening with in|out keeps all the other bytes and does not create the file, so the file must
// already exist. A failed open, seek or put sets the stream's failure state and causes the throw.
void TDeclaredCardsTest::SetByte(const std::string& path, uint32_t address, uint8_t value)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(address);
    file.put(static_cast<char>(value));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

}   // namespace DriverTest
