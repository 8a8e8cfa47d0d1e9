// The simulated cards of the state file, seen as a card backend.
#pragma once

#include "driver/sim/CardBackend.h"
#include "driver/sim/SimCards.h"

namespace BrevantCards {

class TSimBackend : public TCardBackend {
public:
    explicit TSimBackend(std::unique_ptr<BrevantSim::TSimFile> file) : FCards(std::move(file)) {}

    int32_t Count() const override { return FCards.Count(); }
    bool Answers(uint32_t card) const override { return FCards.Answers(card); }
    bool Query(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const override
    {
        return FCards.Query(card, deviceId, name, nameSize);
    }
    // Simulated cards sit on no bus.
    uint32_t Base(uint32_t) const override { return 0; }
    uint8_t ReadRegister(uint32_t card, uint32_t offset) const override { return FCards.ReadRegister(card, offset); }
    bool WriteRegister(uint32_t card, uint32_t offset, uint8_t value) override
    {
        return FCards.WriteRegister(card, offset, value);
    }

private:
    BrevantSim::TSimCards FCards;
};

}   // namespace BrevantCards
