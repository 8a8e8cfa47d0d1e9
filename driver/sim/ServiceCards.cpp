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
    // A non-blocking counter starting at zero, so TakeAbort returns false at once when no abort is
    // pending; if eventfd fails, AbortFd is -1 and every wait on the card is refused.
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
        // Reading an eventfd returns its count and resets it to zero, so several aborts before a
        // wait are taken as one.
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
    // Nothing at the path gives null with `problem` untouched; lstat counts a symlink itself as
    // being there.
    if (lstat(path.c_str(), &there) != 0)
        return nullptr;
    TServiceClient::TOutcome outcome;
    std::unique_ptr<TServiceClient> client = TServiceClient::Connect(path, outcome, problem);
    if (outcome == TServiceClient::TOutcome::coNoService) {
        problem = "card service " + problem;
        return nullptr;
    }
    // The constructor is private, hence new rather than make_unique.
    std::unique_ptr<TServiceCards> cards(new TServiceCards(path, std::move(client)));
    if (outcome == TServiceClient::TOutcome::coRefused)
        cards->FProblem = problem;
    else
        cards->Look(TLook::lkNow);   // the set in place, which numbers name until the cards are listed
    return cards;
}

TServiceCards::TServiceCards(const std::string& path, std::unique_ptr<TServiceClient> client)
    : FPath(path), FClient(std::move(client)), FClientPid(getpid())
{
}

TServiceCards::~TServiceCards() = default;

bool TServiceCards::Call(const TRequest& request, TResponse& response) const
{
    // One lock serialises the shared connection among threads; queries are const, so the
    // connection and its pid are mutable.
    std::lock_guard<std::mutex> lock(FConnectionMutex);
    // After a fork the connection is the parent's: the child makes its own.
    if (FClient && FClientPid != getpid())
        FClient.reset();
    // A connection that broke (the service was restarted) is made again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // An old connection that fails is reset and one fresh connection is tried; a fresh one
        // that fails to connect or to answer ends the call at once, so each call connects at most
        // once.
        const bool fresh = !FClient;
        std::string why;
        if (fresh) {
            TServiceClient::TOutcome outcome;
            FClient = TServiceClient::Connect(FPath, outcome, why);
            FClientPid = getpid();
            if (!FClient)
                return false;
        }
        if (FClient->Call(request, response, why))
            return true;
        FClient.reset();
        if (fresh)
            return false;
    }
    return false;
}

bool TServiceCards::CallOnCard(TRequest request, TResponse& response)
{
    const std::optional<TCardSetId> set = ListedSet(TLook::lkWhenDue);
    if (!set || !FProblem.empty())
        return false;
    // Replaces the CurrentGeneration placeholder that callers put in with the generation listed.
    request.Generation = static_cast<uint32_t>(*set);
    return Call(request, response) && response.Type == TResponseType::rsResult;
}

void TServiceCards::Look(TLook when)
{
    // Each request carries the generation listed, and the service refuses a
    // replaced one: only a listing needs to ask.
    if (when != TLook::lkNow || !FProblem.empty())
        return;
    TResponse response;
    if (Call(RequestOf(TRequestType::rqCount), response) && response.Type == TResponseType::rsCount) {
        FGeneration = response.Generation;
        // A negative count from the service reads as no cards.
        FCount = std::max(response.Count, 0);
        FGone.clear();
    } else {
        FCount = 0;
        // FGeneration keeps the last listed value; only the count and the reported problem change.
        FGone = "the card service at '" + FPath + "' is gone";
    }
}

std::vector<std::string> TServiceCards::ProblemsOfSet() const
{
    // A refusal outranks a lost service, and only one problem is ever reported.
    if (!FProblem.empty())
        return {FProblem};
    if (!FGone.empty())
        return {FGone};
    return {};
}

std::optional<TCardDescription> TServiceCards::Describe(uint32_t card) const
{
    TResponse response;
    // Each description is a round trip, so AnswersInSet, QueryInSet and BaseInSet each cost one
    // request.
    if (!FProblem.empty() || !Call(RequestOf(TRequestType::rqQuery, FGeneration, card), response) ||
        response.Type != TResponseType::rsCard || response.Card.Status != TStatus::stOk)
        return std::nullopt;
    return response.Card;
}

bool TServiceCards::QueryInSet(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const
{
    const std::optional<TCardDescription> description = Describe(card);
    if (!description)
        return false;
    if (deviceId)
        *deviceId = description->DeviceId;
    CopyCardName(description->Name, name, nameSize);
    return true;
}

uint32_t TServiceCards::BaseInSet(uint32_t card) const
{
    const std::optional<TCardDescription> description = Describe(card);
    return description ? description->Base : 0;
}

uint8_t TServiceCards::ReadInSet(uint32_t card, uint32_t offset)
{
    if (offset >= RegisterCount || !FProblem.empty())
        return 0;
    TRequest request = RequestOf(TRequestType::rqRead, FGeneration, card);
    request.Offset = static_cast<uint8_t>(offset);
    TResponse response;
    // Every failure reads as 0, the same as a register holding 0.
    if (!Call(request, response) || response.Type != TResponseType::rsResult || response.Status != TStatus::stOk)
        return 0;
    return static_cast<uint8_t>(response.Value);
}

bool TServiceCards::WriteInSet(uint32_t card, uint32_t offset, uint8_t value)
{
    // The service refuses offsets without a register as malformed: they are
    // ignored here, as on every other set of cards.
    if (offset >= RegisterCount)
        return AnswersInSet(card);
    if (!FProblem.empty())
        return false;
    TRequest request = RequestOf(TRequestType::rqWrite, FGeneration, card);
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
    const bool answered = CallOnCard(request, response);
    if (status)
        *status = answered ? response.Value : 0;
    return answered && response.Status == TStatus::stOk;
}

std::shared_ptr<TServiceCards::TWaiter> TServiceCards::WaiterFor(uint32_t card)
{
    std::lock_guard<std::mutex> lock(FWaitersMutex);
    // operator[] makes the entry on first use, and waiters are never removed; the shared_ptr keeps
    // a waiter alive for an Abort while a wait is using it.
    std::shared_ptr<TWaiter>& waiter = FWaiters[card];
    if (!waiter)
        waiter = std::make_shared<TWaiter>();
    return waiter;
}

bool TServiceCards::WaitForChange(uint32_t card, uint32_t* changedInputs)
{
    if (changedInputs)
        *changedInputs = 0;
    const std::optional<TCardSetId> set = ListedSet(TLook::lkWhenDue);
    if (!set || !FProblem.empty())
        return false;
    const std::shared_ptr<TWaiter> waiter = WaiterFor(card);
    // Busy is held for the whole wait, so a second wait on the card blocks until the first
    // returns; Abort never takes it and so can reach a wait in progress.
    std::lock_guard<std::mutex> busy(waiter->Busy);
    // An abort that came before this wait is taken here and ends it at once.
    if (waiter->AbortFd < 0 || waiter->TakeAbort())
        return false;
    std::string why;
    // A connection inherited across fork is dropped, as in Call.
    if (waiter->Client && waiter->ClientPid != getpid())
        waiter->Client.reset();
    if (!waiter->Client) {
        TServiceClient::TOutcome outcome;
        waiter->Client = TServiceClient::Connect(FPath, outcome, why);
        waiter->ClientPid = getpid();
        if (!waiter->Client)
            return false;
    }
    const TRequest wait = RequestOf(TRequestType::rqWait, static_cast<uint32_t>(*set), card);
    TServiceClient& client = *waiter->Client;
    if (!client.Send(wait, why)) {
        waiter->Client.reset();
        return false;
    }
    // Waits without a timeout on the service's answer and on an abort.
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
        // A hangup or an error also breaks out, so that Receive reports the failure.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
            break;
    }
    TResponse response;
    // Any failure drops the wait connection, so the next wait connects again.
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
    // Adds one to the counter; with no wait in progress the next wait takes it.
    return write(waiter->AbortFd, &one, sizeof one) == sizeof one;
}

bool TServiceCards::Close(uint32_t card)
{
    TResponse response;
    const bool closed = CallOnCard(RequestOf(TRequestType::rqClose, CurrentGeneration, card), response) &&
                        response.Status == TStatus::stOk;
    // The wait connection holds the card too, unless a wait is in progress.
    const std::shared_ptr<TWaiter> waiter = WaiterFor(card);
    // try_to_lock keeps Close from blocking behind a wait; while one is in progress its connection
    // stays open.
    std::unique_lock<std::mutex> busy(waiter->Busy, std::try_to_lock);
    if (busy.owns_lock())
        waiter->Client.reset();
    return closed;
}

}   // namespace BrevantCards
