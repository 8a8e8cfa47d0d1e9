#include "driver/sim/SimCards.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ctime>

namespace BrevantSim {

namespace {

int64_t NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

constexpr size_t RegistersAt(uint32_t card) { return offsetof(TSimImage, Registers) + card * sizeof(TSimRegisters); }

}   // namespace

TSimCards::TSimCards(std::unique_ptr<TSimFile> file) : FFile(std::move(file)) { Refresh(true); }

void TSimCards::Refresh(bool now) const
{
    if (!FFile)
        return;
    const int64_t time = NowMs();
    if (!now && time < FNextLookMs)
        return;
    FNextLookMs = time + SimTableLifeMs;
    if (FFile->Replaced()) {
        // Not created again: a file that was removed stays away until a
        // command makes one.
        std::string ignored;
        std::unique_ptr<TSimFile> successor = TSimFile::Open(FFile->Path(), ignored, false);
        if (!successor) {
            FTable.reset();
            return;
        }
        FFile = std::move(successor);
    }
    if (!FTable)
        FTable = std::make_unique<TSimImage>();
    std::string ignored;
    if (!FFile->ReadImage(*FTable, ignored))
        FTable.reset();
}

int32_t TSimCards::Count() const
{
    std::lock_guard lock(FMutex);
    Refresh(true);
    return FTable ? static_cast<int32_t>(FTable->CardCount) : 0;
}

bool TSimCards::AnswersLocked(uint32_t card) const
{
    return FTable && card < FTable->CardCount && FTable->Cards[card].Present != 0;
}

bool TSimCards::Answers(uint32_t card) const
{
    std::lock_guard lock(FMutex);
    Refresh(true);
    return AnswersLocked(card);
}

bool TSimCards::Query(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const
{
    std::lock_guard lock(FMutex);
    Refresh(true);
    if (!AnswersLocked(card))
        return false;
    const TSimCardEntry& entry = FTable->Cards[card];
    if (deviceId)
        *deviceId = entry.DeviceId;
    if (nameSize) {
        const uint32_t capacity = name ? *nameSize : 0;
        if (capacity == 0) {
            *nameSize = 0;
        } else {
            const size_t length = std::min<size_t>(strnlen(entry.Name, SimNameCapacity - 1), capacity - 1);
            std::memcpy(name, entry.Name, length);
            name[length] = '\0';
            *nameSize = static_cast<uint32_t>(length + 1);
        }
    }
    return true;
}

bool TSimCards::ReadRegisters(uint32_t card, TSimRegisters& registers) const
{
    std::lock_guard lock(FMutex);
    Refresh(false);
    if (!AnswersLocked(card))
        return false;
    if (FFile->Read(RegistersAt(card), &registers, sizeof registers))
        return true;
    FNextLookMs = 0;   // the file has shrunk: look at it on the next access
    return false;
}

bool TSimCards::WriteRegisters(uint32_t card, size_t field, const void* data, size_t size)
{
    std::lock_guard lock(FMutex);
    // Afresh, so that a write does not go to a file that a reset has replaced.
    Refresh(true);
    return AnswersLocked(card) && FFile->Write(RegistersAt(card) + field, data, size);
}

uint8_t TSimCards::ReadRegister(uint32_t card, uint32_t offset) const
{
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
