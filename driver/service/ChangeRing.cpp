// SPDX-License-Identifier: MIT
#include "driver/service/ChangeRing.h"

#include <algorithm>
#include <stdexcept>

namespace BrevantService {

// Sequence numbers index the vector modulo its size, fixed here, so a capacity of zero would
// divide by zero.
TChangeRing::TChangeRing(size_t capacity) : FChanges(capacity)
{
    if (capacity == 0)
        throw std::invalid_argument("a change ring needs room for one change");
}

void TChangeRing::Start(uint64_t timeUs, uint64_t wallUs, uint32_t state)
{
    FStarted = true;
    // The first state, with gap 0, is the base that each kept change follows until the oldest one
    // gives way.
    FBase = TChange{timeUs, state, 0};
    FStartUs = timeUs;
    FStartWallUs = wallUs;
}

void TChangeRing::Add(uint64_t timeUs, uint32_t state, uint32_t gapUs)
{
    // A repeat of the last state is not stored, so each kept change differs from the one before
    // it.
    if (state == LastState())
        return;
    // When full, the oldest change becomes the base before its slot is reused. With capacity 2
    // holding sequences 0 and 1, a third change makes 0 the base and lands in slot 0 as sequence
    // 2.
    if (FCount == FChanges.size()) {
        FBase = At(FirstSequence());
        --FCount;
        ++FDropped;
    }
    FChanges[FNext % FChanges.size()] = TChange{timeUs, state, gapUs};
    ++FNext;
    ++FCount;
}

uint32_t TChangeRing::LastState() const { return FCount > 0 ? At(FNext - 1).State : FBase.State; }

uint64_t TChangeRing::FirstAfter(uint64_t timeUs) const
{
    // Times only grow along the ring: search it as a sorted range.
    uint64_t low = FirstSequence();
    uint64_t high = EndSequence();
    while (low < high) {
        const uint64_t middle = low + (high - low) / 2;
        if (At(middle).TimeUs <= timeUs)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

TChange TChangeRing::StateAt(uint64_t timeUs) const
{
    const uint64_t after = FirstAfter(timeUs);
    // No kept change is at or before timeUs, so the base state is given, from no earlier than the
    // base's time.
    if (after == FirstSequence())
        return TChange{std::max(timeUs, FBase.TimeUs), FBase.State, 0};
    return TChange{timeUs, At(after - 1).State, 0};
}

}   // namespace BrevantService
