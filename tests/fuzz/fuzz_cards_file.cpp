// SPDX-License-Identifier: MIT
// Reads arbitrary bytes as a cards file. Whatever the input, every line that
// declares a card (neither blank nor a comment) keeps its card number, and
// every card it accepts must be one the library can serve safely: a port base
// within the jumpers' range on an 8-byte boundary, a BAR 0-5, a name of UTF-8
// without control characters that fits the query buffer, and no two cards on
// the same registers. What a refused line is told back must itself be safe to
// print: UTF-8 without control characters.
#include "driver/sim/CardsFile.h"
#include "driver/sim/SimNames.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace BrevantCards;
using BrevantSim::SimNameProblem;

namespace {

// The lines that hold a word once their comment is cut off.
size_t CardLines(std::string_view text)
{
    size_t count = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = line.substr(0, line.find('#'));
        for (char c : line)
            if (!std::isspace(static_cast<unsigned char>(c))) {
                ++count;
                break;
            }
    }
    return count;
}

bool SameRegisters(const TCardDeclaration& a, const TCardDeclaration& b)
{
    if (a.Bus != b.Bus)
        return false;
    return a.Bus == TCardBus::cbPort ? a.PortBase == b.PortBase : a.PciAddress == b.PciAddress && a.Bar == b.Bar;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TCardsFile file = ParseCardsFile(text);
    if (file.Cards.size() != CardLines(text))
        std::abort();
    int lastLine = 0;
    for (size_t i = 0; i < file.Cards.size(); ++i) {
        const TCardDeclaration& card = file.Cards[i];
        if (card.Line <= lastLine)
            std::abort();
        lastLine = card.Line;
        if (card.Problem) {
            if (card.Problem->empty() || SimNameProblem(*card.Problem))
                std::abort();
            continue;
        }
        if (card.Name.empty() || card.Name.size() > CardNameLongest || SimNameProblem(card.Name))
            std::abort();
        if (card.Bus == TCardBus::cbPort &&
            (card.PortBase < PortBaseLowest || card.PortBase > PortBaseHighest || card.PortBase % 8 != 0))
            std::abort();
        if (card.Bus == TCardBus::cbPci && (card.Bar >= PciBarCount || card.PciAddress.size() != 12))
            std::abort();
        // The card service never writes a read-only card, not even its safe
        // outputs, and samples within its bounds.
        if ((card.ReadOnly && card.SafeOutputs) ||
            (card.SamplePeriodUs &&
             (*card.SamplePeriodUs < SamplePeriodShortestUs || *card.SamplePeriodUs > SamplePeriodLongestUs)))
            std::abort();
        for (size_t j = 0; j < i; ++j)
            if (!file.Cards[j].Problem && SameRegisters(card, file.Cards[j]))
                std::abort();
    }
    return 0;
}
