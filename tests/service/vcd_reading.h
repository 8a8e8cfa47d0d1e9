// SPDX-License-Identifier: MIT
// Value change dump files read back as the levels of named 1-bit signals, so
// that what another program made of a recording can be compared with it.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace ServiceTest {

struct TLevelChange {
    uint64_t Time;
    std::string Signal;
    char Level;
    bool operator==(const TLevelChange&) const = default;
    bool operator<(const TLevelChange& other) const
    {
        return Time != other.Time ? Time < other.Time : Signal < other.Signal;
    }
};

inline void PrintTo(const TLevelChange& change, std::ostream* out)
{
    *out << change.Time << ":" << change.Signal << "=" << change.Level;
}

struct TVcd {
    std::string Timescale;
    std::vector<std::string> Signals;   // in declaration order
    // Every level a signal takes, the first ones at time 0, sorted by time
    // and signal; a level equal to the one before is left out.
    std::vector<TLevelChange> Changes;
    std::vector<uint64_t> Times;   // the time markers, in file order
    std::string Error;             // empty when the file could be read
};

TVcd ReadVcd(const std::string& text);

}   // namespace ServiceTest
