// SPDX-License-Identifier: MIT
// The start of a span as people write it for brevant-card log --since.
#include "driver/service/SinceTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace BrevantService;

namespace {

class SinceTimeTest : public ::testing::Test {
protected:
    // Saves any TZ the process had, or notes its absence so TearDown can unset rather than set an
    // empty zone, then switches to UTC; tzset makes the C library reread TZ, so clock times in the
    // cases are read as UTC.
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        FZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Restores the zone SetUp found, and rereads it so later tests see the zone they started with.
    void TearDown() override
    {
        if (FZone)
            setenv("TZ", FZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    std::optional<std::string> FZone;
};

// Now: 17 December 2026, 10:00:00.5 UTC.
constexpr uint64_t Now = 1797501600500000;
constexpr uint64_t Second = 1000000;

TEST_F(SinceTimeTest, TimesAgoAndClockTimes)
{
    struct TCase {
        const char* Text;
        uint64_t Expected;
    };
    // Now is 10:00:00.5, so "09:15" lies 45 minutes and the half second before it, and
    // "09:59:59.25" 1.25 s before; "10:00:01" is still to come today, so it means yesterday: 86399
    // s and the half second back.
    const TCase cases[] = {
        {"90s", Now - 90 * Second},
        {"500ms", Now - 500000},
        {"250us", Now - 250},
        {"5m", Now - 300 * Second},
        {"2h", Now - 7200 * Second},
        {"1d", Now - 86400 * Second},
        {"09:15", Now - 500000 - 45 * 60 * Second},
        {"09:59:59.25", Now - 1250000},
        {"10:00:01", Now - 500000 - 86399 * Second},   // still to come today: yesterday's
        {"2026-12-16 23:00", Now - 500000 - 11 * 3600 * Second},
        {"2026-12-17T10:00:00.000001", Now - 499999},
    };
    for (const TCase& each : cases) {
        std::string why;
        EXPECT_EQ(ParseSince(each.Text, Now, why), std::optional<uint64_t>(each.Expected)) << each.Text << ": " << why;
    }
}

TEST_F(SinceTimeTest, WhatNamesNoTimeBefore)
{
    // Rejected: a number without a unit, a space inside, an unknown or leading unit, hour 25,
    // minute 60, month 13, a time after Now, seven fraction digits, a sign and a count too large
    // to hold; each must leave a reason in `why`.
    for (const char* text : {"", "5", "5 m", "m5", "5x", "25:00", "12:60", "2026-13-01 10:00", "2026-12-18 10:00",
                             "10:00:00.1234567", "-5m", "99999999999999999999s"}) {
        std::string why;
        EXPECT_EQ(ParseSince(text, Now, why), std::nullopt) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

}   // namespace
