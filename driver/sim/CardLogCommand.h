// SPDX-License-Identifier: MIT
// brevant-card log: a card's recorded changes from the card service, as VCD
// or CSV on standard output, and with --follow every change as it comes.
#pragma once

#include <string>
#include <vector>

namespace BrevantCards {

constexpr const char* LogUsage =
    "  log N [--since TIME] [--follow] [--format vcd|csv]\n"
    "                             write card N's recorded changes (needs brevantd);\n"
    "                             TIME is a time ago (90s, 5m, 2h) or a clock time (14:05)\n";

// `args` are the arguments after "log"; the exit status.
int RunLogCommand(const std::vector<std::string>& args, const std::string& version);

}   // namespace BrevantCards
