// SPDX-License-Identifier: MIT
// A card's registers as the driver operations address them: byte offsets
// from the card's base. The test panel, the simulated cards and the tests
// all read the register map from here.
#pragma once

#include <cstdint>

namespace CardRegisters {

constexpr uint32_t OutputsLow = 0;    // outputs 0-7, bit n = output n
constexpr uint32_t InputsLow = 1;     // inputs 0-7
constexpr uint32_t OutputsHigh = 4;   // outputs 8-15, bit n = output n + 8
constexpr uint32_t InputsHigh = 5;    // inputs 8-15

}   // namespace CardRegisters
