// SPDX-License-Identifier: MIT
// The safe-outputs watchdog on a clock of the test's own.
#include "driver/modbus/OutputWatchdog.h"

#include <gtest/gtest.h>

using namespace BrevantModbus;
using namespace std::chrono_literals;
using TCards = std::vector<uint32_t>;

namespace {

const TOutputWatchdog::TClock::time_point Start{};

TEST(OutputWatchdogTest, ACardFallsWhenItsLastWriterGoes)
{
    TOutputWatchdog watchdog(std::nullopt);
    watchdog.Heard(1, Start);   // a reading client holds nothing
    EXPECT_EQ(watchdog.Due(Start), TCards{});
    watchdog.Wrote(2, 0, Start);
    watchdog.Wrote(3, 0, Start);
    watchdog.Wrote(3, 5, Start);
    // Without a silence timeout, silence alone holds on.
    EXPECT_EQ(watchdog.Due(Start + 1h), TCards{});
    watchdog.Gone(3);
    EXPECT_EQ(watchdog.Due(Start + 1h), TCards{5});
    watchdog.Gone(1);
    EXPECT_EQ(watchdog.Due(Start + 1h), TCards{});
    watchdog.Gone(2);
    EXPECT_EQ(watchdog.Due(Start + 1h), TCards{0});
    EXPECT_EQ(watchdog.Due(Start + 2h), TCards{});
}

TEST(OutputWatchdogTest, AWriterThatGoesBeforeTheNextCheckStillLeavesTheCardToFall)
{
    TOutputWatchdog watchdog(200ms);
    watchdog.Wrote(1, 2, Start);
    watchdog.Gone(1);
    EXPECT_EQ(watchdog.Due(Start + 1ms), TCards{2});
}

TEST(OutputWatchdogTest, SilentWritersLetTheCardFallOnceUntilOneWritesAgain)
{
    TOutputWatchdog watchdog(200ms);
    watchdog.Wrote(1, 0, Start);
    watchdog.Wrote(2, 0, Start);
    // Any request of a writer keeps its cards held.
    watchdog.Heard(1, Start + 150ms);
    EXPECT_EQ(watchdog.Due(Start + 200ms), TCards{});
    EXPECT_EQ(watchdog.Due(Start + 350ms), TCards{});
    EXPECT_EQ(watchdog.Due(Start + 351ms), TCards{0});
    EXPECT_EQ(watchdog.Due(Start + 400ms), TCards{});
    // Speaking again without writing does not hold the card again.
    watchdog.Heard(1, Start + 500ms);
    EXPECT_EQ(watchdog.Due(Start + 501ms), TCards{});
    watchdog.Gone(1);
    EXPECT_EQ(watchdog.Due(Start + 502ms), TCards{});
    // A new write does.
    watchdog.Wrote(2, 0, Start + 600ms);
    EXPECT_EQ(watchdog.Due(Start + 700ms), TCards{});
    EXPECT_EQ(watchdog.Due(Start + 801ms), TCards{0});
}

}   // namespace
