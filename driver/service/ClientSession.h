// SPDX-License-Identifier: MIT
// One client connection as the service sees it: who it is, what it has sent
// and not yet been answered, and what it holds of each card.
#pragma once

#include "driver/service/Protocol.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

namespace BrevantService {

constexpr uint32_t DefaultWatchdogTimeoutMs = 1000;
constexpr uint32_t LongestWatchdogTimeoutMs = 3600 * 1000;

struct TPeer {
    pid_t Pid = 0;
    uid_t Uid = 0;
    gid_t Gid = 0;
};

// A software watchdog of one client on one card.
struct TWatchdog {
    uint32_t TimeoutMs = DefaultWatchdogTimeoutMs;
    bool Running = false;
    bool Fired = false;
    uint64_t DeadlineUs = 0;

    uint32_t Status() const { return (Running ? WatchdogRunning : 0) | (Fired ? WatchdogFired : 0); }
};

// What a client holds of one card.
struct TSessionCard {
    bool Using = false;     // the card is sampled for this client
    bool Driving = false;   // the client wrote its outputs or started its watchdog
    TWatchdog Watchdog;
    bool Armed = false;            // a change-of-state wait was made on this card
    uint16_t PendingChanges = 0;   // inputs changed since the last wait returned
};

// A log being sent: the next change to send and whether to go on once the
// ring's changes have been sent.
struct TLogStream {
    uint32_t Card = 0;
    uint64_t Next = 0;
    bool Follow = false;
};

struct TSession {
    uint64_t Id = 0;
    TPeer Peer;
    uint64_t ConnectedUs = 0;
    bool Greeted = false;                  // the hello was answered
    std::string In;                        // received bytes not yet making a whole request
    uint64_t PartialSinceUs = 0;           // when In began to hold part of a request; 0 when empty
    std::string Out;                       // answers not yet sent
    bool Closing = false;                  // to be closed once Out is sent
    std::optional<uint32_t> WaitingCard;   // a change-of-state wait is pending on it
    std::optional<TLogStream> Log;
    std::map<uint32_t, TSessionCard> Cards;
};

}   // namespace BrevantService
