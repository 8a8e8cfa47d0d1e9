// SPDX-License-Identifier: MIT
// Which cards the library serves: those of the cards file when there is one
// ($BREVANT_CARDS, else /etc/brevant/cards), the simulated cards otherwise.
#pragma once

#include "driver/sim/CardBackend.h"
#include "driver/sim/CardsFile.h"

#include <memory>
#include <string>
#include <vector>

namespace BrevantCards {

constexpr const char* DefaultCardsPath = "/etc/brevant/cards";

// The declared cards, or null when no cards file exists. A cards file that
// anyone but root and the user could change (or its folder), or that is not
// a regular file, is refused: no cards, not the simulated ones. Lines that
// cannot be read and cards that cannot be opened are reported on stderr, one
// line each, and kept as the backend's problems. $BREVANT_SYSROOT, a test's
// stand-in for / under /dev and /sys, and $BREVANT_CARDS are ignored by a
// privileged process.
std::unique_ptr<TCardBackend> OpenDeclaredCards();

struct TDeclaredCards {
    bool Missing = false;                  // no cards file at the path
    std::unique_ptr<TCardBackend> Cards;   // null when missing
    std::vector<TCardDeclaration> Lines;   // one per card, as the file declares it
    std::vector<std::string> Problems;     // one a line, as kept by the backend
};

// The cards of the cards file at `path`, opened under `sysRoot`, with the
// same checks and problems as OpenDeclaredCards, which it reports nowhere:
// for the card service, which reads its own cards file.
TDeclaredCards ReadDeclaredCards(const std::string& path, const std::string& sysRoot);

}   // namespace BrevantCards
