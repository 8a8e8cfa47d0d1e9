// SPDX-License-Identifier: MIT
// What the card service does, apart from its sockets: it answers each
// client's requests, samples the cards in use and records their changes,
// runs the clients' watchdogs, and writes a card's safe outputs when its
// last driver goes. The server feeds it the bytes clients send and the
// passing of time, and sends what it queues; tests and the fuzz target do the
// same without a socket.
#pragma once

#include "driver/service/ClientSession.h"
#include "driver/service/ServedCard.h"
#include "driver/sim/CardBackend.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BrevantService {

class TServiceClock {
public:
    virtual ~TServiceClock() = default;
    virtual uint64_t NowUs() = 0;    // CLOCK_MONOTONIC
    virtual uint64_t WallUs() = 0;   // CLOCK_REALTIME
};

using TServiceLog = std::function<void(const std::string& line)>;

struct TServiceOptions {
    size_t RingCapacity = 65536;   // changes kept per card
    // A client must say hello, and finish each request it begins, within this.
    uint32_t RequestTimeoutMs = 5000;
    // Answers a client may leave unread before it is dropped.
    size_t OutputLongest = 256 * 1024;
};

// The cards served: the set, and each card's policy in card order.
struct TCardSet {
    std::unique_ptr<BrevantCards::TCardBackend> Cards;
    std::vector<TCardPolicy> Policies;
};

class TCardService {
public:
    TCardService(const TServiceOptions& options, TServiceClock& clock, TServiceLog log);
    ~TCardService();
    TCardService(const TCardService&) = delete;
    TCardService& operator=(const TCardService&) = delete;

    // Serves `cards` from now on: writes their safe outputs and starts
    // recording those marked so. A set served before is let go as a restart
    // would: clients must list the cards again.
    void Serve(TCardSet cards, const std::string& origin);
    uint32_t Generation() const { return FGeneration; }
    size_t CardCount() const { return FCards.size(); }

    // A client whose credentials passed; its id.
    uint64_t Connect(const TPeer& peer);
    // A client that is refused: it is told why, then closed.
    uint64_t Refuse(const TPeer& peer, const std::string& why);
    void Receive(uint64_t session, std::string_view bytes);
    // The client is gone, whether it closed or was closed.
    void Disconnect(uint64_t session);

    // The answers queued for a client; Sent() drops what went out.
    std::string_view Pending(uint64_t session) const;
    void Sent(uint64_t session, size_t bytes);
    // Closed by the service (a bad request, a timeout): to be closed once
    // its pending answers are sent, or at once when `now`.
    bool Closing(uint64_t session) const;

    // Samples the cards, fires the watchdogs and ends the clients whose time
    // has come; the next such time, none when nothing waits on time.
    void RunDue();
    std::optional<uint64_t> NextDue() const;

    // The service ends: every card with safe outputs gets them.
    void Stop();

private:
    TSession* Find(uint64_t id);
    const TSession* Find(uint64_t id) const;
    uint64_t AddSession(const TPeer& peer);
    void Close(TSession& session, const std::string& why);
    std::string Who(const TSession& session) const;
    void Answer(TSession& session, const TResponse& response);
    void AnswerResult(TSession& session, TStatus status, uint32_t value = 0);

    // Requests (RequestHandlers.cpp).
    void Handle(TSession& session, const TRequest& request);
    void HandleHello(TSession& session, const TRequest& request);
    void HandleQuery(TSession& session, const TRequest& request);
    void HandleRead(TSession& session, const TRequest& request);
    void HandleWrite(TSession& session, const TRequest& request);
    void HandleWatchdog(TSession& session, const TRequest& request);
    void HandleWait(TSession& session, const TRequest& request);
    void HandleLog(TSession& session, const TRequest& request);
    TStatus CheckCard(const TRequest& request) const;
    TSessionCard& Use(TSession& session, uint32_t card);
    void Drive(TSessionCard& held, uint32_t card);
    void Release(TSession& session, uint32_t card);

    // Cards and their changes.
    void Changed(TServedCard& card, uint32_t before);
    bool Silent(TServedCard& card);
    void Record(TServedCard& card);
    void WriteSafe(TServedCard& card, const std::string& why, bool allOffWithoutSafe);
    void LetGoOfCards();
    void FireWatchdog(TSession& session, uint32_t card, TWatchdog& watchdog);

    // Logs (LogStreams.cpp).
    void Pump(TSession& session);

    TServiceOptions FOptions;
    TServiceClock& FClock;
    TServiceLog FLog;
    TCardSet FSet;
    std::vector<std::unique_ptr<TServedCard>> FCards;
    uint32_t FGeneration = 0;
    std::map<uint64_t, std::unique_ptr<TSession>> FSessions;
    uint64_t FNextSession = 1;
};

}   // namespace BrevantService
