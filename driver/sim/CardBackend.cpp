// SPDX-License-Identifier: MIT
#include "driver/sim/CardBackend.h"

#include <algorithm>
#include <cstring>

namespace BrevantCards {

// Every caller holds FMutex when it calls this. With nothing listed yet, it binds the set this
// look found, so a first operation made without List answers for that set. After that it is false
// from the moment Look replaces the set until List binds the new one.
bool TCardBackend::LookAtListedSet(TLook when)
{
    // The look comes first so that CurrentSet below already reflects any replacement this look
    // made.
    Look(when);
    if (!FListed)
        FListed = CurrentSet();
    return *FListed == CurrentSet();
}

int32_t TCardBackend::List()
{
    std::lock_guard lock(FMutex);
    Look(TLook::lkNow);
    // List rebinds unconditionally, which is how card numbers from a replaced set become usable
    // again.
    FListed = CurrentSet();
    return CountInSet();
}

bool TCardBackend::Answers(uint32_t card)
{
    std::lock_guard lock(FMutex);
    return LookAtListedSet(TLook::lkNow) && AnswersInSet(card);
}

bool TCardBackend::Query(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize)
{
    std::lock_guard lock(FMutex);
    return LookAtListedSet(TLook::lkNow) && QueryInSet(card, deviceId, name, nameSize);
}

uint32_t TCardBackend::Base(uint32_t card)
{
    std::lock_guard lock(FMutex);
    return LookAtListedSet(TLook::lkNow) ? BaseInSet(card) : 0;
}

uint8_t TCardBackend::ReadRegister(uint32_t card, uint32_t offset)
{
    std::lock_guard lock(FMutex);
    // lkWhenDue lets a backend skip looking on frequent register reads, so a replacement may go
    // unseen until the backend next looks.
    return LookAtListedSet(TLook::lkWhenDue) ? ReadInSet(card, offset) : 0;
}

bool TCardBackend::WriteRegister(uint32_t card, uint32_t offset, uint8_t value)
{
    std::lock_guard lock(FMutex);
    return LookAtListedSet(TLook::lkNow) && WriteInSet(card, offset, value);
}

std::optional<TCardSetId> TCardBackend::ListedSet(TLook when)
{
    std::lock_guard lock(FMutex);
    if (!LookAtListedSet(when))
        return std::nullopt;
    return CurrentSet();
}

std::vector<std::string> TCardBackend::Problems()
{
    std::lock_guard lock(FMutex);
    return ProblemsOfSet();
}

void CopyCardName(std::string_view name, char* buffer, uint32_t* nameSize)
{
    if (!nameSize)
        return;
    // A null buffer counts as zero capacity, so only *nameSize is written.
    const uint32_t capacity = buffer ? *nameSize : 0;
    if (capacity == 0) {
        *nameSize = 0;
        return;
    }
    // One byte is kept for the terminator. A 5-byte name with *nameSize 4 copies 3 bytes and
    // leaves *nameSize at 4.
    const size_t length = std::min<size_t>(name.size(), capacity - 1);
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
    *nameSize = static_cast<uint32_t>(length + 1);
}

}   // namespace BrevantCards
