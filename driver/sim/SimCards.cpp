// SPDX-License-Identifier: MIT
#include "driver/sim/SimCards.h"

#include "driver/sim/CardBackend.h"
#include "driver/sim/SimFileChecks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ctime>

namespace BrevantSim {

namespace {

// Whole seconds become milliseconds and the nanoseconds are truncated to milliseconds, so tv_sec 5
// with tv_nsec 250000000 gives 5250. The monotonic clock does not jump when the wall clock is set,
// so a look deadline cannot be pushed far into the future.
int64_t NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Byte offset of one card's registers in the file. For card 2 it is the start of the Registers
// array plus two register blocks.
constexpr size_t RegistersAt(uint32_t card) { return offsetof(TSimImage, Registers) + card * sizeof(TSimRegisters); }

}   // namespace

// FPath is declared before FFile, so Path() is read before the file is moved away. A null file
// leaves FPath empty, which disables every look.
TSimCards::TSimCards(std::unique_ptr<TSimFile> file) : FPath(file ? file->Path() : ""), FFile(std::move(file))
{
    Look(true);
}

// FFile and FTable start null, so the first look with a non-empty path tries to open the file.
TSimCards::TSimCards(std::string path, std::string problem) : FPath(std::move(path)), FProblem(std::move(problem)) {}

void TSimCards::Look(bool now) const
{
    std::lock_guard lock(FMutex);
    LookLocked(now);
}

void TSimCards::LookLocked(bool now) const
{
    // With no path there is nothing to look at, and the problem given at construction stays.
    if (FPath.empty())
        return;
    const int64_t time = NowMs();
    if (!now && time < FNextLookMs)
        return;
    // The deadline is set before the attempt, so a file that fails to open or read is tried again
    // at most once every SimTableLifeMs unless `now` is given.
    FNextLookMs = time + SimTableLifeMs;
    const bool hadTable = FTable != nullptr;
    // The old table's checksum is kept so that changed card contents in the same file still change
    // the table identity.
    const uint32_t checksum = hadTable ? FTable->Checksum : 0;
    bool replaced = false;
    std::string problem;
    if (!FFile) {
        // Never opened: tried as on first use.
        FFile = TSimFile::Open(FPath, problem);
        if (!FFile) {
            FProblem = SimStateFileProblem(FPath, problem);
            return;
        }
        replaced = true;
    } else if (FFile->Replaced()) {
        // Not created again: a file that was removed stays away until a
        // command makes one.
        std::unique_ptr<TSimFile> successor = TSimFile::Open(FFile->Path(), problem, false);
        if (successor) {
            FFile = std::move(successor);
            replaced = true;
        }
    }
    // `problem` is set only when a needed open failed. The table is then dropped rather than kept
    // from a file that may be gone.
    if (problem.empty()) {
        if (!FTable)
            FTable = std::make_unique<TSimImage>();
        if (!FFile->ReadImage(*FTable, problem))
            FTable.reset();
    } else {
        FTable.reset();
    }
    FProblem = problem.empty() ? "" : SimStateFileProblem(FPath, problem);
    // For example, when another process adds a card to the same file, the checksum differs and the
    // identity moves on. A table that is still invalid leaves it unchanged.
    if (replaced || hadTable != (FTable != nullptr) || (FTable && FTable->Checksum != checksum))
        ++FTableId;
}

uint64_t TSimCards::TableId() const
{
    std::lock_guard lock(FMutex);
    return FTableId;
}

std::string TSimCards::Problem() const
{
    std::lock_guard lock(FMutex);
    return FProblem;
}

int32_t TSimCards::Count() const
{
    std::lock_guard lock(FMutex);
    // This counts table entries, including numbers whose card is not present.
    return FTable ? static_cast<int32_t>(FTable->CardCount) : 0;
}

bool TSimCards::AnswersLocked(uint32_t card) const
{
    // The cached table decides which cards answer, but their registers are always read from the
    // file itself.
    return FTable && card < FTable->CardCount && FTable->Cards[card].Present != 0;
}

bool TSimCards::Answers(uint32_t card) const
{
    std::lock_guard lock(FMutex);
    return AnswersLocked(card);
}

bool TSimCards::Query(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const
{
    std::lock_guard lock(FMutex);
    if (!AnswersLocked(card))
        return false;
    const TSimCardEntry& entry = FTable->Cards[card];
    if (deviceId)
        *deviceId = entry.DeviceId;
    BrevantCards::CopyCardName(std::string_view(entry.Name, strnlen(entry.Name, SimNameCapacity - 1)), name, nameSize);
    return true;
}

bool TSimCards::ReadRegisters(uint32_t card, TSimRegisters& registers) const
{
    std::lock_guard lock(FMutex);
    if (!AnswersLocked(card))
        return false;
    if (FFile->Read(RegistersAt(card), &registers, sizeof registers))
        return true;
    // A zero deadline makes the next Look(false) read the table again instead of waiting out
    // SimTableLifeMs.
    FNextLookMs = 0;   // the file has shrunk: look at it on the next access
    return false;
}

bool TSimCards::WriteRegisters(uint32_t card, size_t field, const void* data, size_t size)
{
    std::lock_guard lock(FMutex);
    // FFile is non-null here, because a table exists only after a file was opened. The file's
    // Write refuses bytes past its end.
    return AnswersLocked(card) && FFile->Write(RegistersAt(card) + field, data, size);
}

uint8_t TSimCards::ReadRegister(uint32_t card, uint32_t offset) const
{
    // Offsets other than these four read as 0 without touching the file.
    if (offset != CardRegisters::OutputsLow && offset != CardRegisters::OutputsHigh &&
        offset != CardRegisters::InputsLow && offset != CardRegisters::InputsHigh)
        return 0;
    TSimRegisters regs{};
    if (!ReadRegisters(card, regs))
        return 0;
    const bool loopback = regs.Loopback != 0;
    switch (offset) {
    case CardRegisters::OutputsLow: return regs.Outputs[0];
    case CardRegisters::OutputsHigh: return regs.Outputs[1];
    case CardRegisters::InputsLow: return loopback ? regs.Outputs[0] : regs.Inputs[0];
    default: return loopback ? regs.Outputs[1] : regs.Inputs[1];
    }
}

// Only the two output bytes can be written. Any other offset just reports whether the card
// answers.
bool TSimCards::WriteRegister(uint32_t card, uint32_t offset, uint8_t value)
{
    if (offset == CardRegisters::OutputsLow)
        return WriteRegisters(card, offsetof(TSimRegisters, Outputs), &value, 1);
    if (offset == CardRegisters::OutputsHigh)
        return WriteRegisters(card, offsetof(TSimRegisters, Outputs) + 1, &value, 1);
    return Answers(card);
}

uint16_t TSimCards::Outputs(uint32_t card) const
{
    // The low byte and the high byte shifted up by 8 are joined. For example, 0x34 and 0x12 give
    // 0x1234.
    return static_cast<uint16_t>(ReadRegister(card, CardRegisters::OutputsLow) |
                                 ReadRegister(card, CardRegisters::OutputsHigh) << 8);
}

uint16_t TSimCards::Inputs(uint32_t card) const
{
    return static_cast<uint16_t>(ReadRegister(card, CardRegisters::InputsLow) |
                                 ReadRegister(card, CardRegisters::InputsHigh) << 8);
}

void TSimCards::SetInputs(uint32_t card, uint16_t value)
{
    // 0x1234 is stored as {0x34, 0x12}, and both bytes go in a single write.
    const uint8_t bytes[2] = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
    WriteRegisters(card, offsetof(TSimRegisters, Inputs), bytes, sizeof bytes);
}

bool TSimCards::Loopback(uint32_t card) const
{
    TSimRegisters regs{};
    return ReadRegisters(card, regs) && regs.Loopback != 0;
}

void TSimCards::SetLoopback(uint32_t card, bool on)
{
    const uint8_t value = on ? 1 : 0;
    WriteRegisters(card, offsetof(TSimRegisters, Loopback), &value, 1);
}

}   // namespace BrevantSim
