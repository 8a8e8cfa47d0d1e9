// SPDX-License-Identifier: MIT
// The machine's clocks, in microseconds.
#pragma once

#include "driver/service/CardService.h"

#include <ctime>

namespace BrevantService {

inline uint64_t ClockUs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    // Converts to microseconds and truncates the nanoseconds: tv_sec 2 and tv_nsec 500,000,999
    // give 2,500,000.
    return static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

class TSystemClock : public TServiceClock {
public:
    // The monotonic clock is unaffected by changes to the wall clock, while WallUs follows the
    // real-time clock.
    uint64_t NowUs() override { return ClockUs(CLOCK_MONOTONIC); }
    uint64_t WallUs() override { return ClockUs(CLOCK_REALTIME); }
};

}   // namespace BrevantService
