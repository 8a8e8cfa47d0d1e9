// SPDX-License-Identifier: MIT
// The changes of one card's inputs and outputs, oldest first, in a ring of a
// fixed size: when it is full the oldest change gives way and is counted.
// Each change has a sequence number that stays with it, so that a reader can
// go on from where it was and tell how many it missed.
#pragma once

#include "driver/service/Protocol.h"

#include <cstdint>
#include <vector>

namespace BrevantService {

class TChangeRing {
public:
    explicit TChangeRing(size_t capacity);

    // The first state seen, which every change follows.
    void Start(uint64_t timeUs, uint64_t wallUs, uint32_t state);
    bool Started() const { return FStarted; }
    // A new state, seen `gapUs` after the sample before; ignored when it
    // equals the last one.
    void Add(uint64_t timeUs, uint32_t state, uint32_t gapUs);
    uint32_t LastState() const;

    uint64_t FirstSequence() const { return FNext - FCount; }
    uint64_t EndSequence() const { return FNext; }
    // A change still kept: FirstSequence() <= sequence < EndSequence().
    const TChange& At(uint64_t sequence) const { return FChanges[sequence % FChanges.size()]; }
    uint64_t Dropped() const { return FDropped; }

    // The state at `timeUs` and the time from which it is known: the last
    // kept change at or before it, else the state before the oldest kept
    // change.
    TChange StateAt(uint64_t timeUs) const;
    // The sequence number of the first change after `timeUs`.
    uint64_t FirstAfter(uint64_t timeUs) const;

    uint64_t StartWallUs() const { return FStartWallUs; }
    uint64_t StartUs() const { return FStartUs; }

private:
    std::vector<TChange> FChanges;
    uint64_t FNext = 0;    // the sequence number the next change gets
    uint64_t FCount = 0;   // changes kept
    uint64_t FDropped = 0;
    bool FStarted = false;
    TChange FBase;   // the last change that gave way, or the first state
    uint64_t FStartUs = 0;
    uint64_t FStartWallUs = 0;
};

}   // namespace BrevantService
