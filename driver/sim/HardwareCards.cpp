// SPDX-License-Identifier: MIT
#include "driver/sim/HardwareCards.h"

#include "driver/sim/PciResources.h"
#include "driver/sim/SimNames.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace BrevantCards {

using BrevantSim::SimPrintable;
using BrevantSim::SimQuoted;

namespace {

// The largest I/O port address a card's base can be given as.
constexpr uint64_t LastIoPort = UINT32_MAX;

std::string Hex(uint64_t value)
{
    char text[24];
    // Upper-case hex after 0x, as 1016 gives "0x3F8"; 24 bytes hold 0x, sixteen digits and the
    // terminator.
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::string PortRange(uint64_t first, uint64_t last) { return Hex(first) + "-" + Hex(last); }

// Opens `path` for reading and writing registers; -1 and `error` on failure.
int OpenRegisters(const std::string& path, const char* needs, std::string& error)
{
    // Read-write even for a read-only card, so every card's file needs the same permission to
    // open.
    const int file = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) {
        // errno is saved before strerror and the string building can change it.
        const int cause = errno;
        error = SimPrintable(path) + ": " + std::strerror(cause);
        // Only permission failures get the hint, as "/dev/port: Permission denied (needs root or
        // CAP_SYS_RAWIO)".
        if (cause == EACCES || cause == EPERM)
            error += std::string(" (") + needs + ")";
    }
    return file;
}

}   // namespace

std::string THardwareCards::Locate(const TCardDeclaration& declaration, const std::string& sysRoot, TCard& card,
                                   std::string& registersPath, const char*& needs) const
{
    if (declaration.Bus == TCardBus::cbPort) {
        // /dev/port offsets are port numbers, so the declared base is at once the card's base, the
        // file offset of register 0 and its first port; the card claims only its own registers,
        // base through base + CardRegisterCount - 1.
        card.Base = declaration.PortBase;
        card.FirstRegister = declaration.PortBase;
        card.FirstPort = declaration.PortBase;
        card.LastPort = declaration.PortBase + CardRegisterCount - 1;
        registersPath = sysRoot + "/dev/port";
        needs = "needs root or CAP_SYS_RAWIO";
        return "";
    }
    const std::string folder = sysRoot + "/sys/bus/pci/devices/" + declaration.PciAddress;
    const std::string bar = SimPrintable(folder) + ": BAR " + std::to_string(declaration.Bar);
    std::string error;
    const std::optional<TPciBar> range = ReadPciBar(folder, declaration.Bar, error);
    if (!range)
        return error;
    const std::string where = bar + " (" + PortRange(range->Start, range->End) + ")";
    // The checks run in this order so that the size is computed only once End is known to be at
    // least Start and cannot wrap; a BAR from 0xE000 to 0xE01F has 32 ports.
    if (!range->Io)
        return bar + " is not an I/O port range";
    if (range->End < range->Start)
        return where + " ends before it starts";
    if (range->End > LastIoPort)
        return where + " reaches beyond the I/O ports (" + PortRange(0, LastIoPort) + ")";
    if (range->End - range->Start + 1 < CardRegisterCount)
        return where + " is smaller than " + std::to_string(CardRegisterCount) + " ports";
    // The cast keeps every bit, since Start is at most End, which is at most LastIoPort.
    // FirstRegister stays 0 because the resource file begins at the BAR's start, and a PCI card
    // claims its whole BAR, not just its registers.
    card.Base = static_cast<uint32_t>(range->Start);
    card.FirstPort = range->Start;
    card.LastPort = range->End;
    registersPath = folder + "/resource" + std::to_string(declaration.Bar);
    needs = "a udev rule can give it to a group";
    return "";
}

THardwareCards::THardwareCards(const std::vector<TCardDeclaration>& cards, const std::string& sysRoot,
                               std::vector<std::string> problems)
    : FProblems(std::move(problems))
{
    for (const TCardDeclaration& declaration : cards) {
        TCard card;
        card.Name = declaration.Name;
        card.DeviceId = declaration.DeviceId.value_or(0);
        card.ReadOnly = declaration.ReadOnly;
        // A line that cannot be read was reported by whoever read the file.
        if (declaration.Problem) {
            // Pushed anyway so card numbers stay the declaration's index; File stays -1 and Claims
            // false, so it answers nothing and reserves no ports.
            FCards.push_back(std::move(card));
            continue;
        }
        std::string registersPath;
        const char* needs = "";
        std::string error = Locate(declaration, sysRoot, card, registersPath, needs);
        // Two cards on the same ports would let one card's writes land on
        // the other, on whichever bus each is declared.
        for (size_t other = 0; error.empty() && other < FCards.size(); ++other) {
            const TCard& earlier = FCards[other];
            // Inclusive ranges overlap when each starts no later than the other ends: 0x300-0x307
            // and 0x304-0x30F do, since 0x300 <= 0x30F and 0x304 <= 0x307. Only earlier cards that
            // claim their ports count, and the first overlap found is reported.
            if (earlier.Claims && card.FirstPort <= earlier.LastPort && earlier.FirstPort <= card.LastPort)
                error = "its ports " + PortRange(card.FirstPort, card.LastPort) + " overlap those of card " +
                        std::to_string(other) + " " + SimQuoted(earlier.Name) + " (" +
                        PortRange(earlier.FirstPort, earlier.LastPort) + ")";
        }
        // Set before the device identifier is read and the file opened, so a card that fails only
        // there still holds its ports against later cards.
        card.Claims = error.empty();
        if (error.empty() && declaration.Bus == TCardBus::cbPci && !declaration.DeviceId) {
            const std::string folder = sysRoot + "/sys/bus/pci/devices/" + declaration.PciAddress;
            // A failure here fills `error`, which also keeps the file from being opened.
            if (const std::optional<uint32_t> id = ReadPciDeviceId(folder, error))
                card.DeviceId = *id;
        }
        if (error.empty())
            card.File = OpenRegisters(registersPath, needs, error);
        // The size before the push is this card's number.
        if (card.File < 0)
            FProblems.push_back("card " + std::to_string(FCards.size()) + " " + SimQuoted(card.Name) +
                                " does not answer: " + error);
        FCards.push_back(std::move(card));
    }
}

THardwareCards::~THardwareCards()
{
    // Lost and unopened cards hold -1 and are skipped.
    for (const TCard& card : FCards)
        if (card.File >= 0)
            close(card.File);
}

int32_t THardwareCards::CountInSet() const { return static_cast<int32_t>(std::min<size_t>(FCards.size(), INT32_MAX)); }

bool THardwareCards::AnswersInSet(uint32_t card) const { return card < FCards.size() && FCards[card].File >= 0; }

bool THardwareCards::QueryInSet(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const
{
    if (!AnswersInSet(card))
        return false;
    const TCard& entry = FCards[card];
    if (deviceId)
        *deviceId = entry.DeviceId;
    CopyCardName(entry.Name, name, nameSize);
    return true;
}

uint32_t THardwareCards::BaseInSet(uint32_t card) const { return AnswersInSet(card) ? FCards[card].Base : 0; }

uint8_t THardwareCards::ReadInSet(uint32_t card, uint32_t offset)
{
    if (!AnswersInSet(card) || offset >= CardRegisterCount)
        return 0;
    uint8_t value = 0;
    const ssize_t read = pread(FCards[card].File, &value, 1, FCards[card].FirstRegister + offset);
    // An EINTR reads as 0 but keeps the card; a read of zero bytes means the file ended, and the
    // card is lost.
    if (read != 1 && !(read < 0 && errno == EINTR)) {
        Lose(card, read < 0 ? std::strerror(errno) : "its registers are gone");
        return 0;
    }
    return value;
}

void THardwareCards::Lose(uint32_t card, const std::string& why)
{
    TCard& lost = FCards[card];
    // Callers reach this only after AnswersInSet, so File is open here.
    close(lost.File);
    lost.File = -1;
    FProblems.push_back("card " + std::to_string(card) + " " + BrevantSim::SimQuoted(lost.Name) +
                        " stopped answering: " + why);
}

bool THardwareCards::WriteInSet(uint32_t card, uint32_t offset, uint8_t value)
{
    if (!AnswersInSet(card) || FCards[card].ReadOnly)
        return false;
    // An offset without a register writes nothing and still reports success; an EINTR failure
    // likewise keeps the card and returns true.
    if (offset < CardRegisterCount && pwrite(FCards[card].File, &value, 1, FCards[card].FirstRegister + offset) < 0 &&
        errno != EINTR) {
        Lose(card, std::strerror(errno));
        return false;
    }
    return true;
}

}   // namespace BrevantCards
