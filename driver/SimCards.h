// The simulated cards as the driver operations and the command-line tool see
// them: the card table and each card's byte registers, read and written in
// the shared state file.
#pragma once

#include "driver/SimFile.h"

#include <cstdint>
#include <memory>

namespace BrevantSim {

// Register offsets of a card.
constexpr uint32_t RegOutputsLow = 0;
constexpr uint32_t RegInputsLow = 1;
constexpr uint32_t RegOutputsHigh = 4;
constexpr uint32_t RegInputsHigh = 5;

class TSimCards {
public:
    // Without a file there are no cards.
    explicit TSimCards(std::unique_ptr<TSimFile> file);

    int32_t Count() const;
    // The card number exists and the card answers.
    bool Answers(uint32_t card) const;
    // Copies the card's identifier and as much of its name as fits in
    // `*nameSize` bytes (zero-terminated), and sets `*nameSize` to the bytes
    // written. Any pointer may be null. False when the card does not answer.
    bool Query(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const;

    // A register byte; 0 for offsets without a register and cards that do
    // not answer. With loopback on, the input registers read the outputs.
    uint8_t ReadRegister(uint32_t card, uint32_t offset) const;
    // Writes an output register; other offsets ignore the write. False when
    // the card does not answer.
    bool WriteRegister(uint32_t card, uint32_t offset, uint8_t value);

    uint16_t Outputs(uint32_t card) const;
    // The inputs as the card reads them (loopback included).
    uint16_t Inputs(uint32_t card) const;
    void SetInputs(uint32_t card, uint16_t value);
    bool Loopback(uint32_t card) const;
    void SetLoopback(uint32_t card, bool on);

private:
    std::unique_ptr<TSimFile> FFile;
};

}  // namespace BrevantSim
