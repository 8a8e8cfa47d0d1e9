// SPDX-License-Identifier: MIT
#include "driver/sim/HexText.h"

#include <charconv>

namespace BrevantCards {

bool ParseHex(std::string_view text, int maxDigits, uint32_t& value)
{
    // A lone "0x" is not stripped and fails as a non-digit. The prefix does not count towards
    // `maxDigits`: with 4, "0x1234" passes and "12345" fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.empty() || text.size() > static_cast<size_t>(maxDigits))
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Text must be digits only, so a sign, a space or a trailing character fails.
    return ec == std::errc() && end == text.data() + text.size();
}

}   // namespace BrevantCards
