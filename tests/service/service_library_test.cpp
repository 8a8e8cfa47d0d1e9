// SPDX-License-Identifier: MIT
// The driver library's exports on a machine that runs the card service: the
// library serves the service's cards and opens no device itself; the
// watchdog and change-of-state operations answer through the service; a
// client the service refuses gets no cards and the reason. Each body runs in
// a child process, as the library chooses its cards once per process.
#include "driver/Brevant.h"
#include "tests/driver/driver_fixture.h"
#include "tests/service/daemon_fixture.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <fstream>
#include <thread>

using namespace ServiceTest;
using DriverTest::Format;
using DriverTest::RunInChild;
using DriverTest::TProcessResult;
using ::testing::HasSubstr;

namespace {

class ServiceLibraryTest : public TDaemonTest {
protected:
    void SetUp() override
    {
        TDaemonTest::SetUp();
        // A cards file of the library's own that it must not use, and the
        // simulated cards it must not fall back to.
        std::ofstream(FFolder + "/direct-cards") << "Direct port 3F8\n";
        setenv("BREVANT_CARDS", (FFolder + "/direct-cards").c_str(), 1);
        setenv("BREVANT_SIM", (FFolder + "/sim-cards").c_str(), 1);
        setenv("BREVANT_SOCKET", FSocketPath.c_str(), 1);
        unsetenv("BREVANT_SYSROOT");
    }
    void TearDown() override
    {
        unsetenv("BREVANT_CARDS");
        unsetenv("BREVANT_SIM");
        unsetenv("BREVANT_SOCKET");
        TDaemonTest::TearDown();
    }
};

TEST_F(ServiceLibraryTest, TheLibraryServesTheServicesCards)
{
    DeclareCards("Bench port 300 id 51A0\nPanel port 310 readonly\n");
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    SetPortByte(0x301, 0x5A);
    const TProcessResult child = RunInChild([] {
        char name[256];
        uint32_t size = sizeof name;
        uint32_t id = 0;
        uint32_t base = 0;
        std::string text = Format("%d", GetNumCards());
        if (QueryCardInfo(0, &id, &base, &size, name))
            text += Format("|%s %X %X", name, id, base);
        text += Format("|%X", RelInPortB(0, 1));
        text += Format("|%u", RelOutPortB(0, 4, 0x81));
        text += Format("%u", RelOutPortB(1, 0, 0xFF));
        text += Format("|%u", OutPortL(0, 6, 0xDDCCBBAA));   // 8 and 9 are no registers of the card
        return text;
    });
    EXPECT_EQ(child.Out, "2|Bench 51A0 300|5A|10|1");
    EXPECT_EQ(child.Err, "");
    EXPECT_EQ(PortByte(0x304), 0x81);
    EXPECT_EQ(PortByte(0x310), 0x00) << "a read-only card was written";
    EXPECT_EQ(PortByte(0x306), 0xAA);
    EXPECT_EQ(PortByte(0x308), 0x00);
    EXPECT_FALSE(std::filesystem::exists(FFolder + "/sim-cards"));
}

TEST_F(ServiceLibraryTest, WatchdogAndChangeOfStateAnswerThroughTheService)
{
    DeclareCards("Bench port 300 safe 0001\n");
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    const std::string port = FRoot + "/dev/port";
    const TProcessResult child = RunInChild([port] {
        std::string text;
        uint32_t status = 9;
        GetNumCards();
        RelOutPortB(0, 0, 0xF0);
        // One call a statement: the order of a call's arguments is not fixed.
        text += Format("%u", WDGInit(0));
        text += Format("%u", WDGSetTimeout(0, 100));
        text += Format("%u", WDGStart(0));
        uint32_t read = WDGReadStatus(0, &status);
        text += Format("|%u %u", read, status);
        text += Format("|%u", WDGPet(0));
        usleep(300000);
        read = WDGReadStatus(0, &status);
        text += Format("|%u %u|%02X", read, status, RelInPortB(0, 0));
        text += Format("|%u", WDGSetTimeout(0, 0));
        WDGStop(0);

        // A change of input 9 while a wait is in progress, from another
        // thread, as the wiring would make it.
        uint32_t changed = 0;
        std::thread wiring([port] {
            usleep(100000);
            std::fstream file(port, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(0x305);
            file.put(0x02);
        });
        read = COSWaitForIRQ(0, &changed);
        text += Format("|%u %X", read, changed);
        wiring.join();
        std::thread aborter([] {
            usleep(100000);
            AbortRequest(0);
        });
        read = COSWaitForIRQ(0, &changed);
        text += Format("|%u %X", read, changed);
        aborter.join();
        text += Format("|%u", CloseCard(0));
        text += Format("%u", WDGReadTemp(0, &status));
        return text;
    });
    EXPECT_EQ(child.Out, "111|1 1|1|1 2|01|0|1 200|0 0|10");
    EXPECT_EQ(child.Err, "");
}

TEST_F(ServiceLibraryTest, AClientTheServiceRefusesGetsNoCardsAndTheReason)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to be another user";
    DeclareCards("Bench port 300\n");
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    ASSERT_EQ(chmod(FSocketPath.c_str(), 0666), 0);
    ASSERT_EQ(chmod(FFolder.c_str(), 0755), 0);
    const TProcessResult child = RunInChild([] {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            return std::string("could not drop");
        char problem[512];
        const int32_t count = GetNumCards();
        BrevantLastProblem(problem, sizeof problem);
        return Format("%d|", count) + problem;
    });
    EXPECT_THAT(child.Out, HasSubstr("0|the card service at '" + FSocketPath + "' refused: uid 65534 is neither root"));
    EXPECT_THAT(child.Err, HasSubstr("carrying on with no cards"));
}

// A service that is restarted with other cards: numbers listed before answer
// as cards that do not until the cards are listed again.
TEST_F(ServiceLibraryTest, NumbersListedBeforeTheServiceServedOtherCardsAnswerNoMore)
{
    DeclareCards("Bench port 300\n");
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    const pid_t daemon = FDaemon;
    const std::string cards = FCardsPath;
    const TProcessResult child = RunInChild([daemon, cards] {
        std::string text = Format("%d", GetNumCards());
        std::ofstream(cards) << "Other port 308\nBench port 300\n";
        kill(daemon, SIGHUP);
        usleep(300000);
        text += Format("|%u", RelOutPortB(0, 0, 0xFF));
        text += Format("|%d", GetNumCards());
        text += Format("|%u", RelOutPortB(1, 0, 0x0F));
        return text;
    });
    EXPECT_EQ(child.Out, "1|0|2|1");
    EXPECT_EQ(PortByte(0x300), 0x0F);
    EXPECT_EQ(PortByte(0x308), 0x00);
}

}   // namespace
