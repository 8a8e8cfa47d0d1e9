// SPDX-License-Identifier: MIT
#include "driver/modbus/LibraryCards.h"

#include "driver/Brevant.h"

namespace BrevantModbus {

void TLibraryCards::Relist()
{
    const int32_t count = GetNumCards();
    // A count of zero or below gives 0 cards.
    FCount = count > 0 ? static_cast<uint32_t>(count) : 0;
}

bool TLibraryCards::Answers(uint32_t card)
{
    uint32_t deviceId = 0;
    char name[256];
    uint32_t nameSize = sizeof name;
    // Only whether the query succeeds is used; the id and name it fills in are dropped.
    return QueryCardInfo(card, &deviceId, nullptr, &nameSize, name) != 0;
}

uint8_t TLibraryCards::Read(uint32_t card, uint32_t offset) { return RelInPortB(card, offset) & 0xFF; }

bool TLibraryCards::Write(uint32_t card, uint32_t offset, uint8_t value)
{
    return RelOutPortB(card, offset, value) != 0;
}

}   // namespace BrevantModbus
