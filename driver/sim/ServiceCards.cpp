// SPDX-License-Identifier: MIT
#include "driver/sim/ServiceCards.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrevantCards {

using namespace BrevantService;

struct TServiceCards::TWaiter {
    TWaiter() : AbortFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~TWaiter()
    {
        if (AbortFd >= 0)
            close(AbortFd);
    }
    TWaiter(const TWaiter&) = delete;
    TWaiter& operator=(const TWaiter&) = delete;

    // Takes an abort that came while no wait was in progress, or during one.
    bool TakeAbort() const
    {
        uint64_t aborts = 0;
        return read(AbortFd, &aborts, sizeof aborts) == sizeof aborts;
    }

    std::mutex Busy;   // one wait on the card at a time
    int AbortFd;       // counts the aborts not yet taken
    std::unique_ptr<TServiceClient> Client;
    pid_t ClientPid = 0;
};

std::unique_ptr<TServiceCards> TServiceCards::Open(const std::string& path, std::string& problem)
{
    struct stat there {};
    if (lstat(path.c_str(), &there) != 0)
        return nullptr;
    TServiceClient::TOutcome outcome;
    std::unique_ptr<TServiceClient> client = TServiceClient::Connect(path, outcome, problem);
    if (outcome == TServiceClient::TOutcome::coNoService) {
        problem = "card service " + problem;
        return nullptr;
    }
    std::unique_ptr<TServiceCards> cards(new TServiceCards(path, std::move(client)));
    if (outcome == TServiceClient::TOutcome::coRefused)
        cards->FRefusal = problem;
    return cards;
}

TServiceCards::TServiceCards(const std::string& path, std::unique_ptr<TServiceClient> client)
    : FPath(path), FClient(std::move(client)), FClientPid(getpid())
{
}

TServiceCards::~TServiceCards() = default;

bool TServiceCards::Call(const TRequest& request, TResponse& response) const
{
    if (!FRefusal.empty())
        return false;
    std::lock_guard<std::mutex> lock(FMutex);
    // After a fork the connection is the parent's: the child makes its own.
    if (FClient && FClientPid != getpid())
        FClient.reset();
    std::string why;
    if (!FClient) {
        TServiceClient::TOutcome outcome;
        FClient = TServiceClient::Connect(FPath, outcome, why);
        FClientPid = getpid();
        if (!FClient)
            return false;
    }
    TRequest bound = request;
    if (bound.Type != TRequestType::rqCount)
        bound.Generation = FGeneration;
    if (!FClient->Call(bound, response, why)) {
        // The service went away or broke the protocol: the next call
        // connects again.
        FClient.reset();
        return false;
    }
    if (response.Type == TResponseType::rsCount)
        FGeneration = response.Generation;
    return true;
}

int32_t TServiceCards::Count() const
{
    TResponse response;
    if (!Call(RequestOf(TRequestType::rqCount), response) || response.Type != TResponseType::rsCount)
        return 0;
    return std::max(response.Count, 0);
}

std::optional<TCardDescription> TServiceCards::Describe(uint32_t card) const
{
    TResponse response;
    if (!Call(RequestOf(TRequestType::rqQuery, CurrentGeneration, card), response) ||
        response.Type != TResponseType::rsCard || response.Card.Status != TStatus::stOk)
        return std::nullopt;
    return response.Card;
}

bool TServiceCards::Answers(uint32_t card) const { return Describe(card).has_value(); }

bool TServiceCards::Query(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const
{
    const std::optional<TCardDescription> description = Describe(card);
    if (!description)
        return false;
    if (deviceId)
        *deviceId = description->DeviceId;
    if (nameSize) {
        const uint32_t capacity = name ? *nameSize : 0;
        if (capacity == 0) {
            *nameSize = 0;
        } else {
            const size_t length = std::min<size_t>(description->Name.size(), capacity - 1);
            std::memcpy(name, description->Name.data(), length);
            name[length] = '\0';
            *nameSize = static_cast<uint32_t>(length + 1);
        }
    }
    return true;
}

uint32_t TServiceCards::Base(uint32_t card) const
{
    const std::optional<TCardDescription> description = Describe(card);
    return description ? description->Base : 0;
}

uint8_t TServiceCards::ReadRegister(uint32_t card, uint32_t offset) const
{
    if (offset >= RegisterCount)
        return 0;
    TRequest request = RequestOf(TRequestType::rqRead, CurrentGeneration, card);
    request.Offset = static_cast<uint8_t>(offset);
    TResponse response;
    if (!Call(request, response) || response.Type != TResponseType::rsResult || response.Status != TStatus::stOk)
        return 0;
    return static_cast<uint8_t>(response.Value);
}

bool TServiceCards::WriteRegister(uint32_t card, uint32_t offset, uint8_t value)
{
    // The service refuses offsets without a register as malformed: they are
    // ignored here, as on every other set of cards.
    if (offset >= RegisterCount)
        return Answers(card);
    TRequest request = RequestOf(TRequestType::rqWrite, CurrentGeneration, card);
    request.Offset = static_cast<uint8_t>(offset);
    request.Value = value;
    TResponse response;
    return Call(request, response) && response.Type == TResponseType::rsResult && response.Status == TStatus::stOk;
}

bool TServiceCards::Watchdog(uint32_t card, TWatchdogAction action, uint32_t argument, uint32_t* status)
{
    TRequest request = RequestOf(TRequestType::rqWatchdog, CurrentGeneration, card);
    request.Action = action;
    request.Argument = argument;
    TResponse response;
    const bool answered = Call(request, response) && response.Type == TResponseType::rsResult;
    if (status)
        *status = answered ? response.Value : 0;
    return answered && response.Status == TStatus::stOk;
}

std::shared_ptr<TServiceCards::TWaiter> TServiceCards::WaiterFor(uint32_t card)
{
    std::lock_guard<std::mutex> lock(FMutex);
    std::shared_ptr<TWaiter>& waiter = FWaiters[card];
    if (!waiter)
        waiter = std::make_shared<TWaiter>();
    return waiter;
}

bool TServiceCards::WaitForChange(uint32_t card, uint32_t* changedInputs)
{
    if (changedInputs)
        *changedInputs = 0;
    if (!FRefusal.empty())
        return false;
    const std::shared_ptr<TWaiter> waiter = WaiterFor(card);
    std::lock_guard<std::mutex> busy(waiter->Busy);
    if (waiter->AbortFd < 0 || waiter->TakeAbort())
        return false;
    std::string why;
    if (waiter->Client && waiter->ClientPid != getpid())
        waiter->Client.reset();
    if (!waiter->Client) {
        TServiceClient::TOutcome outcome;
        waiter->Client = TServiceClient::Connect(FPath, outcome, why);
        waiter->ClientPid = getpid();
        if (!waiter->Client)
            return false;
    }
    TRequest wait = RequestOf(TRequestType::rqWait, CurrentGeneration, card);
    {
        std::lock_guard<std::mutex> lock(FMutex);
        wait.Generation = FGeneration;
    }
    TServiceClient& client = *waiter->Client;
    if (!client.Send(wait, why)) {
        waiter->Client.reset();
        return false;
    }
    pollfd fds[2] = {{client.Fd(), POLLIN, 0}, {waiter->AbortFd, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            waiter->Client.reset();
            return false;
        }
        // Aborted: the service ends the wait, unless its answer crossed the
        // cancel; either way exactly one answer comes.
        if ((fds[1].revents & POLLIN) && waiter->TakeAbort()) {
            if (!client.Send(RequestOf(TRequestType::rqCancel), why)) {
                waiter->Client.reset();
                return false;
            }
            break;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
            break;
    }
    TResponse response;
    if (!client.Receive(response, AnswerTimeoutMs, why) || response.Type != TResponseType::rsResult) {
        waiter->Client.reset();
        return false;
    }
    if (changedInputs && response.Status == TStatus::stOk)
        *changedInputs = response.Value;
    return response.Status == TStatus::stOk;
}

bool TServiceCards::Abort(uint32_t card)
{
    if (!Answers(card))
        return false;
    const std::shared_ptr<TWaiter> waiter = WaiterFor(card);
    const uint64_t one = 1;
    return write(waiter->AbortFd, &one, sizeof one) == sizeof one;
}

bool TServiceCards::Close(uint32_t card)
{
    TResponse response;
    const bool closed = Call(RequestOf(TRequestType::rqClose, CurrentGeneration, card), response) &&
                        response.Type == TResponseType::rsResult && response.Status == TStatus::stOk;
    // The wait connection holds the card too, unless a wait is in progress.
    const std::shared_ptr<TWaiter> waiter = WaiterFor(card);
    std::unique_lock<std::mutex> busy(waiter->Busy, std::try_to_lock);
    if (busy.owns_lock())
        waiter->Client.reset();
    return closed;
}

}   // namespace BrevantCards
