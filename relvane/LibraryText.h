// SPDX-License-Identifier: MIT
// What the driver library says, as the panel shows it. The library's texts
// (card names, its reason for having no cards) are UTF-8; the panel's texts
// are in its code page, and go through the same converter as the rest.
#pragma once

#include "relvane/CardDriver.h"

#include <string>

namespace MainUnit {

// `utf8` in the panel's code page; characters the code page has not are left out.
std::string LibraryText(const std::string& utf8);

// When the library knows why it lists no card, shows the reason in a message
// box with `caption`.
void ShowWhyNoCard(const TCardDriver& driver, const std::string& caption);

}   // namespace MainUnit
