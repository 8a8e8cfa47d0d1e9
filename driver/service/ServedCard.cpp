// SPDX-License-Identifier: MIT
#include "driver/service/ServedCard.h"

#include <algorithm>

namespace BrevantService {

namespace {

// Register offsets: outputs 0-7 and 8-15, inputs 0-7 and 8-15.
constexpr uint32_t OutputsLow = 0;
constexpr uint32_t OutputsHigh = 4;
constexpr uint32_t InputsLow = 1;
constexpr uint32_t InputsHigh = 5;

}   // namespace

// A recorded card's schedule starts at time 0, so its first sample is due at once.
TServedCard::TServedCard(BrevantCards::TCardBackend& cards, uint32_t number, const TCardPolicy& policy,
                         size_t ringCapacity)
    : FCards(cards), FNumber(number), FPolicy(policy), FRing(ringCapacity)
{
    if (FPolicy.Record)
        StartSchedule(0);
}

uint32_t TServedCard::ReadState()
{
    // Registers 0 and 1 give the low bytes, and 4 and 5 the high bytes. For example, outputs of
    // 0x34 at offset 0 and 0x12 at offset 4 give 0x1234 in bits 16-31.
    const uint32_t outputs = FCards.ReadRegister(FNumber, OutputsLow) | FCards.ReadRegister(FNumber, OutputsHigh) << 8;
    const uint32_t inputs = FCards.ReadRegister(FNumber, InputsLow) | FCards.ReadRegister(FNumber, InputsHigh) << 8;
    return outputs << 16 | inputs;
}

bool TServedCard::WriteSafeOutputs(bool allOffWithoutSafe)
{
    // A card with no safe outputs is written only when the caller asks for all off, in which case
    // the outputs become 0.
    if (FPolicy.ReadOnly || (!FPolicy.SafeOutputs && !allOffWithoutSafe))
        return false;
    const uint16_t outputs = FPolicy.SafeOutputs.value_or(0);
    FCards.WriteRegister(FNumber, OutputsLow, static_cast<uint8_t>(outputs));
    FCards.WriteRegister(FNumber, OutputsHigh, static_cast<uint8_t>(outputs >> 8));
    return true;
}

void TServedCard::AddUser(uint64_t nowUs)
{
    // The schedule restarts only when the card was not already being sampled, so a recorded or
    // already used card keeps its phase.
    if (!Sampling())
        StartSchedule(nowUs);
    ++FUsers;
}

void TServedCard::RemoveUser() { --FUsers; }

void TServedCard::StartSchedule(uint64_t nowUs)
{
    FNextSampleUs = nowUs;
    FLastScheduledUs = 0;
}

void TServedCard::EnsureStarted(uint64_t nowUs, uint64_t wallUs)
{
    if (!FRing.Started()) {
        FRing.Start(nowUs, wallUs, ReadState());
        FLastSampleUs = nowUs;
    }
}

std::optional<uint32_t> TServedCard::Sample(uint64_t nowUs, uint64_t wallUs, bool scheduled)
{
    if (scheduled) {
        // A gap of more than two periods means an edge in it may be timed
        // that much late: the machine kept the service from its schedule.
        const uint64_t period = FPolicy.SamplePeriodUs;
        // For example, with a period of 1000 µs, a last scheduled sample at 5000 and now at 7300,
        // the gap of 2300 exceeds 2000 and the sample counts as late.
        if (FLastScheduledUs != 0 && nowUs - FLastScheduledUs > 2 * period)
            ++FLateSamples;
        FLastScheduledUs = nowUs;
        // The next sample keeps the phase; samples missed are not made up.
        FNextSampleUs += period;
        // Continuing the example, the next sample moves to 6000, which is already past. It then
        // moves on by 1300/1000*1000 + 1000 = 2000, to 8000.
        if (FNextSampleUs <= nowUs)
            FNextSampleUs += (nowUs - FNextSampleUs) / period * period + period;
    }
    const uint32_t state = ReadState();
    // The min keeps the gap at 0 rather than wrapping if the last sample was taken later than now.
    const uint64_t gap = nowUs - std::min(FLastSampleUs, nowUs);
    FLastSampleUs = nowUs;
    // The first sample only starts the ring with the state it reads, so no change is recorded for
    // it.
    if (!FRing.Started()) {
        FRing.Start(nowUs, wallUs, state);
        return std::nullopt;
    }
    const uint32_t before = FRing.LastState();
    if (state == before)
        return std::nullopt;
    FRing.Add(nowUs, state, static_cast<uint32_t>(std::min<uint64_t>(gap, UINT32_MAX)));
    return before;
}

}   // namespace BrevantService
