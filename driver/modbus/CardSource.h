// SPDX-License-Identifier: MIT
// The cards as the Modbus server reaches them: the driver library's
// operations behind an interface, so that the request handling can also run
// on cards held in memory (tests, fuzzing).
#pragma once

#include <cstdint>
#include <mutex>

namespace BrevantModbus {

// A card's registers: outputs 0-7 and 8-15 at offsets 0 and 4, inputs 0-7
// and 8-15 at offsets 1 and 5.
constexpr uint32_t OutputsLow = 0;
constexpr uint32_t InputsLow = 1;
constexpr uint32_t OutputsHigh = 4;
constexpr uint32_t InputsHigh = 5;

class TCardSource {
public:
    virtual ~TCardSource() = default;

    // Lists the cards again: a card number names the card it had in the
    // latest listing.
    virtual void Relist() = 0;
    // The card exists in the latest listing and answers.
    virtual bool Answers(uint32_t card) = 0;
    virtual uint8_t Read(uint32_t card, uint32_t offset) = 0;
    // False when the card does not answer.
    virtual bool Write(uint32_t card, uint32_t offset, uint8_t value) = 0;

    // Held for each request and each change of outputs, so that clients on
    // other threads never interleave a read and the write that follows it.
    std::mutex& Lock() { return FLock; }

    uint16_t Outputs(uint32_t card) { return Word(card, OutputsLow, OutputsHigh); }
    uint16_t Inputs(uint32_t card) { return Word(card, InputsLow, InputsHigh); }
    // Writes the output registers whose byte differs from `before`; false
    // when the card refused a write.
    bool SetOutputs(uint32_t card, uint16_t before, uint16_t after)
    {
        const bool lowDone = (before & 0xFF) == (after & 0xFF) || Write(card, OutputsLow, after & 0xFF);
        return lowDone && ((before >> 8) == (after >> 8) || Write(card, OutputsHigh, after >> 8));
    }

private:
    uint16_t Word(uint32_t card, uint32_t low, uint32_t high)
    {
        return static_cast<uint16_t>(Read(card, low) | Read(card, high) << 8);
    }

    std::mutex FLock;
};

}   // namespace BrevantModbus
