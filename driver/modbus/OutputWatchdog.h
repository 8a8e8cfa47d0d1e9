// SPDX-License-Identifier: MIT
// The remote-I/O watchdog: once a client has written a card's outputs, the
// card is held by its writing clients, and falls to the safe outputs when
// none of them is left connected and heard within the silence timeout.
// After that a client must write again to hold the card.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace BrevantModbus {

class TOutputWatchdog {
public:
    using TClock = std::chrono::steady_clock;

    // Without a silence timeout only a client's going holds a card no more.
    explicit TOutputWatchdog(std::optional<std::chrono::milliseconds> silence) : FSilence(silence) {}

    // A client's request; a write holds `card`.
    void Heard(uint64_t client, TClock::time_point now);
    void Wrote(uint64_t client, uint32_t card, TClock::time_point now);
    void Gone(uint64_t client);

    // The cards that lost their last live writing client since the previous
    // call, in ascending order; each is to be set to the safe outputs.
    std::vector<uint32_t> Due(TClock::time_point now);

private:
    struct TWriter {
        std::set<uint32_t> Cards;
        TClock::time_point LastHeard;
    };

    std::optional<std::chrono::milliseconds> FSilence;
    std::mutex FLock;
    std::map<uint64_t, TWriter> FWriters;
    std::set<uint32_t> FHeld;
};

}   // namespace BrevantModbus
