// SPDX-License-Identifier: MIT
// One card as the service serves it: what the cards file says of it, who
// uses it, when it is sampled next, and the ring of its recorded changes.
#pragma once

#include "driver/service/ChangeRing.h"
#include "driver/sim/CardBackend.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace BrevantService {

constexpr uint32_t DefaultSamplePeriodUs = 1000;

struct TCardPolicy {
    bool ReadOnly = false;
    std::optional<uint16_t> SafeOutputs;   // written at start and when the last driver goes
    bool Record = false;                   // sampled even when no client uses it
    uint32_t SamplePeriodUs = DefaultSamplePeriodUs;
};

class TServedCard {
public:
    TServedCard(BrevantCards::TCardBackend& cards, uint32_t number, const TCardPolicy& policy, size_t ringCapacity);

    uint32_t Number() const { return FNumber; }
    const TCardPolicy& Policy() const { return FPolicy; }
    bool Answers() { return FCards.Answers(FNumber); }
    const TChangeRing& Ring() const { return FRing; }

    // The outputs and inputs as one word (outputs in the high 16 bits).
    uint32_t ReadState();
    // Writes the safe outputs, or all off when the card has none; false for
    // a read-only card, which is never written.
    bool WriteSafeOutputs(bool allOffWithoutSafe);

    // Clients that use the card (it is sampled while there is one) and
    // clients that drive its outputs (the safe outputs follow the last).
    void AddUser(uint64_t nowUs);
    void RemoveUser();
    void AddDriver() { ++FDrivers; }
    // True when this was the last driver.
    bool RemoveDriver() { return --FDrivers == 0; }

    bool Sampling() const { return !FSilent && (FPolicy.Record || FUsers > 0); }
    // The card stopped answering; true the first time.
    bool MarkSilent() { return !std::exchange(FSilent, true); }
    uint64_t NextSampleUs() const { return FNextSampleUs; }
    uint64_t LateSamples() const { return FLateSamples; }
    // Reads the card and records a change; `scheduled` for the periodic
    // sample, which moves the schedule on. Returns the state before when the
    // state changed.
    std::optional<uint32_t> Sample(uint64_t nowUs, uint64_t wallUs, bool scheduled);
    // Starts the ring on a card not sampled yet, so that its state is known.
    void EnsureStarted(uint64_t nowUs, uint64_t wallUs);

private:
    void StartSchedule(uint64_t nowUs);

    BrevantCards::TCardBackend& FCards;
    uint32_t FNumber;
    TCardPolicy FPolicy;
    TChangeRing FRing;
    int FUsers = 0;
    int FDrivers = 0;
    uint64_t FNextSampleUs = 0;
    uint64_t FLastScheduledUs = 0;   // 0: the schedule has just started
    uint64_t FLastSampleUs = 0;      // of any sample
    uint64_t FLateSamples = 0;
    bool FSilent = false;
};

}   // namespace BrevantService
