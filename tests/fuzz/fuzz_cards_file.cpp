// Reads arbitrary bytes as a cards file. Whatever the input, every card it
// accepts must be one the library can serve safely: a port base within the
// jumpers' range on an 8-byte boundary, a BAR 0-5, a name that fits the
// query buffer, and lines in file order that no problem also names.
#include "driver/sim/CardsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace BrevantCards;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TCardsFile file = ParseCardsFile(std::string_view(reinterpret_cast<const char*>(data), size));
    int lastLine = 0;
    for (const TCardDeclaration& card : file.Cards) {
        if (card.Line <= lastLine || card.Name.empty() || card.Name.size() > CardNameLongest)
            std::abort();
        lastLine = card.Line;
        if (card.Bus == TCardBus::cbPort &&
            (card.PortBase < PortBaseLowest || card.PortBase > PortBaseHighest || card.PortBase % 8 != 0))
            std::abort();
        if (card.Bus == TCardBus::cbPci && (card.Bar >= PciBarCount || card.PciAddress.size() != 12))
            std::abort();
        for (const TCardsFileProblem& problem : file.Problems)
            if (problem.Line == card.Line)
                std::abort();
    }
    return 0;
}
