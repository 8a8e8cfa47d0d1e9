// What the driver operations need from a set of cards, whether simulated or
// reached on the bus: the card count, each card's identity and its byte
// registers at offsets 0-7.
#pragma once

#include <cstdint>

namespace BrevantCards {

class TCardBackend {
public:
    virtual ~TCardBackend() = default;

    virtual int32_t Count() const = 0;
    // The card number exists and the card answers.
    virtual bool Answers(uint32_t card) const = 0;
    // Copies the card's identifier and as much of its name as fits in
    // `*nameSize` bytes (zero-terminated), and sets `*nameSize` to the bytes
    // written. Any pointer may be null. False when the card does not answer.
    virtual bool Query(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const = 0;
    // The card's address on its bus; 0 when it has none.
    virtual uint32_t Base(uint32_t card) const = 0;
    // A register byte; 0 for offsets without a register and cards that do
    // not answer.
    virtual uint8_t ReadRegister(uint32_t card, uint32_t offset) const = 0;
    // False when the card does not answer; offsets without a register ignore
    // the write.
    virtual bool WriteRegister(uint32_t card, uint32_t offset, uint8_t value) = 0;
};

}   // namespace BrevantCards
