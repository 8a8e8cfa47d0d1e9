// SPDX-License-Identifier: MIT
#include "driver/sim/PciResources.h"

#include "driver/sim/SimNames.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace BrevantCards {

namespace {

// The kernel's flag for a resource in I/O port space.
constexpr uint64_t ResourceIo = 0x100;

bool ReadText(const std::string& path, std::string& text, std::string& error)
{
    // The whole file becomes one string, parsed afterwards by string streams; on a failed open,
    // `error` is the path and the errno text.
    std::ifstream in(path);
    if (!in) {
        error = BrevantSim::SimPrintable(path) + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}   // namespace

std::optional<TPciBar> ReadPciBar(const std::string& deviceFolder, uint32_t bar, std::string& error)
{
    const std::string path = deviceFolder + "/resource";
    std::string text;
    if (!ReadText(path, text, error))
        return std::nullopt;
    // One line per resource: start, end and flags, each as 0x and hex digits.
    std::istringstream lines(text);
    std::string line;
    // The BAR number is the line's index, counted from 0.
    for (uint32_t index = 0; std::getline(lines, line); ++index) {
        if (index != bar)
            continue;
        std::istringstream fields(line);
        TPciBar result;
        uint64_t flags = 0;
        // std::hex also accepts the 0x prefix, so "0x000000000000e000 0x000000000000e01f
        // 0x0000000000040101" gives Start 0xE000, End 0xE01F and flags with 0x100 set, an I/O
        // range. An unreadable line breaks out and reports "no BAR", as a missing line does.
        if (!(fields >> std::hex >> result.Start >> result.End >> flags))
            break;
        result.Io = (flags & ResourceIo) != 0;
        return result;
    }
    error = BrevantSim::SimPrintable(path) + ": no BAR " + std::to_string(bar);
    return std::nullopt;
}

std::optional<uint32_t> ReadPciDeviceId(const std::string& deviceFolder, std::string& error)
{
    const std::string path = deviceFolder + "/device";
    std::string text;
    if (!ReadText(path, text, error))
        return std::nullopt;
    std::istringstream field(text);
    uint32_t id = 0;
    // The file holds one hex number with a 0x prefix, which std::hex accepts.
    if (!(field >> std::hex >> id)) {
        error = BrevantSim::SimPrintable(path) + ": no device identifier";
        return std::nullopt;
    }
    return id;
}

}   // namespace BrevantCards
