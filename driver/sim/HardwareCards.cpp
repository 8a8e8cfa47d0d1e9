#include "driver/sim/HardwareCards.h"

#include "driver/sim/PciResources.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace BrevantCards {

namespace {

std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// Opens `path` for reading and writing registers; -1 and `error` on failure.
int OpenRegisters(const std::string& path, const char* needs, std::string& error)
{
    const int file = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) {
        const int cause = errno;
        error = path + ": " + std::strerror(cause);
        if (cause == EACCES || cause == EPERM)
            error += std::string(" (") + needs + ")";
    }
    return file;
}

}   // namespace

THardwareCards::THardwareCards(const std::vector<TCardDeclaration>& cards, const std::string& sysRoot)
{
    for (const TCardDeclaration& declaration : cards) {
        TCard card;
        card.Name = declaration.Name;
        card.DeviceId = declaration.DeviceId.value_or(0);
        std::string error;
        if (declaration.Bus == TCardBus::cbPort) {
            card.Base = declaration.PortBase;
            card.FirstRegister = declaration.PortBase;
            card.File = OpenRegisters(sysRoot + "/dev/port", "needs root or CAP_SYS_RAWIO", error);
        } else {
            const std::string folder = sysRoot + "/sys/bus/pci/devices/" + declaration.PciAddress;
            const std::string bar = "BAR " + std::to_string(declaration.Bar);
            std::optional<TPciBar> range = ReadPciBar(folder, declaration.Bar, error);
            std::optional<uint32_t> id = declaration.DeviceId;
            if (range && !range->Io)
                error = folder + ": " + bar + " is not an I/O port range";
            else if (range && (range->End < range->Start || range->End - range->Start + 1 < CardRegisterCount))
                error = folder + ": " + bar + " (" + Hex(range->Start) + "-" + Hex(range->End) + ") is smaller than " +
                        std::to_string(CardRegisterCount) + " ports";
            else if (range && !id)
                id = ReadPciDeviceId(folder, error);
            if (error.empty()) {
                card.Base = static_cast<uint32_t>(range->Start);
                card.DeviceId = *id;
                card.File = OpenRegisters(folder + "/resource" + std::to_string(declaration.Bar),
                                          "a udev rule can give it to a group", error);
            }
        }
        if (card.File < 0)
            FProblems.push_back("card " + std::to_string(FCards.size()) + " '" + card.Name +
                                "' does not answer: " + error);
        FCards.push_back(std::move(card));
    }
}

THardwareCards::~THardwareCards()
{
    for (const TCard& card : FCards)
        if (card.File >= 0)
            close(card.File);
}

int32_t THardwareCards::Count() const { return static_cast<int32_t>(std::min<size_t>(FCards.size(), INT32_MAX)); }

bool THardwareCards::Answers(uint32_t card) const { return card < FCards.size() && FCards[card].File >= 0; }

bool THardwareCards::Query(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const
{
    if (!Answers(card))
        return false;
    const TCard& entry = FCards[card];
    if (deviceId)
        *deviceId = entry.DeviceId;
    if (nameSize) {
        const uint32_t capacity = name ? *nameSize : 0;
        if (capacity == 0) {
            *nameSize = 0;
        } else {
            const size_t length = std::min<size_t>(entry.Name.size(), capacity - 1);
            std::memcpy(name, entry.Name.data(), length);
            name[length] = '\0';
            *nameSize = static_cast<uint32_t>(length + 1);
        }
    }
    return true;
}

uint32_t THardwareCards::Base(uint32_t card) const { return Answers(card) ? FCards[card].Base : 0; }

uint8_t THardwareCards::ReadRegister(uint32_t card, uint32_t offset) const
{
    if (!Answers(card) || offset >= CardRegisterCount)
        return 0;
    uint8_t value = 0;
    if (pread(FCards[card].File, &value, 1, FCards[card].FirstRegister + offset) != 1)
        return 0;
    return value;
}

bool THardwareCards::WriteRegister(uint32_t card, uint32_t offset, uint8_t value)
{
    if (!Answers(card))
        return false;
    if (offset < CardRegisterCount)
        (void)!pwrite(FCards[card].File, &value, 1, FCards[card].FirstRegister + offset);
    return true;
}

}   // namespace BrevantCards
