// SPDX-License-Identifier: MIT
// The card service without sockets or hardware: cards held in memory, a
// clock that moves only when a test moves it, and clients that are session
// numbers whose requests and answers pass as protocol frames.
#pragma once

#include "driver/service/CardService.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ServiceTest {

using namespace BrevantService;

// Cards of eight registers each, in memory; every write is kept.
class TMemoryCards : public BrevantCards::TCardBackend {
public:
    struct TCard {
        std::string Name;
        uint32_t DeviceId = 0;
        bool Answers = true;
        std::array<uint8_t, 8> Registers{};
    };
    struct TWrite {
        uint32_t Card;
        uint32_t Offset;
        uint8_t Value;
        bool operator==(const TWrite&) const = default;
    };

    explicit TMemoryCards(std::vector<TCard> cards) : FCards(std::move(cards)) {}

    // Sets inputs or outputs as the wiring would, without counting a write.
    void SetInputs(uint32_t card, uint16_t inputs);
    // The card's device goes away.
    void Remove(uint32_t card) { FCards[card].Answers = false; }
    uint16_t Outputs(uint32_t card) const;

    std::vector<TWrite> Writes;

protected:
    void Look(TLook) override {}
    BrevantCards::TCardSetId CurrentSet() const override { return 0; }
    int32_t CountInSet() const override { return static_cast<int32_t>(FCards.size()); }
    bool AnswersInSet(uint32_t card) const override { return card < FCards.size() && FCards[card].Answers; }
    bool QueryInSet(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const override;
    uint32_t BaseInSet(uint32_t card) const override { return 0x300 + 8 * card; }
    uint8_t ReadInSet(uint32_t card, uint32_t offset) override;
    bool WriteInSet(uint32_t card, uint32_t offset, uint8_t value) override;
    std::vector<std::string> ProblemsOfSet() const override { return {}; }

private:
    std::vector<TCard> FCards;
};

}   // namespace ServiceTest

namespace BrevantService {
inline void PrintTo(const TChange& change, std::ostream* out)
{
    *out << "{" << change.TimeUs << ", " << std::hex << change.State << std::dec << "}";
}
}   // namespace BrevantService

namespace ServiceTest {

class TManualClock : public TServiceClock {
public:
    uint64_t NowUs() override { return Now; }
    uint64_t WallUs() override { return Now + WallOffset; }

    uint64_t Now = 5000000;
    uint64_t WallOffset = 1700000000000000;   // some time in 2023
};

class TServiceCoreTest : public ::testing::Test {
protected:
    // Serves `cards` with `policies`, one per card.
    void Start(std::vector<TMemoryCards::TCard> cards, std::vector<TCardPolicy> policies = {},
               TServiceOptions options = {});

    // A client that said hello.
    uint64_t Client(const TPeer& peer = {});
    // Sends the request's frame (or raw bytes) and takes every answer queued.
    std::vector<TResponse> Send(uint64_t client, const TRequest& request);
    std::vector<TResponse> SendBytes(uint64_t client, const std::string& bytes);
    // The one answer to a request.
    TResponse Call(uint64_t client, const TRequest& request);
    // Answers queued since the last look.
    std::vector<TResponse> Answers(uint64_t client);
    uint32_t Read(uint64_t client, uint32_t card, uint8_t offset);
    TStatus Write(uint64_t client, uint32_t card, uint8_t offset, uint8_t value);
    TResponse Watchdog(uint64_t client, uint32_t card, TWatchdogAction action, uint32_t argument = 0);

    // Moves the clock to now + `us`, running everything that falls due on
    // the way at its time.
    void Advance(uint64_t us);
    bool LogHas(const std::string& text) const;

    TManualClock FClock;
    TMemoryCards* FCards = nullptr;
    std::vector<std::string> FLog;
    std::unique_ptr<TCardService> FService;
};

}   // namespace ServiceTest
