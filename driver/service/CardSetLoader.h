// SPDX-License-Identifier: MIT
// The cards the service serves: those the cards file declares, opened
// through the kernel (under $BREVANT_SYSROOT in tests), with what each line
// says about serving the card.
#pragma once

#include "driver/service/CardService.h"

#include <string>
#include <vector>

namespace BrevantService {

// The cards of the file at `path`. A file that does not exist or cannot be
// read gives no cards; `problems` says why, and names each line that cannot
// be read and each card that cannot be opened.
TCardSet LoadCardSet(const std::string& path, std::vector<std::string>& problems);

}   // namespace BrevantService
