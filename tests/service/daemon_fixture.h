// SPDX-License-Identifier: MIT
// brevantd run as a program for a test: in a temporary folder of the test's
// own, with its socket there, a cards file, and a stand-in system root whose
// dev/port is a plain file of the ISA I/O space; clients talk to it through
// the protocol client, the driver library or brevant-card.
#pragma once

#include "driver/service/ServiceClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ServiceTest {

using namespace BrevantService;

// Waits up to `seconds` for `done`, looking every 5 ms; only a broken
// program reaches the limit.
bool WaitFor(const std::function<bool()>& done, double seconds = 10);

uint64_t MonotonicUs();

// A card's log as the service sends it: its head and its changes.
struct TLog {
    TLogHead Head;
    std::vector<TChange> Changes;
    uint64_t EndUs = 0;
};

class TDaemonTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void DeclareCards(const std::string& text);
    // Starts brevantd with the test's socket, cards file and group, and
    // `options`; true once it accepts clients.
    bool StartDaemon(const std::vector<std::string>& options = {});
    // Starts it and waits for it to end by itself; its exit status.
    int RunDaemon(const std::vector<std::string>& options = {});
    // SIGTERM, and its exit status.
    int StopDaemon();
    std::string DaemonLog() const;
    bool DaemonLogHas(const std::string& text, double seconds = 10) const;

    std::unique_ptr<TServiceClient> Connect();
    static TResponse Call(TServiceClient& client, const TRequest& request);
    static uint32_t Read(TServiceClient& client, uint32_t card, uint8_t offset);
    static TStatus Write(TServiceClient& client, uint32_t card, uint8_t offset, uint8_t value);
    static TResponse Watchdog(TServiceClient& client, uint32_t card, TWatchdogAction action, uint32_t argument = 0);
    TLog FetchLog(uint32_t card, uint64_t sinceUs = 0);

    uint8_t PortByte(uint32_t address) const;
    void SetPortByte(uint32_t address, uint8_t value) const;

    pid_t Spawn(const std::vector<std::string>& options);

    // The group the daemon serves: one of the test's own when it is not
    // root, which may give its socket only to a group it is in.
    gid_t FGroup = 0;
    std::string FFolder;
    std::string FRoot;
    std::string FCardsPath;
    std::string FSocketPath;
    pid_t FDaemon = -1;
};

}   // namespace ServiceTest
