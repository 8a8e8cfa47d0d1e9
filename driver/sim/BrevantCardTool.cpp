// SPDX-License-Identifier: MIT
// brevant-card: lists the cards and reads and writes their registers through
// the driver library, so that a card looks from a shell exactly as it looks
// to the test panel, whichever cards the library serves.
#include "driver/Brevant.h"
#include "driver/sim/CardLogCommand.h"
#include "driver/sim/CardToolText.h"
#include "driver/sim/HexText.h"
#include "driver/sim/SimNames.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

namespace {

using BrevantCards::Hex;
using BrevantCards::ParseCardNumber;
using BrevantSim::SimPrintable;
using BrevantSim::SimQuoted;

constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;
// Offsets 0 to 7 are the only ones read and write accept; Run rejects any parsed offset at or
// above this count.
constexpr uint32_t RegisterCount = 8;
// The test panel's refresh period.
constexpr useconds_t WatchPeriodUs = 15000;

// Help prints this text to stdout; Usage prints it to stderr after the problem. Both follow it
// with the log command's own usage text.
constexpr const char* UsageText =
    "usage: brevant-card COMMAND [ARGUMENTS]\n"
    "  list                       one line per card number\n"
    "  read N OFFSET              print the register at OFFSET (0-7) of card N\n"
    "  write N OFFSET BYTE        write BYTE to the register at OFFSET of card N\n"
    "  watch N                    print card N's outputs and inputs each time they change\n"
    "  --version                  print the version\n"
    "N is a card number as the test panel shows it; OFFSET and BYTE are hexadecimal,\n"
    "with or without 0x. The cards are those of the card service brevantd when it runs,\n"
    "else those of $BREVANT_CARDS or /etc/brevant/cards when that file exists, the\n"
    "simulated cards of brevant-sim otherwise.\n";

// Used when the command itself is missing or unknown, so the whole help follows the problem on
// stderr.
int Usage(const std::string& problem)
{
    std::fprintf(stderr, "brevant-card: %s\n%s%s", problem.c_str(), UsageText, BrevantCards::LogUsage);
    return ExitUsage;
}

// Used when the command is known but its arguments are wrong: a single line pointing at the help
// instead of the full text.
int BadArgument(const std::string& problem)
{
    std::fprintf(stderr, "brevant-card: %s ('brevant-card help' lists the commands)\n", problem.c_str());
    return ExitUsage;
}

int Fail(const std::string& problem)
{
    std::fprintf(stderr, "brevant-card: %s\n", problem.c_str());
    return ExitFailure;
}

// Why the library has no cards, one line each; empty when it knows of nothing wrong.
std::string LibraryProblem()
{
    // The first call passes no buffer and gets only the length. The buffer then gets one extra
    // byte for the terminator the second call writes, and resize drops it. For example, "a\nb"
    // gives length 3, a buffer of 4, three bytes copied plus '\0', and a result of size 3.
    const int32_t length = BrevantLastProblem(nullptr, 0);
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    BrevantLastProblem(text.data(), static_cast<uint32_t>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

// When there are no cards because the library could not read them, says why.
int FailForNoCards()
{
    const std::string problem = LibraryProblem();
    // With no known problem this returns 0, so an empty card set makes list print nothing and exit
    // successfully.
    if (problem.empty())
        return 0;
    // Each line of the problem becomes its own "brevant-card: " message. On the last line find
    // gives npos and min clamps it to the size. For "a\nb", end is 1 and "a" prints, then end is
    // 3, "b" prints and start becomes 4.
    for (size_t start = 0; start < problem.size();) {
        const size_t end = std::min(problem.find('\n', start), problem.size());
        Fail(problem.substr(start, end - start));
        start = end + 1;
    }
    return ExitFailure;
}

// The sixteen outputs and the sixteen inputs, as the test panel reads them.
uint16_t Outputs(uint32_t card)
{
    // Outputs sit in registers 0 (low byte) and 4 (high byte), inputs in 1 and 5. Register 0 at
    // 0x12 and register 4 at 0x34 read as 0x3412.
    return static_cast<uint16_t>((RelInPortB(card, 0) & 0xFF) | (RelInPortB(card, 4) & 0xFF) << 8);
}

uint16_t Inputs(uint32_t card)
{
    return static_cast<uint16_t>((RelInPortB(card, 1) & 0xFF) | (RelInPortB(card, 5) & 0xFF) << 8);
}

struct TCardInfo {
    std::string Name;
    uint32_t DeviceId = 0;
    uint32_t Base = 0;
};

bool Query(uint32_t card, TCardInfo& info)
{
    // The size goes in as the buffer's capacity. The code takes the size that comes back as
    // counting a terminator, so the name keeps size - 1 bytes; a returned zero gives an empty
    // name.
    char name[256];
    uint32_t size = sizeof name;
    if (!QueryCardInfo(card, &info.DeviceId, &info.Base, &size, name))
        return false;
    info.Name.assign(name, size > 0 ? size - 1 : 0);
    return true;
}

int List()
{
    // Zero and negative counts both go to FailForNoCards, which fails only when the library
    // reports why.
    const int32_t count = GetNumCards();
    if (count <= 0)
        return FailForNoCards();
    for (int32_t card = 0; card < count; ++card) {
        TCardInfo info;
        // A card number that does not answer still gets a line, so the numbers printed stay those
        // the test panel shows.
        if (!Query(card, info)) {
            std::printf("%d absent\n", card);
            continue;
        }
        std::printf("%d %s id=%s base=%s out=%s in=%s\n", card, SimPrintable(info.Name).c_str(),
                    Hex(info.DeviceId, 8).c_str(), Hex(info.Base, 4).c_str(), Hex(Outputs(card), 4).c_str(),
                    Hex(Inputs(card), 4).c_str());
    }
    return 0;
}

[[noreturn]] void Watch(uint32_t card)
{
    // Each sample packs the outputs into the high 16 bits and the inputs into the low 16. Samples
    // are taken at the panel's period, and the call does not return.
    BrevantCards::WatchCard([card] { return static_cast<uint32_t>(Outputs(card)) << 16 | Inputs(card); },
                            WatchPeriodUs);
}

// Commands on one card need a card that answers.
int CheckCard(uint32_t card)
{
    const int32_t count = GetNumCards();
    if (count <= 0)
        if (const int problem = FailForNoCards())
            return problem;
    // Reached with no cards only when the library reported no problem; a negative count is shown
    // as 0. With 2 cards, card 5 gives "card 5 out of range (2 cards)".
    if (count <= 0 || card >= static_cast<uint32_t>(count))
        return Fail("card " + std::to_string(card) + " out of range (" + std::to_string(count < 0 ? 0 : count) +
                    " card" + (count == 1 ? "" : "s") + ")");
    TCardInfo info;
    // A card inside the range may still not answer; such a card fails here before any register is
    // touched.
    if (!Query(card, info))
        return Fail("card " + std::to_string(card) + " does not answer");
    return 0;
}

int Run(const std::string& command, const std::vector<std::string>& args)
{
    // The recording is the card service's: it needs no card of the library.
    if (command == "log")
        return BrevantCards::RunLogCommand(args, BOARDSETUP_VERSION);
    struct TCommand {
        const char* Name;
        size_t Arguments;   // after the command name
    };
    // Each command with its exact argument count; the lookup is a linear scan by name.
    static constexpr TCommand commands[] = {{"list", 0}, {"read", 2}, {"write", 3}, {"watch", 1}};
    const TCommand* found = nullptr;
    for (const TCommand& each : commands)
        if (command == each.Name)
            found = &each;
    if (!found)
        return Usage("unknown command " + SimQuoted(command));
    if (args.size() != found->Arguments)
        return BadArgument("'" + command + "' takes " + std::to_string(found->Arguments) + " argument" +
                           (found->Arguments == 1 ? "" : "s"));

    // Arguments are checked before the library is asked anything.
    uint32_t card = 0;
    // args[0] exists here because the count check passed, and every command but list takes the
    // card as its first argument.
    if (command != "list" && !ParseCardNumber(args[0], card))
        return BadArgument("bad card number " + SimQuoted(args[0]));
    uint32_t offset = 0;
    // ParseHex allows up to eight digits; the range check then narrows the offset to 0 to 7.
    if ((command == "read" || command == "write") &&
        (!BrevantCards::ParseHex(args[1], 8, offset) || offset >= RegisterCount))
        return BadArgument("bad offset " + SimQuoted(args[1]) + " (a card has registers 0-7)");
    uint32_t value = 0;
    // At most two hex digits, so the value always fits the one byte RelOutPortB writes.
    if (command == "write" && !BrevantCards::ParseHex(args[2], 2, value))
        return BadArgument("bad byte " + SimQuoted(args[2]) + " (one or two hexadecimal digits)");

    // List needs no card check; every other command goes through CheckCard, which asks the library
    // for its cards.
    if (command == "list")
        return List();
    if (const int problem = CheckCard(card))
        return problem;
    // The register is masked to a byte and printed as two hex digits.
    if (command == "read")
        std::printf("%s\n", Hex(RelInPortB(card, offset) & 0xFF, 2).c_str());
    else if (command == "write")
        RelOutPortB(card, offset, value);
    else
        Watch(card);
    return 0;
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage("no command");
    const std::string command = argv[1];
    // The help spellings print to stdout and exit 0, unlike Usage, which writes to stderr and
    // exits 2.
    if (command == "help" || command == "--help" || command == "-h") {
        std::fputs(UsageText, stdout);
        std::fputs(BrevantCards::LogUsage, stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("brevant-card %s\n", BOARDSETUP_VERSION);
        return 0;
    }
    // Everything after the command name becomes the argument list.
    return Run(command, std::vector<std::string>(argv + 2, argv + argc));
}
