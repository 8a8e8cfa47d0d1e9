// SPDX-License-Identifier: MIT
// Declared cards without hardware: a cards file and a stand-in system root
// whose dev/port is a plain file and whose sys holds PCI devices with plain
// resource files. Every byte of those files starts as PatternByte(address),
// so that a test can tell which bytes a card touched.
#pragma once

#include "tests/driver/driver_fixture.h"

#include <cstdint>
#include <string>

namespace DriverTest {

// The stand-in /dev/port covers the ISA I/O space.
constexpr uint32_t PortSpaceSize = 0x400;

uint8_t PatternByte(uint32_t address);

class TDeclaredCardsTest : public TStateFileTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the cards file that BREVANT_CARDS names.
    void DeclareCards(const std::string& text);
    // A PCI device folder under sys with the resource table line of BAR
    // `bar`, a resource file of `size` bytes for it and, unless `deviceId` is
    // empty, a device file.
    void AddPciDevice(const std::string& address, int bar, const std::string& resourceLine, uint32_t size,
                      const std::string& deviceId);

    std::string PortPath() const { return FRoot + "/dev/port"; }
    std::string PciFolder(const std::string& address) const { return FRoot + "/sys/bus/pci/devices/" + address; }
    // The bytes of a stand-in file; PatternByte where nothing was written.
    static std::string Bytes(const std::string& path) { return ReadFile(path); }
    static std::string Pattern(uint32_t size);
    static void SetByte(const std::string& path, uint32_t address, uint8_t value);

    std::string FRoot;
    std::string FCardsPath;
};

}   // namespace DriverTest
