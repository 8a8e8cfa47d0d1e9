// SPDX-License-Identifier: MIT
// What sysfs tells about a PCI device: its device identifier and the address
// ranges of its BARs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace BrevantCards {

struct TPciBar {
    uint64_t Start = 0;
    uint64_t End = 0;   // the last address, inclusive
    bool Io = false;    // an I/O port range rather than memory
};

// `deviceFolder` is /sys/bus/pci/devices/DDDD:BB:DD.F. On failure, nullopt
// and `error` says why.
std::optional<TPciBar> ReadPciBar(const std::string& deviceFolder, uint32_t bar, std::string& error);
std::optional<uint32_t> ReadPciDeviceId(const std::string& deviceFolder, std::string& error);

}   // namespace BrevantCards
