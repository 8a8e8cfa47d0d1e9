// SPDX-License-Identifier: MIT
// A card's recorded changes as files for people and tools: a VCD file for
// waveform viewers (one 1-bit signal per line, times in microseconds from
// the start of the recording) or CSV (one row per line that changed, with its
// UTC time). Both are written as the changes arrive, so that a followed
// recording can be written while it grows.
#pragma once

#include "driver/service/Protocol.h"

#include <memory>
#include <string>
#include <vector>

namespace BrevantService {

struct TRecordingInfo {
    uint32_t Card = 0;
    std::string Name;
    TLogHead Head;
    std::string Version;   // the writing program's, for the VCD header
};

class TChangeWriter {
public:
    virtual ~TChangeWriter() = default;
    // The header and the state at the start.
    virtual std::string Begin(const TRecordingInfo& info) = 0;
    // The changes that follow, in time order.
    virtual std::string Add(const std::vector<TChange>& changes) = 0;
    // The time up to which the last state held, when the recording ends.
    virtual std::string End(uint64_t endUs) = 0;
};

enum class TExportFormat { efVcd, efCsv };

std::unique_ptr<TChangeWriter> MakeChangeWriter(TExportFormat format);

// "in0" ... "in15", "out0" ... "out15" for bits 0-15 and 16-31 of a state word.
std::string LineName(int bit);

// A wall-clock time in microseconds as UTC ISO 8601, to the microsecond.
std::string UtcTime(uint64_t wallUs);

}   // namespace BrevantService
