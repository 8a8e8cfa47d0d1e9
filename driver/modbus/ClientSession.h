// SPDX-License-Identifier: MIT
// One connected client, served on a thread of its own: frames are read with
// libmodbus, answered by a request handler and sent back, until the client
// goes, breaks the framing or is closed by the server.
#pragma once

#include "driver/modbus/OutputWatchdog.h"
#include "driver/modbus/RequestHandler.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace BrevantModbus {

using TLog = std::function<void(const std::string&)>;

struct TClientRecord {
    using TClock = std::chrono::steady_clock;

    uint64_t Id = 0;
    // Owned by the server, which shuts it down to end the session and closes
    // it once the thread has ended.
    int Socket = -1;
    std::string Peer;
    std::atomic<TClock::rep> LastHeard{0};   // when the latest whole frame came, as ticks
    // Set by the server before it shuts the socket down.
    std::atomic<const char*> CloseReason{nullptr};
    std::atomic<bool> Ended{false};
    std::thread Thread;
};

struct TSessionContext {
    TCardSource& Cards;
    const TRequestOptions& Options;
    TOutputWatchdog* Watchdog;   // null without safe outputs
    const TLog& Log;
};

// Serves the client until the session ends, then logs one line for it and
// marks the record ended.
void ServeClient(TClientRecord& client, const TSessionContext& context);

}   // namespace BrevantModbus
