// SPDX-License-Identifier: MIT
// A stand-in for the driver library: answers from a scripted table of cards
// and records every call with its arguments, in order.
#pragma once

#include "driver/CardRegisters.h"
#include "relvane/CardDriver.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TScriptedCard {
    bool Answers = true;
    uint32_t DeviceId = 0;
    std::string Name;
    // The name size handed back; the name's length plus its zero when unset.
    std::optional<uint32_t> ReportedSize;
    // Registers by offset (driver/CardRegisters.h).
    std::array<uint8_t, 8> Registers{};
};

class TRecordingDriver {
public:
    // The operations answer from this object while it lives (one at a time).
    TRecordingDriver();
    ~TRecordingDriver();
    TRecordingDriver(const TRecordingDriver&) = delete;
    TRecordingDriver& operator=(const TRecordingDriver&) = delete;

    TCardDriver Operations() const;

    std::vector<TScriptedCard> Cards;
    // What GetNumCards answers; the size of Cards when unset.
    std::optional<int32_t> Count;
    // What BrevantLastProblem answers: the library's reason for having no cards.
    std::string Problem;
    // Calls as "GetNumCards()", "QueryCardInfo(1)", "RelInPortB(2,5)",
    // "RelOutPortB(2,4,0x10)", "BrevantLastProblem(256)".
    std::vector<std::string> Calls;

    // The calls since the last time they were taken.
    std::vector<std::string> TakeCalls();
    uint8_t& Register(uint32_t card, uint32_t offset) { return Cards.at(card).Registers.at(offset); }

    // The library's register model: a card number that does not answer reads 0.
    int32_t GetNumCards();
    uint32_t QueryCardInfo(uint32_t card, uint32_t* deviceId, uint32_t* base, uint32_t* nameSize, char* name);
    uint32_t RelInPortB(uint32_t card, uint32_t offset);
    uint32_t RelOutPortB(uint32_t card, uint32_t offset, uint32_t value);
    int32_t BrevantLastProblem(char* text, uint32_t size);

private:
    TScriptedCard* Answering(uint32_t card);
};
