// SPDX-License-Identifier: MIT
// The start of a span of a recording as people write it: a time ago
// ("90s", "5m", "2h", "500ms", "1d") or a local clock time ("14:05",
// "14:05:30.25", "2026-12-17 14:05:30", "2026-12-17T14:05").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BrevantService {

// The wall-clock time in microseconds that `text` names, given the time now;
// nullopt, with why, when it names none or one to come. A clock time without
// a date is the last such time of day.
std::optional<uint64_t> ParseSince(std::string_view text, uint64_t nowWallUs, std::string& why);

}   // namespace BrevantService
