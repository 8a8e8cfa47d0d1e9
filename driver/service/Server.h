// SPDX-License-Identifier: MIT
// The service's event loop: one thread that accepts clients on the
// listening socket, checks their credentials, moves their bytes to and from
// the service, and wakes for nothing but the service's own next due time and
// signals (SIGTERM and SIGINT end it, SIGHUP reads the cards file again).
#pragma once

#include "driver/service/CardService.h"

#include <functional>
#include <map>
#include <string>
#include <sys/types.h>

namespace BrevantService {

struct TServerOptions {
    gid_t Group = 0;   // besides root, its members are served
    std::string GroupName;
    size_t MaxClients = 64;
    size_t MaxClientsPerUser = 16;
};

class TServer {
public:
    TServer(TCardService& service, TServiceClock& clock, const TServerOptions& options, TServiceLog log,
            std::function<void()> reload);
    ~TServer();
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    // Serves clients on the listening socket `listener` until SIGTERM or
    // SIGINT; false, with why, when the loop cannot run.
    bool Run(int listener, std::string& why);

private:
    struct TConnection {
        int Fd = -1;
        uid_t Uid = 0;
    };

    void Accept(int listener);
    void TurnAway(int fd, const TPeer& peer, const std::string& why);
    void Read(uint64_t session, TConnection& connection);
    void Flush(uint64_t session, TConnection& connection);
    void Drop(uint64_t session);
    size_t ConnectionsOf(uid_t uid) const;

    TCardService& FService;
    TServiceClock& FClock;
    TServerOptions FOptions;
    TServiceLog FLog;
    std::function<void()> FReload;
    std::map<uint64_t, TConnection> FConnections;
    uint64_t FLastTurnAwayLogUs = 0;
    uint64_t FTurnedAwayQuietly = 0;
};

}   // namespace BrevantService
