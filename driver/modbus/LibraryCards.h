// SPDX-License-Identifier: MIT
// The cards of the driver library, through its exported operations only, so
// that the server serves whatever the library serves: simulated cards,
// declared cards or the card service.
#pragma once

#include "driver/modbus/CardSource.h"

namespace BrevantModbus {

class TLibraryCards : public TCardSource {
public:
    void Relist() override;
    bool Answers(uint32_t card) override;
    uint8_t Read(uint32_t card, uint32_t offset) override;
    bool Write(uint32_t card, uint32_t offset, uint8_t value) override;

    // The number of cards the latest listing found, 0 when none.
    uint32_t Count() const { return FCount; }

private:
    uint32_t FCount = 0;
};

}   // namespace BrevantModbus
