// SPDX-License-Identifier: MIT
// Card names are UTF-8 text: what is shown of them on a terminal, and which
// names a card may be given.
#include "driver/sim/SimNames.h"

#include <gtest/gtest.h>

using namespace BrevantSim;

namespace {

TEST(CardNames, PrintableTextEscapesControlCharactersAndBytesThatAreNotUtf8)
{
    struct TCase {
        std::string Text;
        std::string Printed;
    };
    const TCase cases[] = {
        {"Quarrow-A", "Quarrow-A"},
        {"\xE2\x82\xAC \xC3\xA9", "\xE2\x82\xAC \xC3\xA9"},   // € é
        {"\xF0\x9F\x94\x8C plug", "\xF0\x9F\x94\x8C plug"},   // four bytes
        {"Esc\x1B]0;TITLE\a", "Esc\\x1B]0;TITLE\\x07"},
        {std::string("Nul\0x", 5), "Nul\\x00x"},
        {"Del\x7F", "Del\\x7F"},
        {"C1\xC2\x9B"
         "1m",
         "C1\\xC2\\x9B1m"},
        {"Back\\slash", "Back\\\\slash"},
        {"Bad\xFF", "Bad\\xFF"},
        {"Lone\x80", "Lone\\x80"},
        {"Cut\xE2\x82", "Cut\\xE2\\x82"},
        {"Overlong\xC0\xAF", "Overlong\\xC0\\xAF"},
        {"Surrogate\xED\xA0\x80", "Surrogate\\xED\\xA0\\x80"},
        {"Beyond\xF4\x90\x80\x80", "Beyond\\xF4\\x90\\x80\\x80"},
        // A broken sequence does not swallow the character after it.
        {"\xE2\x82"
         "A",
         "\\xE2\\x82A"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(SimPrintable(c.Text), c.Printed) << c.Printed;
        EXPECT_EQ(SimQuoted(c.Text), "'" + c.Printed + "'");
    }
}

TEST(CardNames, ANameIsUtf8WithoutControlCharacters)
{
    struct TCase {
        std::string Name;
        const char* Problem;   // null: the name is fine
    };
    const TCase cases[] = {
        {"Quarrow-A", nullptr},
        {"\xE2\x82\xAC \xC3\xA9", nullptr},
        {"", nullptr},
        {"Tab\t", "holds a control character"},
        {"Esc\x1B", "holds a control character"},
        {std::string("Nul\0", 4), "holds a control character"},
        {"C1\xC2\x85", "holds a control character"},
        {"Bad\xFF", "is not UTF-8"},
        {"Latin\xE9", "is not UTF-8"},
    };
    for (const TCase& c : cases) {
        const std::optional<std::string> problem = SimNameProblem(c.Name);
        if (c.Problem)
            EXPECT_EQ(problem.value_or("none"), c.Problem) << SimPrintable(c.Name);
        else
            EXPECT_EQ(problem, std::nullopt) << SimPrintable(c.Name);
    }
}

}   // namespace
