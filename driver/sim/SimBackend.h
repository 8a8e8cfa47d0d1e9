// SPDX-License-Identifier: MIT
// The simulated cards of the state file, seen as a card backend: each card
// table the backend finds in the file is a set of cards of its own.
#pragma once

#include "driver/sim/CardBackend.h"
#include "driver/sim/SimCards.h"

namespace BrevantCards {

class TSimBackend : public TCardBackend {
public:
    explicit TSimBackend(std::unique_ptr<BrevantSim::TSimFile> file) : FCards(std::move(file)) {}
    // No file could be opened at `path` (empty: there is no path), and
    // `problem` says why: there are no cards until a look opens it.
    TSimBackend(std::string path, std::string problem) : FCards(std::move(path), std::move(problem)) {}

protected:
    void Look(TLook when) override { FCards.Look(when == TLook::lkNow); }
    TCardSetId CurrentSet() const override { return FCards.TableId(); }
    int32_t CountInSet() const override { return FCards.Count(); }
    bool AnswersInSet(uint32_t card) const override { return FCards.Answers(card); }
    bool QueryInSet(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const override
    {
        return FCards.Query(card, deviceId, name, nameSize);
    }
    // Simulated cards sit on no bus.
    uint32_t BaseInSet(uint32_t) const override { return 0; }
    uint8_t ReadInSet(uint32_t card, uint32_t offset) override { return FCards.ReadRegister(card, offset); }
    bool WriteInSet(uint32_t card, uint32_t offset, uint8_t value) override
    {
        return FCards.WriteRegister(card, offset, value);
    }
    std::vector<std::string> ProblemsOfSet() const override
    {
        std::string problem = FCards.Problem();
        return problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::move(problem)};
    }

private:
    BrevantSim::TSimCards FCards;
};

}   // namespace BrevantCards
