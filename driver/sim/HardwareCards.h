// SPDX-License-Identifier: MIT
// Declared cards reached through the kernel: ISA cards through /dev/port,
// PCI cards through the sysfs resource file of their I/O BAR. Each card's
// file is opened once, here, and only its eight registers are ever read or
// written, one byte per pread or pwrite. A card declared read-only is never
// written; a card whose file stops answering (its device went away) stops
// answering, with a problem saying why. The cards file is read once per
// process, so the set of cards never changes under a process.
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
    // card whose line could not be read, whose file cannot be opened or whose
    // ports overlap those of a card before it keeps its number but does not
    // answer. Problems() holds `problems` (those found in reading the cards
    // file), then one line for each card that cannot be opened.
    THardwareCards(const std::vector<TCardDeclaration>& cards, const std::string& sysRoot,
                   std::vector<std::string> problems = {});
    ~THardwareCards() override;
    THardwareCards(const THardwareCards&) = delete;
    THardwareCards& operator=(const THardwareCards&) = delete;

protected:
    void Look(TLook) override {}
    TCardSetId CurrentSet() const override { return 0; }
    int32_t CountInSet() const override;
    bool AnswersInSet(uint32_t card) const override;
    bool QueryInSet(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const override;
    uint32_t BaseInSet(uint32_t card) const override;
    uint8_t ReadInSet(uint32_t card, uint32_t offset) override;
    bool WriteInSet(uint32_t card, uint32_t offset, uint8_t value) override;
    std::vector<std::string> ProblemsOfSet() const override { return FProblems; }

private:
    struct TCard {
        std::string Name;
        uint32_t DeviceId = 0;
        uint32_t Base = 0;
        bool ReadOnly = false;     // its registers are never written
        int File = -1;             // -1: the card does not answer
        off_t FirstRegister = 0;   // where offset 0 lies in the file
        // The I/O ports the card takes (a PCI card: its whole BAR), once known.
        bool Claims = false;
        uint64_t FirstPort = 0;
        uint64_t LastPort = 0;
    };

    // The card's file failed: it answers no more.
    void Lose(uint32_t card, const std::string& why);

    // Where the card's registers lie, or why it cannot be served.
    std::string Locate(const TCardDeclaration& declaration, const std::string& sysRoot, TCard& card,
                       std::string& registersPath, const char*& needs) const;

    std::vector<TCard> FCards;
    std::vector<std::string> FProblems;
};

}   // namespace BrevantCards
