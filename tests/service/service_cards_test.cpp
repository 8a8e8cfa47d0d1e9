// SPDX-License-Identifier: MIT
// The driver library's view of the service's cards: the cards, their
// registers, waits and aborts across threads, and a process that forks.
#include "driver/sim/ServiceCards.h"
#include "tests/service/daemon_fixture.h"

#include <gmock/gmock.h>

#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

using namespace ServiceTest;
using BrevantCards::TServiceCards;
using ::testing::HasSubstr;

namespace {

// Every test declares two cards, one on a port and one on pci, before any daemon runs. Tests that
// need the service start it themselves.
class ServiceCardsTest : public TDaemonTest {
protected:
    void SetUp() override
    {
        TDaemonTest::SetUp();
        DeclareCards("Bench port 300 id 51A0\nSilent pci 0000:03:00.0 bar 2\n");
    }

    // Connects the library to the daemon's socket. A null result fails the test with the problem
    // text, and callers go on to use the pointer.
    std::unique_ptr<TServiceCards> Open()
    {
        std::string problem;
        std::unique_ptr<TServiceCards> cards = TServiceCards::Open(FSocketPath, problem);
        EXPECT_NE(cards, nullptr) << problem;
        return cards;
    }
};

TEST_F(ServiceCardsTest, NoServiceThereOrNoneListeningLeavesTheCardsToTheLibrary)
{
    std::string problem;
    // With no socket file present, Open returns null and leaves problem empty, so a missing
    // service is not reported as a problem.
    EXPECT_EQ(TServiceCards::Open(FSocketPath, problem), nullptr);
    EXPECT_EQ(problem, "");
    // A socket that is bound and then closed leaves its file with nobody listening. Connecting to
    // it fails, and Open reports the system's "Connection refused" text.
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying at most sizeof - 1 bytes keeps the terminating zero, which the value-initialized
    // sockaddr_un already holds.
    FSocketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(stale);
    EXPECT_EQ(TServiceCards::Open(FSocketPath, problem), nullptr);
    EXPECT_THAT(problem, HasSubstr("Connection refused"));
}

TEST_F(ServiceCardsTest, ServesTheServicesCardsAndRegisters)
{
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    std::unique_ptr<TServiceCards> cards = Open();
    EXPECT_EQ(cards->List(), 2);
    char name[256];
    uint32_t size = sizeof name;
    uint32_t id = 0;
    ASSERT_TRUE(cards->Query(0, &id, name, &size));
    // The returned size counts the terminating zero, so the name is size - 1 characters long.
    EXPECT_EQ(std::string(name, size - 1), "Bench");
    EXPECT_EQ(id, 0x51A0u);
    EXPECT_EQ(cards->Base(0), 0x300u);
    // Card 1 is declared but does not answer, and card 2 lies past the two declared cards.
    EXPECT_FALSE(cards->Answers(1));
    EXPECT_FALSE(cards->Answers(2));

    SetPortByte(0x305, 0xC3);
    EXPECT_EQ(cards->ReadRegister(0, 5), 0xC3);
    EXPECT_EQ(cards->ReadRegister(0, 9), 0) << "no register there, and nothing asked";
    EXPECT_TRUE(cards->WriteRegister(0, 4, 0x81));
    EXPECT_TRUE(cards->WriteRegister(0, 8, 0x81));
    EXPECT_EQ(PortByte(0x304), 0x81);
    // The call accepts offset 8, yet port 0x308 is left untouched.
    EXPECT_EQ(PortByte(0x308), 0x00);
    EXPECT_FALSE(cards->WriteRegister(1, 0, 0xFF));

    uint32_t status = 0;
    // The timeout is set before the watchdog starts, and the status returned afterwards carries
    // WatchdogRunning.
    EXPECT_TRUE(cards->Watchdog(0, TWatchdogAction::waSetTimeout, 60000, &status));
    EXPECT_TRUE(cards->Watchdog(0, TWatchdogAction::waStart, 0, &status));
    EXPECT_EQ(status, WatchdogRunning);
    EXPECT_FALSE(cards->Watchdog(1, TWatchdogAction::waStart, 0, &status));
    EXPECT_TRUE(cards->Close(0));
}

// A wait blocks its own thread only; an abort from another thread ends it,
// and one that comes first ends the next wait at once.
TEST_F(ServiceCardsTest, WaitsReturnTheChangedInputsAndAbortsEndThem)
{
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    std::unique_ptr<TServiceCards> cards = Open();
    // Each call runs WaitForChange on a thread of its own, so this thread can change inputs and
    // abort while the wait blocks.
    auto wait = [&] {
        return std::async(std::launch::async, [&] {
            uint32_t changed = 0;
            const bool ok = cards->WaitForChange(0, &changed);
            return std::pair{ok, changed};
        });
    };
    // A wait that does not end is ended by stopping the service.
    auto result = [&](std::future<std::pair<bool, uint32_t>>& waiting) {
        // Ten seconds bounds a hung wait. Stopping the daemon then ends it, so get() returns
        // instead of hanging the whole test.
        if (waiting.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the wait did not end";
            StopDaemon();
        }
        return waiting.get();
    };
    std::future<std::pair<bool, uint32_t>> first = wait();
    // The wait is armed once the card is sampled for it; inputs changed
    // after that come back.
    EXPECT_TRUE(WaitFor([&] {
        SetPortByte(0x305, PortByte(0x305) ^ 0x80);
        return first.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready;
    }));
    EXPECT_EQ(result(first), std::pair(true, 0x8000u));
    EXPECT_EQ(cards->ReadRegister(0, 1), 0) << "other calls go on beside a wait";

    std::future<std::pair<bool, uint32_t>> second = wait();
    // Still pending after 100 ms shows that the wait blocks rather than returning at once.
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    EXPECT_TRUE(cards->Abort(0));
    EXPECT_EQ(result(second), std::pair(false, 0u));

    // An abort made while no wait is running is kept, and it ends the next wait at once with false
    // and no changes.
    EXPECT_TRUE(cards->Abort(0));
    std::future<std::pair<bool, uint32_t>> third = wait();
    EXPECT_EQ(result(third), std::pair(false, 0u));
    // Aborting card 1, which does not answer, fails.
    EXPECT_FALSE(cards->Abort(1));
}

TEST_F(ServiceCardsTest, AForkedChildUsesAConnectionOfItsOwn)
{
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    std::unique_ptr<TServiceCards> cards = Open();
    EXPECT_EQ(cards->List(), 2);
    const pid_t child = fork();
    if (child == 0) {
        // The child calls through the object it inherited over fork. Its write must reach the
        // port, and the parent's own calls must still work afterwards.
        const bool fine = cards->WriteRegister(0, 0, 0x42) && cards->List() == 2;
        // _exit ends the child without running the test framework's teardown or exit handlers a
        // second time.
        _exit(fine ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(PortByte(0x300), 0x42);
    EXPECT_EQ(cards->ReadRegister(0, 0), 0x42);
}

}   // namespace
