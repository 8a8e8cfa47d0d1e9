#include "driver/sim/SimNames.h"

#include <cstdio>

namespace BrevantSim {

namespace {

// The length of the control character at `at`, or 0 when there is none.
size_t ControlLength(std::string_view text, size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F)
        return 1;
    if (byte == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x80 && next <= 0x9F)
            return 2;
    }
    return 0;
}

}   // namespace

bool SimHasControlCharacter(std::string_view text)
{
    for (size_t at = 0; at < text.size(); ++at)
        if (ControlLength(text, at) != 0)
            return true;
    return false;
}

std::string SimPrintable(std::string_view text)
{
    std::string printable;
    for (size_t at = 0; at < text.size();) {
        const size_t length = ControlLength(text, at);
        if (length == 0) {
            if (text[at] == '\\')
                printable += '\\';
            printable += text[at++];
            continue;
        }
        for (size_t end = at + length; at < end; ++at) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[at]));
            printable += escape;
        }
    }
    return printable;
}

}   // namespace BrevantSim
