// SPDX-License-Identifier: MIT
// The simulated cards' state file: one fixed-size image, shared by every
// process that uses it. The card table (count, names, identifiers, presence)
// is covered by the checksum and is never changed in place: it is written
// once, into an empty file under an exclusive lock or into a new file that
// a reset renames over the old one. The registers change at any time, a few
// bytes at a time, without a lock.
#pragma once

#include <cstddef>
#include <cstdint>

namespace BrevantSim {

constexpr char SimMagic[8] = {'B', 'R', 'V', 'S', 'I', 'M', '\r', '\n'};
constexpr uint32_t SimVersion = 1;
constexpr uint32_t SimMaxCards = 16;
constexpr uint32_t SimNameCapacity = 256;   // name bytes including the terminating zero
constexpr uint32_t SimDefaultDeviceId = 0x51A0;
constexpr const char* SimDefaultName = "Quarrow-A";

struct TSimCardEntry {
    char Name[SimNameCapacity];   // zero-terminated
    uint32_t DeviceId;
    uint32_t Present;   // 0: the card number does not answer
};

// Byte registers of one card; each is read and written as a single byte.
struct TSimRegisters {
    uint8_t Outputs[2];   // outputs 0-7, 8-15
    uint8_t Inputs[2];    // inputs 0-7, 8-15
    uint8_t Loopback;     // non-zero: the inputs read back the outputs
    uint8_t Reserved[3];
};

struct TSimImage {
    char Magic[8];
    uint32_t Version;
    uint32_t Size;        // sizeof(TSimImage)
    uint32_t Checksum;    // over CardCount and Cards
    uint32_t CardCount;   // at most SimMaxCards
    TSimCardEntry Cards[SimMaxCards];
    TSimRegisters Registers[SimMaxCards];
};

static_assert(sizeof(TSimCardEntry) == 264);
static_assert(sizeof(TSimRegisters) == 8);
static_assert(offsetof(TSimImage, Cards) == 24);

// FNV-1a over the card table.
uint32_t SimChecksum(const TSimImage& image);

}   // namespace BrevantSim
