// SPDX-License-Identifier: MIT
// Card names and other texts on their way to a terminal. Names are UTF-8;
// control characters (C0, DEL, and C1 as UTF-8 encodes them) would move the
// cursor, colour the screen or break a listing's one line per card, and bytes
// that are not UTF-8 would garble it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace BrevantSim {

// What keeps `name` from being a card name ("holds a control character",
// "is not UTF-8"), or nullopt when it is one.
std::optional<std::string> SimNameProblem(std::string_view name);

// `text` with every byte of a control character and every byte that is not
// part of a UTF-8 character written as \xNN, and each backslash doubled, so
// that what is printed tells the bytes apart.
std::string SimPrintable(std::string_view text);

// SimPrintable(text) in single quotes.
std::string SimQuoted(std::string_view text);

}   // namespace BrevantSim
