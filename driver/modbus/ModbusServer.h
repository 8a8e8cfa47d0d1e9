// SPDX-License-Identifier: MIT
// The listening side of brevant-modbus: admits peers by the allow list and
// the client cap, serves each client on a thread of its own, closes idle
// clients, and sets the safe outputs when the watchdog says so. Every
// connection and every refusal gets one log line.
#pragma once

#include "driver/modbus/ClientSession.h"
#include "driver/modbus/ServerOptions.h"

#include <list>
#include <memory>
#include <optional>
#include <string>

namespace BrevantModbus {

class TModbusServer {
public:
    TModbusServer(const TServerOptions& options, TCardSource& cards, TLog log);
    ~TModbusServer();
    TModbusServer(const TModbusServer&) = delete;
    TModbusServer& operator=(const TModbusServer&) = delete;

    // Binds and listens; false with the reason in `error`.
    bool Listen(std::string& error);
    // The address listened on, with the port the system chose for port 0.
    std::string Address() const;
    // Serves until Stop, then ends every client and returns.
    void Run();
    // From any thread or a signal handler.
    void Stop();

private:
    using TClock = std::chrono::steady_clock;

    // False when accepting failed for want of resources.
    bool AcceptPending();
    void Admit(int socket, const sockaddr* peer);
    void Reap();
    void CloseIdle(TClock::time_point now);
    void SetSafeOutputs(TClock::time_point now);
    void EndClients();
    int TickMs() const;

    TServerOptions FOptions;
    TCardSource& FCards;
    TLog FLog;
    int FListener = -1;
    int FWake[2] = {-1, -1};
    TSocketAddress FBound;
    std::list<std::unique_ptr<TClientRecord>> FClients;
    uint64_t FNextClientId = 1;
    std::unique_ptr<TOutputWatchdog> FWatchdog;
};

}   // namespace BrevantModbus
