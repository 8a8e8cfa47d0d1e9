// SPDX-License-Identifier: MIT
// Recorded changes sent to a client: the state at the start of the span it
// asked for, then the changes after it, a frame at a time while the client
// keeps up, and with follow every new change as it is recorded.
#include "driver/service/CardService.h"

namespace BrevantService {

namespace {

// Frames are added while fewer bytes than this wait to be sent.
constexpr size_t PumpBelow = 64 * 1024;

}   // namespace

void TCardService::HandleLog(TSession& session, const TRequest& request)
{
    TResponse response = ResponseOf(TResponseType::rsLogHead);
    TLogHead& head = response.Head;
    head.Status = CheckCard(request);
    if (head.Status != TStatus::stOk) {
        Answer(session, response);
        return;
    }
    TServedCard& card = *FCards[request.Card];
    if (request.Follow)
        Use(session, request.Card);
    card.EnsureStarted(FClock.NowUs(), FClock.WallUs());
    const TChangeRing& ring = card.Ring();
    const TChange start = ring.StateAt(request.SinceUs);
    head.StartUs = start.TimeUs;
    head.StartWallUs = ring.StartWallUs() + (start.TimeUs - ring.StartUs());
    head.State = start.State;
    head.Dropped = ring.Dropped();
    head.LateSamples = card.LateSamples();
    head.SamplePeriodUs = card.Policy().SamplePeriodUs;
    Answer(session, response);
    session.Log = TLogStream{request.Card, ring.FirstAfter(request.SinceUs), request.Follow};
    Pump(session);
}

void TCardService::Pump(TSession& session)
{
    TLogStream& log = *session.Log;
    const TChangeRing& ring = FCards[log.Card]->Ring();
    while (session.Out.size() < PumpBelow) {
        TResponse chunk = ResponseOf(TResponseType::rsLogChanges);
        if (log.Next < ring.FirstSequence()) {
            chunk.Lost = ring.FirstSequence() - log.Next;
            log.Next = ring.FirstSequence();
        }
        while (log.Next < ring.EndSequence() && chunk.Changes.size() < ChangesPerFrame)
            chunk.Changes.push_back(ring.At(log.Next++));
        if (chunk.Changes.empty() && chunk.Lost == 0) {
            if (!log.Follow) {
                session.Log.reset();
                TResponse end = ResponseOf(TResponseType::rsLogEnd);
                end.EndUs = FClock.NowUs();
                Answer(session, end);
            }
            return;
        }
        Answer(session, chunk);
    }
}

}   // namespace BrevantService
