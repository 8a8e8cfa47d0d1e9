// SPDX-License-Identifier: MIT
// The simulated cards as the driver operations and the command-line tool see
// them: the card table and each card's byte registers in the shared state
// file. The table is kept from the last look at the file, and every operation
// answers for it without looking again: a file that has shrunk or gone bad
// shows no cards, and one that a reset put in its place is taken up at the
// next look. Each table seen gets an identity of its own (TableId), so that a
// caller can tell when the cards behind the numbers may have changed.
#pragma once

#include "driver/CardRegisters.h"
#include "driver/sim/SimFile.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace BrevantSim {

constexpr int SimTableLifeMs = 100;

class TSimCards {
public:
    // Looks at the file once.
    explicit TSimCards(std::unique_ptr<TSimFile> file);
    // No file could be opened at `path` (empty: there is no path), and
    // `problem` says why: there are no cards until a look opens it.
    TSimCards(std::string path, std::string problem);

    // Reads the card table again when `now` is given or the last look is
    // SimTableLifeMs old (or a read has found the registers gone), first
    // opening the file that took the place of the one open.
    void Look(bool now) const;
    // Changes whenever a look finds a table other than the one before: another
    // file, other cards in it, or no valid table where there was one.
    uint64_t TableId() const;
    // Why the last look found no cards ("card state file 'PATH': ..."), or
    // empty.
    std::string Problem() const;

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
    void LookLocked(bool now) const;
    bool AnswersLocked(uint32_t card) const;
    // The card's registers; false when the card does not answer or the file
    // no longer holds them.
    bool ReadRegisters(uint32_t card, TSimRegisters& registers) const;
    bool WriteRegisters(uint32_t card, size_t field, const void* data, size_t size);

    mutable std::mutex FMutex;
    std::string FPath;
    mutable std::unique_ptr<TSimFile> FFile;
    mutable std::unique_ptr<TSimImage> FTable;   // null while the file is not valid
    mutable int64_t FNextLookMs = 0;
    mutable uint64_t FTableId = 0;
    mutable std::string FProblem;
};

}   // namespace BrevantSim
