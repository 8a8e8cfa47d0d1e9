// SPDX-License-Identifier: MIT
// What brevant-sim and brevant-card share: card numbers read, registers and
// times printed, and a card followed as it changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace BrevantCards {

// The whole of `text` as a decimal card number.
bool ParseCardNumber(std::string_view text, uint32_t& card);

// `value` in upper-case hexadecimal, zero-padded to `digits`.
std::string Hex(uint32_t value, int digits);

// The local time of day to the millisecond, as "HH:MM:SS.mmm".
std::string TimeStamp();

// Prints a card's outputs and inputs, read every `periodUs` as outputs << 16 | inputs,
// each time they change, until the program is ended.
[[noreturn]] void WatchCard(const std::function<uint32_t()>& readOutputsAndInputs, useconds_t periodUs);

}   // namespace BrevantCards
