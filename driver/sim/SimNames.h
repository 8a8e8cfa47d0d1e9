// Card names and other texts on their way to a terminal: control characters
// (C0, DEL, and C1 as UTF-8 encodes them) would move the cursor, colour the
// screen or break a listing's one line per card.
#pragma once

#include <string>
#include <string_view>

namespace BrevantSim {

bool SimHasControlCharacter(std::string_view text);

// `text` with every byte of a control character written as \xNN and each
// backslash doubled, so that what is printed tells the bytes apart.
std::string SimPrintable(std::string_view text);

}   // namespace BrevantSim
