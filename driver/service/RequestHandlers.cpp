// SPDX-License-Identifier: MIT
// The service's answer to each request. Every request has been decoded and
// checked for its form; here it is checked against the cards and the
// client's state, and answered.
#include "driver/service/CardService.h"

#include <algorithm>

namespace BrevantService {

// The gates run in order. Nothing is accepted before hello. While a wait is pending, only cancel
// is accepted. While a log is being sent, every request closes the session.
void TCardService::Handle(TSession& session, const TRequest& request)
{
    if (!session.Greeted) {
        if (request.Type == TRequestType::rqHello)
            HandleHello(session, request);
        else
            Close(session, "did not begin with hello");
        return;
    }
    if (session.WaitingCard && request.Type != TRequestType::rqCancel) {
        Close(session, "sent a request while its wait was pending");
        return;
    }
    if (session.Log) {
        Close(session, "sent a request while a log was being sent to it");
        return;
    }
    switch (request.Type) {
    case TRequestType::rqHello: Close(session, "said hello twice"); return;
    case TRequestType::rqCount: {
        TResponse response = ResponseOf(TResponseType::rsCount);
        response.Generation = FGeneration;
        // The card count is sent together with the generation it belongs to, so later requests can
        // name that generation.
        response.Count = static_cast<int32_t>(FCards.size());
        Answer(session, response);
        return;
    }
    case TRequestType::rqQuery: HandleQuery(session, request); return;
    case TRequestType::rqRead: HandleRead(session, request); return;
    case TRequestType::rqWrite: HandleWrite(session, request); return;
    case TRequestType::rqClose: {
        // Only a request that passes the generation and card checks releases the card. Either way
        // the client gets a result.
        const TStatus status = CheckCard(request);
        if (status == TStatus::stOk)
            Release(session, request.Card);
        AnswerResult(session, status);
        return;
    }
    case TRequestType::rqWatchdog: HandleWatchdog(session, request); return;
    case TRequestType::rqWait: HandleWait(session, request); return;
    case TRequestType::rqCancel:
        // A cancel that crossed the wait's answer finds nothing to cancel.
        if (session.WaitingCard) {
            // Clearing the wait before answering makes the aborted result the wait's only answer
            // and frees the session for its next request.
            session.WaitingCard.reset();
            AnswerResult(session, TStatus::stAborted);
        }
        return;
    case TRequestType::rqLog: HandleLog(session, request); return;
    }
}

// A wrong magic closes the session without any answer. A version of 0 gets a refusal and the
// session is then marked to close. For any other version the answer is the lower of the two, so a
// client offering 3 gets 1.
void TCardService::HandleHello(TSession& session, const TRequest& request)
{
    if (request.Magic != ProtocolMagic) {
        Close(session, "is not a client of the card service");
        return;
    }
    // A client names the newest version it speaks; the answer names the one
    // both will use.
    if (request.Version < 1) {
        const std::string why = "protocol version " + std::to_string(request.Version) +
                                " is not spoken here; this service speaks version " + std::to_string(ProtocolVersion);
        FLog("refused " + Who(session) + ": " + why);
        Answer(session, RefusalOf(why));
        session.Closing = true;
        return;
    }
    session.Greeted = true;
    TResponse response = ResponseOf(TResponseType::rsHello);
    response.Version = std::min(request.Version, ProtocolVersion);
    Answer(session, response);
}

// Generation 0 always passes, and any other generation must equal the current one. For example,
// with FGeneration 7, a request for 6 is stale and one for 0 or 7 goes on to the card check.
// Staleness is tested before the card number.
TStatus TCardService::CheckCard(const TRequest& request) const
{
    if (request.Generation != CurrentGeneration && request.Generation != FGeneration)
        return TStatus::stStale;
    if (request.Card >= FCards.size() || !FCards[request.Card]->Answers())
        return TStatus::stAbsent;
    return TStatus::stOk;
}

void TCardService::HandleQuery(TSession& session, const TRequest& request)
{
    TResponse response = ResponseOf(TResponseType::rsCard);
    TCardDescription& description = response.Card;
    // When the check fails, only the status is sent and every other description field keeps its
    // default.
    description.Status = CheckCard(request);
    if (description.Status == TStatus::stOk) {
        const TServedCard& card = *FCards[request.Card];
        char name[256];
        uint32_t size = sizeof name;
        FSet.Cards->Query(request.Card, &description.DeviceId, name, &size);
        // The returned size is taken to count one byte beyond the name kept, so that last byte is
        // dropped. A size of 0 gives an empty name.
        description.Name.assign(name, size > 0 ? size - 1 : 0);
        description.Base = FSet.Cards->Base(request.Card);
        const TCardPolicy& policy = card.Policy();
        // The flags are ORed together: a read-only, recorded card gets 1|4 = 5.
        description.Flags = (policy.ReadOnly ? CardReadOnly : 0) | (policy.SafeOutputs ? CardHasSafeOutputs : 0) |
                            (policy.Record ? CardRecorded : 0);
        description.SafeOutputs = policy.SafeOutputs.value_or(0);
        description.SamplePeriodUs = policy.SamplePeriodUs;
    }
    Answer(session, response);
}

void TCardService::HandleRead(TSession& session, const TRequest& request)
{
    const TStatus status = CheckCard(request);
    if (status != TStatus::stOk) {
        AnswerResult(session, status);
        return;
    }
    // Reading makes the session a user of the card, which starts the card's sampling if it was
    // idle.
    Use(session, request.Card);
    AnswerResult(session, TStatus::stOk, FSet.Cards->ReadRegister(request.Card, request.Offset));
}

void TCardService::HandleWrite(TSession& session, const TRequest& request)
{
    TStatus status = CheckCard(request);
    if (status == TStatus::stOk && FCards[request.Card]->Policy().ReadOnly)
        status = TStatus::stReadOnly;
    if (status != TStatus::stOk) {
        AnswerResult(session, status);
        return;
    }
    TSessionCard& held = Use(session, request.Card);
    FSet.Cards->WriteRegister(request.Card, request.Offset, request.Value);
    // The writer becomes a driver, so the safe outputs are written when the last driver lets go.
    // The card is then recorded with its new outputs.
    Drive(held, request.Card);
    Record(*FCards[request.Card]);
    AnswerResult(session, TStatus::stOk);
}

void TCardService::HandleWatchdog(TSession& session, const TRequest& request)
{
    TStatus status = CheckCard(request);
    // The watchdog acts by writing the outputs.
    if (status == TStatus::stOk && FCards[request.Card]->Policy().ReadOnly)
        status = TStatus::stReadOnly;
    if (status != TStatus::stOk) {
        AnswerResult(session, status);
        return;
    }
    TSessionCard& held = Use(session, request.Card);
    TWatchdog& watchdog = held.Watchdog;
    const uint64_t now = FClock.NowUs();
    switch (request.Action) {
    // Init replaces the watchdog with a default one.
    case TWatchdogAction::waInit: watchdog = TWatchdog{}; break;
    case TWatchdogAction::waSetTimeout:
        // A timeout of 0 or above LongestWatchdogTimeoutMs is refused, and the watchdog keeps its
        // old settings. For example, 500 ms sets the deadline to now + 500000 µs.
        if (request.Argument == 0 || request.Argument > LongestWatchdogTimeoutMs) {
            AnswerResult(session, TStatus::stBadValue, watchdog.Status());
            return;
        }
        watchdog.TimeoutMs = request.Argument;
        watchdog.DeadlineUs = now + watchdog.TimeoutMs * uint64_t{1000};
        break;
    case TWatchdogAction::waStart:
        watchdog.Running = true;
        watchdog.Fired = false;
        watchdog.DeadlineUs = now + watchdog.TimeoutMs * uint64_t{1000};
        // Starting the watchdog makes this session a driver of the card, just as a write does.
        Drive(held, request.Card);
        break;
    case TWatchdogAction::waPet:
        if (!watchdog.Running) {
            AnswerResult(session, TStatus::stNotRunning, watchdog.Status());
            return;
        }
        watchdog.DeadlineUs = now + watchdog.TimeoutMs * uint64_t{1000};
        break;
    case TWatchdogAction::waStop: watchdog.Running = false; break;
    case TWatchdogAction::waStatus: break;
    }
    // The result value carries the watchdog's status bits.
    AnswerResult(session, TStatus::stOk, watchdog.Status());
}

void TCardService::HandleWait(TSession& session, const TRequest& request)
{
    const TStatus status = CheckCard(request);
    if (status != TStatus::stOk) {
        AnswerResult(session, status);
        return;
    }
    // The first wait arms the card for this client; from then on every
    // input change counts until a wait returns it.
    TSessionCard& held = Use(session, request.Card);
    // Arming happens once per session and card. After that, changes accumulate in PendingChanges
    // between waits.
    if (!held.Armed) {
        held.Armed = true;
        held.PendingChanges = 0;
    }
    // Changes already counted are answered at once and the count is cleared. Otherwise the session
    // waits on this card and sends no answer for now.
    if (held.PendingChanges != 0) {
        AnswerResult(session, TStatus::stOk, held.PendingChanges);
        held.PendingChanges = 0;
    } else {
        session.WaitingCard = request.Card;
    }
}

// Calling this again for the same card has no further effect: the card counts each session as a
// user only once.
TSessionCard& TCardService::Use(TSession& session, uint32_t card)
{
    TSessionCard& held = session.Cards[card];
    if (!held.Using) {
        held.Using = true;
        FCards[card]->AddUser(FClock.NowUs());
    }
    return held;
}

void TCardService::Drive(TSessionCard& held, uint32_t card)
{
    // Likewise, each session counts as at most one driver of a card.
    if (!held.Driving) {
        held.Driving = true;
        FCards[card]->AddDriver();
    }
}

void TCardService::Release(TSession& session, uint32_t card)
{
    auto found = session.Cards.find(card);
    if (found == session.Cards.end())
        return;
    // The entry is copied because erase would leave a reference dangling. The driver is removed
    // first, so the safe outputs are written before the card loses its user. A card the session
    // never touched is ignored.
    const TSessionCard held = found->second;
    session.Cards.erase(found);
    TServedCard& served = *FCards[card];
    if (held.Driving && served.RemoveDriver())
        WriteSafe(served, "the last client driving it (" + Who(session) + ") let go", false);
    if (held.Using)
        served.RemoveUser();
}

}   // namespace BrevantService
