// SPDX-License-Identifier: MIT
#include "driver/sim/CardToolText.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace BrevantCards {

bool ParseCardNumber(std::string_view text, uint32_t& card)
{
    // Only digits are accepted. "12x" fails the end check below, and a value above UINT32_MAX
    // makes from_chars report an error.
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), card, 10);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Hex(uint32_t value, int digits)
{
    char text[16];
    // `digits` sets the minimum width only, so Hex(0x12345, 4) gives "12345". Sixteen bytes hold
    // any uint32_t.
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string TimeStamp()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%H:%M:%S", &local);
    // The milliseconds are appended right after the characters strftime wrote, e.g. "14:05:09"
    // becomes "14:05:09.042".
    std::snprintf(text + length, sizeof text - length, ".%03ld", now.tv_nsec / 1000000);
    return text;
}

void WatchCard(const std::function<uint32_t()>& readOutputsAndInputs, useconds_t periodUs)
{
    uint32_t last = UINT32_MAX;   // no state yet: the first pass prints
    for (;;) {
        const uint32_t state = readOutputsAndInputs();
        if (state != last) {
            // The high half holds the outputs and the low half the inputs: 0x00030001 prints
            // out=0003 in=0001.
            std::printf("%s out=%s in=%s\n", TimeStamp().c_str(), Hex(state >> 16, 4).c_str(),
                        Hex(state & 0xFFFF, 4).c_str());
            std::fflush(stdout);
            last = state;
        }
        usleep(periodUs);
    }
}

}   // namespace BrevantCards
