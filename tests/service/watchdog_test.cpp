// SPDX-License-Identifier: MIT
// The clients' software watchdogs, on the service's clock: they fire exactly
// when not petted in time, write the card's safe outputs (all off without),
// and end with their client.
#include "tests/service/service_fixture.h"

#include <gmock/gmock.h>

using namespace ServiceTest;

namespace {

class WatchdogTest : public TServiceCoreTest {
protected:
    void SetUp() override
    {
        TCardPolicy safe;
        safe.SafeOutputs = 0x00F0;
        Start({TMemoryCards::TCard{"Safe", 0, true, {}}, TMemoryCards::TCard{"Plain", 0, true, {}}}, {safe, {}});
        FClient = Client();
    }

    uint64_t FClient = 0;
};

TEST_F(WatchdogTest, FiresWhenNotPettedWithinItsTimeoutAndWritesTheSafeOutputs)
{
    for (uint32_t card : {0u, 1u}) {
        EXPECT_EQ(Write(FClient, card, 0, 0xFF), TStatus::stOk);
        EXPECT_EQ(Watchdog(FClient, card, TWatchdogAction::waSetTimeout, 250).Status, TStatus::stOk);
        EXPECT_EQ(Watchdog(FClient, card, TWatchdogAction::waStart).Value, WatchdogRunning);
    }
    Advance(200000);
    EXPECT_EQ(Watchdog(FClient, 0, TWatchdogAction::waPet).Status, TStatus::stOk);
    Advance(249999);
    EXPECT_EQ(FCards->Outputs(0), 0x00FF) << "petted 249.999 ms ago: not yet";
    EXPECT_EQ(FCards->Outputs(1), 0x0000) << "card 1 was not petted: 250 ms after its start it fired";
    EXPECT_EQ(Watchdog(FClient, 1, TWatchdogAction::waStatus).Value, WatchdogFired);
    Advance(1);
    EXPECT_EQ(FCards->Outputs(0), 0x00F0);
    EXPECT_EQ(Watchdog(FClient, 0, TWatchdogAction::waStatus).Value, WatchdogFired);
    EXPECT_TRUE(
        LogHas("card 0: the watchdog of client pid 0 (uid 0) was not petted within 250 ms; outputs set to safe 00F0"));
    EXPECT_TRUE(LogHas(
        "card 1: the watchdog of client pid 0 (uid 0) was not petted within 250 ms; outputs set to all off 0000"));

    // A fired watchdog does not fire again, and a pet does not start it.
    EXPECT_EQ(Watchdog(FClient, 0, TWatchdogAction::waPet).Status, TStatus::stNotRunning);
    Write(FClient, 0, 0, 0x12);
    Advance(1000000);
    EXPECT_EQ(FCards->Outputs(0), 0x0012);
    // Starting it again clears the fired bit.
    EXPECT_EQ(Watchdog(FClient, 0, TWatchdogAction::waStart).Value, WatchdogRunning);
}

TEST_F(WatchdogTest, OnlyPetsKeepItFromFiring)
{
    Watchdog(FClient, 1, TWatchdogAction::waSetTimeout, 100);
    Watchdog(FClient, 1, TWatchdogAction::waStart);
    Write(FClient, 1, 0, 0x01);
    for (int i = 0; i < 20; ++i) {
        Advance(90000);
        Read(FClient, 1, 1);   // other requests do not count
        EXPECT_EQ(Watchdog(FClient, 1, TWatchdogAction::waPet).Value, WatchdogRunning);
    }
    EXPECT_EQ(FCards->Outputs(1), 0x0001);
    Advance(50000);
    Read(FClient, 1, 1);
    Advance(50000);
    EXPECT_EQ(FCards->Outputs(1), 0x0000);
}

TEST_F(WatchdogTest, StopInitAndTimeoutsOutOfRange)
{
    EXPECT_EQ(Watchdog(FClient, 1, TWatchdogAction::waSetTimeout, 0).Status, TStatus::stBadValue);
    EXPECT_EQ(Watchdog(FClient, 1, TWatchdogAction::waSetTimeout, 3600001).Status, TStatus::stBadValue);
    Write(FClient, 1, 0, 0x01);
    // Without a timeout of its own a watchdog waits one second.
    Watchdog(FClient, 1, TWatchdogAction::waStart);
    Advance(999999);
    EXPECT_EQ(FCards->Outputs(1), 0x0001);
    EXPECT_EQ(Watchdog(FClient, 1, TWatchdogAction::waStop).Value, 0u);
    Advance(10000000);
    EXPECT_EQ(FCards->Outputs(1), 0x0001);

    Watchdog(FClient, 1, TWatchdogAction::waSetTimeout, 10);
    Watchdog(FClient, 1, TWatchdogAction::waStart);
    EXPECT_EQ(Watchdog(FClient, 1, TWatchdogAction::waInit).Value, 0u);
    Advance(10000000);
    EXPECT_EQ(FCards->Outputs(1), 0x0001);
}

// A client's watchdog goes with the client; the safe outputs then follow
// the rule for a driver that goes.
TEST_F(WatchdogTest, EndsWithItsClient)
{
    const uint64_t other = Client();
    Watchdog(other, 1, TWatchdogAction::waSetTimeout, 100);
    Watchdog(other, 1, TWatchdogAction::waStart);
    Write(FClient, 1, 0, 0x07);
    FService->Disconnect(other);
    EXPECT_EQ(FService->NextDue().has_value(), true) << "card 1 is in use and sampled";
    Advance(1000000);
    EXPECT_EQ(FCards->Outputs(1), 0x0007);
    EXPECT_FALSE(LogHas("watchdog"));
}

}   // namespace
