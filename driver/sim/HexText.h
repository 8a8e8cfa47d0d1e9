// SPDX-License-Identifier: MIT
// Hexadecimal numbers as the cards file and the card tools write them.
#pragma once

#include <cstdint>
#include <string_view>

namespace BrevantCards {

// The whole of `text` as hexadecimal, optionally after 0x, with one to
// `maxDigits` digits.
bool ParseHex(std::string_view text, int maxDigits, uint32_t& value);

}   // namespace BrevantCards
