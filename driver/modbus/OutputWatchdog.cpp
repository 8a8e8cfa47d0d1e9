// SPDX-License-Identifier: MIT
#include "driver/modbus/OutputWatchdog.h"

#include <algorithm>

namespace BrevantModbus {

void TOutputWatchdog::Heard(uint64_t client, TClock::time_point now)
{
    std::lock_guard<std::mutex> lock(FLock);
    const auto writer = FWriters.find(client);
    if (writer != FWriters.end())
        writer->second.LastHeard = now;
}

void TOutputWatchdog::Wrote(uint64_t client, uint32_t card, TClock::time_point now)
{
    std::lock_guard<std::mutex> lock(FLock);
    TWriter& writer = FWriters[client];
    writer.Cards.insert(card);
    writer.LastHeard = now;
    // Held at once, so that a client that writes and goes before the next
    // check still leaves the card to fall.
    FHeld.insert(card);
}

void TOutputWatchdog::Gone(uint64_t client)
{
    std::lock_guard<std::mutex> lock(FLock);
    FWriters.erase(client);
}

std::vector<uint32_t> TOutputWatchdog::Due(TClock::time_point now)
{
    std::lock_guard<std::mutex> lock(FLock);
    std::set<uint32_t> live;
    for (const auto& [client, writer] : FWriters)
        if (!FSilence || now - writer.LastHeard <= *FSilence)
            live.insert(writer.Cards.begin(), writer.Cards.end());
    std::vector<uint32_t> due;
    std::set_difference(FHeld.begin(), FHeld.end(), live.begin(), live.end(), std::back_inserter(due));
    // A fallen card is held again only by a new write.
    for (auto& [client, writer] : FWriters)
        for (uint32_t card : due)
            writer.Cards.erase(card);
    FHeld = std::move(live);
    return due;
}

}   // namespace BrevantModbus
