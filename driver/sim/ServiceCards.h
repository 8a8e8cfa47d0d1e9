// SPDX-License-Identifier: MIT
// The cards of the card service brevantd, as the driver library serves them
// when the service runs: every register access is a request over its socket,
// and the library opens no device itself. The set of cards is the one the
// service serves now: each time the service reads its cards file again it
// serves a set of another identity (its generation), which every request
// carries, so that the service itself refuses a number from a set replaced.
// Besides the registers the service has what no other set of cards has:
// watchdogs, change-of-state waits and their abort. Calls may come from
// several threads; a wait blocks only its own thread, on a connection of its
// own per card.
#pragma once

#include "driver/service/ServiceClient.h"
#include "driver/sim/CardBackend.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>

namespace BrevantCards {

class TServiceCards : public TCardBackend {
public:
    // The service at `path` (see BrevantService::ServiceSocketPath). Null
    // when nothing there accepts the connection, so that the library serves
    // the cards as it would without a service; `problem` says why when
    // something was there. A service that accepts the connection and then
    // refuses the client gives a set of no cards, and `problem` says why.
    static std::unique_ptr<TServiceCards> Open(const std::string& path, std::string& problem);
    ~TServiceCards() override;

    // A watchdog action; `status` gets its status bits. False when the card
    // does not answer, is read-only, or the action failed.
    bool Watchdog(uint32_t card, BrevantService::TWatchdogAction action, uint32_t argument, uint32_t* status);
    // Blocks until inputs of the card change (those that changed since the
    // last wait returned, at once), or until Abort; false when aborted or the
    // card does not answer.
    bool WaitForChange(uint32_t card, uint32_t* changedInputs);
    // Ends the wait on the card in progress, or else the next one.
    bool Abort(uint32_t card);
    // Lets go of the card: its safe outputs follow when no other client
    // drives it.
    bool Close(uint32_t card);

protected:
    void Look(TLook when) override;
    TCardSetId CurrentSet() const override { return FGeneration; }
    int32_t CountInSet() const override { return FCount; }
    bool AnswersInSet(uint32_t card) const override { return Describe(card).has_value(); }
    bool QueryInSet(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const override;
    uint32_t BaseInSet(uint32_t card) const override;
    uint8_t ReadInSet(uint32_t card, uint32_t offset) override;
    bool WriteInSet(uint32_t card, uint32_t offset, uint8_t value) override;
    std::vector<std::string> ProblemsOfSet() const override;

private:
    struct TWaiter;

    TServiceCards(const std::string& path, std::unique_ptr<BrevantService::TServiceClient> client);
    // One request on the connection, made again when the service went away.
    bool Call(const BrevantService::TRequest& request, BrevantService::TResponse& response) const;
    // A request on one card of the listed set; false when it was replaced.
    bool CallOnCard(BrevantService::TRequest request, BrevantService::TResponse& response);
    std::optional<BrevantService::TCardDescription> Describe(uint32_t card) const;
    std::shared_ptr<TWaiter> WaiterFor(uint32_t card);

    std::string FPath;
    std::string FProblem;   // the service refused this client: there are no cards
    std::string FGone;      // the service could not be reached when the cards were last listed
    mutable std::mutex FConnectionMutex;
    mutable std::unique_ptr<BrevantService::TServiceClient> FClient;
    mutable pid_t FClientPid = 0;   // a child after fork makes a connection of its own
    uint32_t FGeneration = BrevantService::CurrentGeneration;
    int32_t FCount = 0;
    std::mutex FWaitersMutex;
    std::map<uint32_t, std::shared_ptr<TWaiter>> FWaiters;
};

}   // namespace BrevantCards
