// Declared cards reached through the kernel: ISA cards through /dev/port,
// PCI cards through the sysfs resource file of their I/O BAR. Each card's
// file is opened once, here, and only its eight registers are ever read or
// written, one byte per pread or pwrite.
#pragma once

#include "driver/sim/CardBackend.h"
#include "driver/sim/CardsFile.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace BrevantCards {

class THardwareCards : public TCardBackend {
public:
    // `sysRoot` is put before /dev and /sys ("" for the system itself). A
    // card whose file cannot be opened keeps its number but does not answer;
    // Problems() says why, one line each.
    THardwareCards(const std::vector<TCardDeclaration>& cards, const std::string& sysRoot);
    ~THardwareCards() override;
    THardwareCards(const THardwareCards&) = delete;
    THardwareCards& operator=(const THardwareCards&) = delete;

    const std::vector<std::string>& Problems() const { return FProblems; }

    int32_t Count() const override;
    bool Answers(uint32_t card) const override;
    bool Query(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const override;
    uint32_t Base(uint32_t card) const override;
    uint8_t ReadRegister(uint32_t card, uint32_t offset) const override;
    bool WriteRegister(uint32_t card, uint32_t offset, uint8_t value) override;

private:
    struct TCard {
        std::string Name;
        uint32_t DeviceId = 0;
        uint32_t Base = 0;
        int File = -1;             // -1: the card does not answer
        off_t FirstRegister = 0;   // where offset 0 lies in the file
    };

    std::vector<TCard> FCards;
    std::vector<std::string> FProblems;
};

}   // namespace BrevantCards
