/*
 * Serves the simulated cards from a state image mapped from a file that other processes share. The
 * image holds the card table (count, presence, identifier, name) and, for each card, two output
 * bytes, two input bytes and a loopback flag. Each per-card method first asks Answers, so a number
 * past the count or an absent card reads 0 and takes no writes. Register and count accesses use
 * relaxed atomics. Query alone takes the file's shared lock, so it reads a table entry whole
 * against a concurrent rewrite.
 */
#include "driver/SimCards.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace BrevantSim {

namespace {

// Other processes change the mapped bytes at any time: every access to a
// register or to the card count is a single relaxed atomic one.
template <class T>
T Load(T& cell)
{
    return std::atomic_ref<T>(cell).load(std::memory_order_relaxed);
}

template <class T>
void Store(T& cell, T value)
{
    std::atomic_ref<T>(cell).store(value, std::memory_order_relaxed);
}

}  // namespace

TSimCards::TSimCards(std::unique_ptr<TSimFile> file) : FFile(std::move(file))
{
}

int32_t TSimCards::Count() const
{
    if (!FFile)
        return 0;
    // The stored count is clamped to SimMaxCards, so a card number from it never indexes past the
    // Cards array.
    return static_cast<int32_t>(std::min(Load(FFile->Image().CardCount), SimMaxCards));
}

bool TSimCards::Answers(uint32_t card) const
{
    // With no file, Count() is 0, so the comparison fails before FFile is dereferenced.
    return card < static_cast<uint32_t>(Count()) && Load(FFile->Image().Cards[card].Present) != 0;
}

bool TSimCards::Query(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const
{
    if (!FFile)
        return false;
    // The table is rewritten only under the exclusive lock: read it whole.
    TSimFile::TLock lock(*FFile, false);
    if (!Answers(card))
        return false;
    const TSimCardEntry& entry = FFile->Image().Cards[card];
    if (deviceId)
        *deviceId = entry.DeviceId;
    if (nameSize) {
        // A null name counts as capacity 0: *nameSize becomes 0 and nothing is written.
        const uint32_t capacity = name ? *nameSize : 0;
        if (capacity == 0) {
            *nameSize = 0;
        } else {
            // One byte is kept for the terminator. With capacity 4 and the name "Relay", three
            // bytes "Rel" are copied and *nameSize becomes 4.
            const size_t length = std::min<size_t>(strnlen(entry.Name, SimNameCapacity - 1), capacity - 1);
            std::memcpy(name, entry.Name, length);
            name[length] = '\0';
            *nameSize = static_cast<uint32_t>(length + 1);
        }
    }
    return true;
}

uint8_t TSimCards::ReadRegister(uint32_t card, uint32_t offset) const
{
    if (!Answers(card))
        return 0;
    TSimRegisters& regs = FFile->Image().Registers[card];
    const bool loopback = Load(regs.Loopback) != 0;
    switch (offset) {
    case RegOutputsLow:
        return Load(regs.Outputs[0]);
    case RegOutputsHigh:
        return Load(regs.Outputs[1]);
    case RegInputsLow:
        // With loopback on, each input register reads its matching output register.
        return Load(loopback ? regs.Outputs[0] : regs.Inputs[0]);
    case RegInputsHigh:
        return Load(loopback ? regs.Outputs[1] : regs.Inputs[1]);
    default:
        return 0;
    }
}

bool TSimCards::WriteRegister(uint32_t card, uint32_t offset, uint8_t value)
{
    if (!Answers(card))
        return false;
    TSimRegisters& regs = FFile->Image().Registers[card];
    // Writes to input or unknown offsets are dropped but still report success when the card
    // answers.
    if (offset == RegOutputsLow)
        Store(regs.Outputs[0], value);
    else if (offset == RegOutputsHigh)
        Store(regs.Outputs[1], value);
    return true;
}

uint16_t TSimCards::Outputs(uint32_t card) const
{
    // With a low byte of 0x12 and a high byte of 0x34, the result is 0x3412.
    return static_cast<uint16_t>(ReadRegister(card, RegOutputsLow) | ReadRegister(card, RegOutputsHigh) << 8);
}

uint16_t TSimCards::Inputs(uint32_t card) const
{
    return static_cast<uint16_t>(ReadRegister(card, RegInputsLow) | ReadRegister(card, RegInputsHigh) << 8);
}

void TSimCards::SetInputs(uint32_t card, uint16_t value)
{
    if (!Answers(card))
        return;
    TSimRegisters& regs = FFile->Image().Registers[card];
    // The raw inputs are stored even with loopback on. They read back again once loopback is
    // switched off.
    Store(regs.Inputs[0], static_cast<uint8_t>(value & 0xFF));
    Store(regs.Inputs[1], static_cast<uint8_t>(value >> 8));
}

bool TSimCards::Loopback(uint32_t card) const
{
    return Answers(card) && Load(FFile->Image().Registers[card].Loopback) != 0;
}

void TSimCards::SetLoopback(uint32_t card, bool on)
{
    if (Answers(card))
        Store(FFile->Image().Registers[card].Loopback, static_cast<uint8_t>(on ? 1 : 0));
}

}  // namespace BrevantSim
