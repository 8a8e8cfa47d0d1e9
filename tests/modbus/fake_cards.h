// SPDX-License-Identifier: MIT
// Cards held in memory for the request handler's tests, numbered as the
// driver library numbers them: a number names the card it had when the cards
// were last listed, and every number answers as absent once the set of cards
// has been replaced, until the cards are listed again.
#pragma once

#include "driver/modbus/CardSource.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ModbusTest {

struct TFakeCard {
    std::array<uint8_t, 8> Registers{};
    bool Answers = true;
    bool RefusesWrites = false;

    uint16_t Outputs() const
    {
        return static_cast<uint16_t>(Registers[BrevantModbus::OutputsLow] | Registers[BrevantModbus::OutputsHigh] << 8);
    }
    static TFakeCard WithLines(uint16_t outputs, uint16_t inputs)
    {
        TFakeCard card;
        card.Registers[BrevantModbus::OutputsLow] = outputs & 0xFF;
        card.Registers[BrevantModbus::OutputsHigh] = outputs >> 8;
        card.Registers[BrevantModbus::InputsLow] = inputs & 0xFF;
        card.Registers[BrevantModbus::InputsHigh] = inputs >> 8;
        return card;
    }
};

class TFakeCards : public BrevantModbus::TCardSource {
public:
    explicit TFakeCards(std::vector<TFakeCard> cards) : FCards(std::move(cards)) {}

    void Relist() override
    {
        FListed = FGeneration;
        ++Relists;
    }
    bool Answers(uint32_t card) override { return Live(card); }
    uint8_t Read(uint32_t card, uint32_t offset) override
    {
        return Live(card) && offset < 8 ? FCards[card].Registers[offset] : 0;
    }
    bool Write(uint32_t card, uint32_t offset, uint8_t value) override
    {
        if (!Live(card) || FCards[card].RefusesWrites)
            return false;
        if (offset < 8)
            FCards[card].Registers[offset] = value;
        ++Writes;
        return true;
    }

    // A new set of cards, as when the cards file or the simulated cards change.
    void Replace(std::vector<TFakeCard> cards)
    {
        FCards = std::move(cards);
        ++FGeneration;
    }
    TFakeCard& Card(uint32_t card) { return FCards.at(card); }

    int Relists = 0;
    int Writes = 0;

private:
    bool Live(uint32_t card) const { return FListed == FGeneration && card < FCards.size() && FCards[card].Answers; }

    std::vector<TFakeCard> FCards;
    int FGeneration = 0;
    int FListed = -1;
};

}   // namespace ModbusTest
