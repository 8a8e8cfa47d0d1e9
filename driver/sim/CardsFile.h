// SPDX-License-Identifier: MIT
// The cards file: one declared card a line, in the order the cards are
// numbered.
//
//   NAME port BASE [id HEX] [WORD...]            a card on the ISA/PC/104 bus
//   NAME pci DDDD:BB:DD.F bar N [id HEX] [WORD...]  a card behind a PCI I/O BAR
//
// The words after the address say how the card service serves the card,
// each at most once: readonly (its outputs are not written), safe HHHH (the
// outputs it falls back to), record (sampled even when no client uses it),
// sample US (the sample period in microseconds).
//
// Everything from '#' to the end of a line is a comment. Names are UTF-8
// without control characters. Every line that is not blank or a comment has
// its card number, whether it can be read or not: a line that cannot be read
// declares a card that does not answer, so that the cards after it keep
// their numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BrevantCards {

// A card answers at eight consecutive byte registers, offsets 0-7.
constexpr uint32_t CardRegisterCount = 8;
// The I/O bases a card's address jumpers can give.
constexpr uint32_t PortBaseLowest = 0x100;
constexpr uint32_t PortBaseHighest = 0x3F8;
constexpr uint32_t PciBarCount = 6;
constexpr size_t CardNameLongest = 255;   // bytes, without the terminating zero
constexpr uint32_t SamplePeriodShortestUs = 100;
constexpr uint32_t SamplePeriodLongestUs = 1000000;

enum class TCardBus { cbPort, cbPci };

struct TCardDeclaration {
    std::string Name;
    TCardBus Bus = TCardBus::cbPort;
    uint32_t PortBase = 0;    // cbPort
    std::string PciAddress;   // cbPci, as written: DDDD:BB:DD.F
    uint32_t Bar = 0;         // cbPci
    std::optional<uint32_t> DeviceId;
    bool ReadOnly = false;
    std::optional<uint16_t> SafeOutputs;   // bit n = output n
    bool Record = false;
    std::optional<uint32_t> SamplePeriodUs;
    int Line = 0;
    // Why the line cannot be read; the fields above it may then be partly set.
    std::optional<std::string> Problem;
};

struct TCardsFile {
    std::vector<TCardDeclaration> Cards;   // one per card line, in file order: index = card number
};

TCardsFile ParseCardsFile(std::string_view text);

}   // namespace BrevantCards
