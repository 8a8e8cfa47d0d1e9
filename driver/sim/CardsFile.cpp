// SPDX-License-Identifier: MIT
#include "driver/sim/CardsFile.h"

#include "driver/sim/HexText.h"
#include "driver/sim/SimNames.h"

#include <cctype>
#include <cstdio>

namespace BrevantCards {

namespace {

// The views point into `line`, so they are valid only while the text they came from lives.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    for (;;) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        if (at == line.size())
            return words;
        const size_t start = at;
        while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        words.push_back(line.substr(start, at - start));
    }
}

std::string Quoted(std::string_view word) { return BrevantSim::SimQuoted(word); }

// True only for exactly `count` hex digits, in either case.
bool IsHexDigits(std::string_view text, size_t count)
{
    if (text.size() != count)
        return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Domain, bus, device and function, written as the kernel names the device
// in sysfs: four, two and two hexadecimal digits, then a function 0-7.
bool IsPciAddress(std::string_view text)
{
    // Example: "0000:00:1f.3" passes. "0000:00:20.0" fails because the device is 0x20, and
    // "0000:00:1f.8" fails on the function.
    if (text.size() != 12 || text[4] != ':' || text[7] != ':' || text[10] != '.')
        return false;
    uint32_t device = 0;
    return IsHexDigits(text.substr(0, 4), 4) && IsHexDigits(text.substr(5, 2), 2) &&
           ParseHex(text.substr(8, 2), 2, device) && device < 0x20 && text[11] >= '0' && text[11] <= '7';
}

std::string PortText(uint32_t base)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", base);
    return text;
}

bool ParseDecimal(std::string_view text, uint32_t& value)
{
    // At most nine digits keeps value * 10 inside uint32_t, since 999999999 is the largest
    // possible value.
    if (text.empty() || text.size() > 9)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    return true;
}

// The words after a card's address that say how the card service serves it.
std::optional<std::string> ReadServiceWords(const std::vector<std::string_view>& words, size_t next,
                                            TCardDeclaration& card)
{
    // The indices follow the order of the chain below: readonly, safe, record, sample.
    bool seen[4] = {};
    for (; next < words.size(); ++next) {
        const std::string_view word = words[next];
        const int index = word == "readonly" ? 0
                          : word == "safe"   ? 1
                          : word == "record" ? 2
                          : word == "sample" ? 3
                                             : -1;
        if (index < 0)
            return "unexpected " + Quoted(word);
        if (seen[index])
            return Quoted(word) + " twice";
        seen[index] = true;
        const bool valued = word == "safe" || word == "sample";
        // Checked before `words[++next]` is read below, so a valued word at the end of the line
        // cannot index past the words.
        if (valued && next + 1 == words.size())
            return Quoted(word) + " needs a value";
        uint32_t value = 0;
        if (word == "readonly") {
            card.ReadOnly = true;
        } else if (word == "record") {
            card.Record = true;
        } else if (word == "safe") {
            // A value of at most four hex digits always fits the 16 outputs.
            if (!ParseHex(words[++next], 4, value))
                return "'safe' needs the 16 outputs as one to four hexadecimal digits";
            card.SafeOutputs = static_cast<uint16_t>(value);
        } else {
            if (!ParseDecimal(words[++next], value) || value < SamplePeriodShortestUs || value > SamplePeriodLongestUs)
                return "'sample' needs a period of " + std::to_string(SamplePeriodShortestUs) + " to " +
                       std::to_string(SamplePeriodLongestUs) + " microseconds";
            card.SamplePeriodUs = value;
        }
    }
    // Safe outputs are written; a read-only card's never are.
    if (card.ReadOnly && card.SafeOutputs)
        return "'readonly' and 'safe' exclude each other";
    return std::nullopt;
}

// Reads one declaration; the reason it cannot be read otherwise.
std::optional<std::string> ReadDeclaration(const std::vector<std::string_view>& words, TCardDeclaration& card)
{
    // The name is stored before it is checked, so a declaration with a problem may still carry it.
    card.Name = std::string(words[0]);
    if (card.Name.size() > CardNameLongest)
        return "the name is longer than " + std::to_string(CardNameLongest) + " bytes";
    if (const std::optional<std::string> problem = BrevantSim::SimNameProblem(card.Name))
        return "the name " + Quoted(card.Name) + " " + *problem;
    // Fewer than three words cannot hold a name, a bus and an address. `next` then points past the
    // port form's three words, and the PCI form moves it past "bar N".
    if (words.size() < 3)
        return "expected 'NAME port BASE' or 'NAME pci DDDD:BB:DD.F bar N'";
    size_t next = 3;
    if (words[1] == "port") {
        card.Bus = TCardBus::cbPort;
        if (!ParseHex(words[2], 8, card.PortBase))
            return "the port base " + Quoted(words[2]) + " is not a hexadecimal number";
        if (card.PortBase < PortBaseLowest || card.PortBase > PortBaseHighest)
            return "the port base " + PortText(card.PortBase) + " is outside " + PortText(PortBaseLowest) + "-" +
                   PortText(PortBaseHighest);
        // Bases must be multiples of 8: 0x300 is accepted and 0x304 is not.
        if (card.PortBase % CardRegisterCount != 0)
            return "the port base " + PortText(card.PortBase) + " is not on an 8-byte boundary";
    } else if (words[1] == "pci") {
        card.Bus = TCardBus::cbPci;
        if (!IsPciAddress(words[2]))
            return "the PCI address " + Quoted(words[2]) + " is not DDDD:BB:DD.F";
        card.PciAddress = std::string(words[2]);
        if (words.size() < 5 || words[3] != "bar")
            return "a PCI card needs 'bar N' after its address";
        // The BAR must be a single digit below PciBarCount, so "05" and "6" are both refused.
        if (words[4].size() != 1 || words[4][0] < '0' || words[4][0] >= '0' + static_cast<int>(PciBarCount))
            return "the BAR " + Quoted(words[4]) + " is not 0-5";
        card.Bar = static_cast<uint32_t>(words[4][0] - '0');
        next = 5;
    } else {
        return "the bus " + Quoted(words[1]) + " is neither 'port' nor 'pci'";
    }
    // "id" is recognised only right after the address. Anywhere later, ReadServiceWords reports it
    // as unexpected.
    if (next < words.size() && words[next] == "id") {
        uint32_t id = 0;
        if (next + 1 == words.size() || !ParseHex(words[next + 1], 8, id))
            return "'id' needs one to eight hexadecimal digits";
        card.DeviceId = id;
        next += 2;
    }
    return ReadServiceWords(words, next, card);
}

// Two declarations of the same registers would let one card's writes land
// on the other.
std::optional<std::string> Clash(const TCardDeclaration& card, const std::vector<TCardDeclaration>& earlier)
{
    // Only earlier declarations that were read without a problem are compared, so the later of two
    // clashing lines gets the problem. PCI addresses are compared as written text.
    for (const TCardDeclaration& other : earlier) {
        if (other.Problem)
            continue;
        const bool same = card.Bus == other.Bus &&
                          (card.Bus == TCardBus::cbPort ? card.PortBase == other.PortBase
                                                        : card.PciAddress == other.PciAddress && card.Bar == other.Bar);
        if (same)
            return "the same registers as card " + Quoted(other.Name) + " on line " + std::to_string(other.Line);
    }
    return std::nullopt;
}

}   // namespace

// Line numbers count every line, blank ones included, so Line matches the file. A card's number is
// its index in Cards. Lines with a problem are kept so that later cards keep their numbers.
TCardsFile ParseCardsFile(std::string_view text)
{
    TCardsFile file;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a '\n'; the rest of the text is then consumed.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Everything from the first '#' is cut, so a name cannot contain '#'.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty())
            continue;
        TCardDeclaration card;
        card.Line = lineNumber;
        card.Problem = ReadDeclaration(words, card);
        if (!card.Problem)
            card.Problem = Clash(card, file.Cards);
        file.Cards.push_back(std::move(card));
    }
    return file;
}

}   // namespace BrevantCards
