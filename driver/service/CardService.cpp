// SPDX-License-Identifier: MIT
// The service's sessions, time and cards; the requests themselves are in
// RequestHandlers.cpp, the logs in LogStreams.cpp.
#include "driver/service/CardService.h"

#include <algorithm>
#include <cstdio>

namespace BrevantService {

namespace {

// Four uppercase, zero-padded digits: 0x00A5 gives "00A5". The 8-byte buffer holds the four digits
// and the terminator.
std::string Hex4(uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

}   // namespace

TCardService::TCardService(const TServiceOptions& options, TServiceClock& clock, TServiceLog log)
    : FOptions(options), FClock(clock), FLog(std::move(log))
{
    // Numbers from another run of the service never match this one's.
    FGeneration = static_cast<uint32_t>(FClock.WallUs() ^ FClock.NowUs() << 7);
}

TCardService::~TCardService() = default;

void TCardService::Serve(TCardSet cards, const std::string& origin)
{
    // Sessions give up what they held of the old cards before those cards are dropped and the new
    // set takes their place.
    LetGoOfCards();
    FCards.clear();
    FSet = std::move(cards);
    // Bumped on every Serve and stepped past CurrentGeneration, so after a Serve it never equals
    // that value, even on wrap-around.
    if (++FGeneration == CurrentGeneration)
        ++FGeneration;
    // A set without a Cards object serves zero cards.
    const int32_t count = FSet.Cards ? FSet.Cards->List() : 0;
    for (int32_t number = 0; number < count; ++number) {
        // Cards past the end of Policies get a default policy: with 3 cards and 1 policy, cards 1
        // and 2 get TCardPolicy{}.
        const TCardPolicy policy = static_cast<size_t>(number) < FSet.Policies.size() ? FSet.Policies[number]
                                                                                      : TCardPolicy{};
        FCards.push_back(std::make_unique<TServedCard>(*FSet.Cards, number, policy, FOptions.RingCapacity));
    }
    FLog("serving " + std::to_string(count) + " card" + (count == 1 ? "" : "s") + " from " + origin);
    // Only cards that answer are written, and with allOffWithoutSafe false, unlike the watchdog's
    // write.
    for (const std::unique_ptr<TServedCard>& card : FCards)
        if (card->Answers())
            WriteSafe(*card, "the service started", false);
}

// Clients lose what they held of the old cards; waits and logs on them end.
void TCardService::LetGoOfCards()
{
    // A waiting client is answered stStale and an open log is ended with rsLogEnd stamped now. The
    // card numbers are copied out before Release is called on each, so the map is not walked while
    // Release works on it.
    for (auto& [id, session] : FSessions) {
        if (session->WaitingCard) {
            session->WaitingCard.reset();
            AnswerResult(*session, TStatus::stStale);
        }
        if (session->Log) {
            session->Log.reset();
            TResponse end = ResponseOf(TResponseType::rsLogEnd);
            end.EndUs = FClock.NowUs();
            Answer(*session, end);
        }
        std::vector<uint32_t> held;
        for (const auto& [card, state] : session->Cards)
            held.push_back(card);
        for (uint32_t card : held)
            Release(*session, card);
    }
}

void TCardService::Stop()
{
    for (const std::unique_ptr<TServedCard>& card : FCards)
        if (card->Answers())
            WriteSafe(*card, "the service stopped", false);
}

TSession* TCardService::Find(uint64_t id)
{
    auto found = FSessions.find(id);
    return found == FSessions.end() ? nullptr : found->second.get();
}

const TSession* TCardService::Find(uint64_t id) const
{
    auto found = FSessions.find(id);
    return found == FSessions.end() ? nullptr : found->second.get();
}

// Ids come from FNextSession, so each session of one run gets a new one.
uint64_t TCardService::AddSession(const TPeer& peer)
{
    auto session = std::make_unique<TSession>();
    session->Id = FNextSession++;
    session->Peer = peer;
    session->ConnectedUs = FClock.NowUs();
    const uint64_t id = session->Id;
    FSessions.emplace(id, std::move(session));
    return id;
}

uint64_t TCardService::Connect(const TPeer& peer) { return AddSession(peer); }

uint64_t TCardService::Refuse(const TPeer& peer, const std::string& why)
{
    const uint64_t id = AddSession(peer);
    TSession& session = *Find(id);
    // Marking the session greeted keeps RunDue from also closing it for a missing hello. Setting
    // Closing directly after the refusal is queued skips Close's log line and its clearing of In.
    session.Greeted = true;   // no hello is waited for
    FLog("refused " + Who(session) + ": " + why);
    Answer(session, RefusalOf(why));
    session.Closing = true;
    return id;
}

std::string TCardService::Who(const TSession& session) const
{
    return "client pid " + std::to_string(session.Peer.Pid) + " (uid " + std::to_string(session.Peer.Uid) + ")";
}

// Close can be called any number of times, and only the first logs. Out is kept, so answers
// already queued can still be sent, while In is dropped and Receive ignores later bytes.
void TCardService::Close(TSession& session, const std::string& why)
{
    if (session.Closing)
        return;
    FLog(Who(session) + ": " + why + "; closing its connection");
    session.Closing = true;
    session.In.clear();
}

// An unknown id is ignored. Held cards are released before the session is erased, copied out first
// as in LetGoOfCards.
void TCardService::Disconnect(uint64_t id)
{
    TSession* session = Find(id);
    if (!session)
        return;
    std::vector<uint32_t> held;
    for (const auto& [card, state] : session->Cards)
        held.push_back(card);
    for (uint32_t card : held)
        Release(*session, card);
    FSessions.erase(id);
}

void TCardService::Receive(uint64_t id, std::string_view bytes)
{
    TSession* session = Find(id);
    if (!session || session->Closing)
        return;
    session->In.append(bytes);
    size_t at = 0;
    // Closing is checked on every pass because Handle may close the session. Frames are read from
    // offset `at`, and the buffer is trimmed only once, after the loop.
    while (!session->Closing) {
        TFrame frame;
        size_t used = 0;
        const TFrameState state = ParseFrame(std::string_view(session->In).substr(at), RequestBodyLongest, frame, used);
        if (state == TFrameState::fsIncomplete)
            break;
        if (state == TFrameState::fsOversized) {
            Close(*session, "sent a request longer than " + std::to_string(RequestBodyLongest) + " bytes");
            return;
        }
        at += used;
        TRequest request;
        std::string why;
        if (!DecodeRequest(frame, request, why)) {
            Close(*session, "sent a malformed request (" + why + ")");
            return;
        }
        Handle(*session, request);
        // The check is made after each request, so a client that never reads its answers is cut
        // off once Out passes OutputLongest.
        if (session->Out.size() > FOptions.OutputLongest) {
            Close(*session, "does not read its answers");
            return;
        }
    }
    session->In.erase(0, at);
    // The partial-request clock restarts when a frame was taken or a partial tail first appears.
    // It keeps running while bytes trickle in without completing a frame, so such a client still
    // times out.
    if (session->In.empty())
        session->PartialSinceUs = 0;
    else if (at > 0 || session->PartialSinceUs == 0)
        session->PartialSinceUs = FClock.NowUs();
}

std::string_view TCardService::Pending(uint64_t id) const
{
    const TSession* session = Find(id);
    return session ? std::string_view(session->Out) : std::string_view();
}

// The count is clamped to what is queued. With a log open, Pump refills Out as it drains.
void TCardService::Sent(uint64_t id, size_t bytes)
{
    TSession* session = Find(id);
    if (!session)
        return;
    session->Out.erase(0, std::min(bytes, session->Out.size()));
    if (session->Log && !session->Closing)
        Pump(*session);
}

// An unknown id counts as closing.
bool TCardService::Closing(uint64_t id) const
{
    const TSession* session = Find(id);
    return !session || session->Closing;
}

void TCardService::Answer(TSession& session, const TResponse& response) { session.Out += EncodeResponse(response); }

void TCardService::AnswerResult(TSession& session, TStatus status, uint32_t value)
{
    Answer(session, ResultOf(status, value));
}

void TCardService::RunDue()
{
    for (const std::unique_ptr<TServedCard>& card : FCards) {
        // Cards that stopped answering are skipped. The others are sampled only once their
        // NextSampleUs has come.
        if (!card->Sampling() || Silent(*card))
            continue;
        const uint64_t now = FClock.NowUs();
        if (card->NextSampleUs() > now)
            continue;
        if (const std::optional<uint32_t> before = card->Sample(now, FClock.WallUs(), true))
            Changed(*card, *before);
    }
    const uint64_t now = FClock.NowUs();
    const uint64_t timeoutUs = static_cast<uint64_t>(FOptions.RequestTimeoutMs) * 1000;
    for (auto& [id, session] : FSessions) {
        if (session->Closing)
            continue;
        // Closing is checked only at the top of each session, so a session closed here still has
        // its watchdogs fired in this same pass.
        if (!session->Greeted && now - session->ConnectedUs >= timeoutUs)
            Close(*session, "did not say hello within " + std::to_string(FOptions.RequestTimeoutMs) + " ms");
        else if (session->PartialSinceUs != 0 && now - session->PartialSinceUs >= timeoutUs)
            Close(*session,
                  "sent part of a request and nothing more for " + std::to_string(FOptions.RequestTimeoutMs) + " ms");
        for (auto& [card, held] : session->Cards)
            if (held.Watchdog.Running && held.Watchdog.DeadlineUs <= now)
                FireWatchdog(*session, card, held.Watchdog);
    }
}

// A card that stopped answering (its device went away) is no longer sampled;
// the log says so once.
bool TCardService::Silent(TServedCard& card)
{
    if (card.Answers())
        return false;
    if (card.MarkSilent())
        FLog("card " + std::to_string(card.Number()) + " no longer answers; it is no longer sampled");
    return true;
}

// The earliest of the sample times, hello deadlines, partial-request deadlines and running
// watchdog deadlines; nullopt when none of them is pending. It covers the same events RunDue acts
// on.
std::optional<uint64_t> TCardService::NextDue() const
{
    std::optional<uint64_t> next;
    auto consider = [&next](uint64_t time) { next = next ? std::min(*next, time) : time; };
    for (const std::unique_ptr<TServedCard>& card : FCards)
        if (card->Sampling())
            consider(card->NextSampleUs());
    const uint64_t timeoutUs = static_cast<uint64_t>(FOptions.RequestTimeoutMs) * 1000;
    for (const auto& [id, session] : FSessions) {
        if (session->Closing)
            continue;
        if (!session->Greeted)
            consider(session->ConnectedUs + timeoutUs);
        if (session->PartialSinceUs != 0)
            consider(session->PartialSinceUs + timeoutUs);
        for (const auto& [card, held] : session->Cards)
            if (held.Watchdog.Running)
                consider(held.Watchdog.DeadlineUs);
    }
    return next;
}

void TCardService::Changed(TServedCard& card, uint32_t before)
{
    // The changed inputs are the low 16 bits of old XOR new: before 0x0003 and now 0x0001 give
    // 0x0002.
    const uint16_t inputs = static_cast<uint16_t>((before ^ card.Ring().LastState()) & 0xFFFF);
    for (auto& [id, session] : FSessions) {
        if (session->Closing)
            continue;
        auto held = session->Cards.find(card.Number());
        // Changes pile up for sessions that hold the card armed. A session waiting on this card
        // gets them at once, and then they are cleared.
        if (inputs != 0 && held != session->Cards.end() && held->second.Armed) {
            held->second.PendingChanges |= inputs;
            if (session->WaitingCard == card.Number()) {
                session->WaitingCard.reset();
                AnswerResult(*session, TStatus::stOk, held->second.PendingChanges);
                held->second.PendingChanges = 0;
            }
        }
        // A log of the card is pumped even when only bits above the low 16 changed.
        if (session->Log && session->Log->Card == card.Number())
            Pump(*session);
    }
}

// A change the service made itself is recorded at once rather than at the
// next sample.
void TCardService::Record(TServedCard& card)
{
    if (!card.Sampling())
        return;
    if (const std::optional<uint32_t> before = card.Sample(FClock.NowUs(), FClock.WallUs(), false))
        Changed(card, *before);
}

void TCardService::WriteSafe(TServedCard& card, const std::string& why, bool allOffWithoutSafe)
{
    // Nothing is logged or recorded when WriteSafeOutputs reports that it did not write.
    if (!card.WriteSafeOutputs(allOffWithoutSafe))
        return;
    const uint16_t outputs = card.Policy().SafeOutputs.value_or(0);
    FLog("card " + std::to_string(card.Number()) + ": " + why + "; outputs set to " +
         (card.Policy().SafeOutputs ? "safe " : "all off ") + Hex4(outputs));
    Record(card);
}

void TCardService::FireWatchdog(TSession& session, uint32_t card, TWatchdog& watchdog)
{
    // Running is cleared first, so neither RunDue nor NextDue considers this deadline again. Fired
    // records that it went off.
    watchdog.Running = false;
    watchdog.Fired = true;
    WriteSafe(*FCards[card],
              "the watchdog of " + Who(session) + " was not petted within " + std::to_string(watchdog.TimeoutMs) +
                  " ms",
              true);
}

}   // namespace BrevantService
