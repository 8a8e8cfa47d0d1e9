// SPDX-License-Identifier: MIT
// brevant-sim: sets up the simulated cards and drives their inputs while a
// program uses them through the driver library.
#include "driver/sim/CardToolText.h"
#include "driver/sim/HexText.h"
#include "driver/sim/SimCards.h"
#include "driver/sim/SimFileChecks.h"
#include "driver/sim/SimNames.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

using namespace BrevantSim;

namespace {

using BrevantCards::Hex;
using BrevantCards::ParseCardNumber;
using BrevantCards::ParseHex;

// Exit status 2 is for bad usage or arguments, 1 for failures with the state file or a card.
constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;

// Printed to stdout by help and to stderr after a problem by Usage.
constexpr const char* UsageText =
    "usage: brevant-sim COMMAND [ARGUMENTS]\n"
    "  reset [--force] [CARD ...]\n"
    "                      replace the cards: CARD is NAME:HEXID (a card that answers)\n"
    "                      or 'absent'; no CARD gives one Quarrow-A, 'none' no card at all;\n"
    "                      --force replaces a file that is not a card state file\n"
    "  list                one line per card number\n"
    "  inputs N HEX        set card N's sixteen inputs\n"
    "  outputs N           print card N's sixteen outputs\n"
    "  loopback N on|off   let card N's inputs read back its outputs\n"
    "  watch N             print card N's outputs and inputs each time they change\n"
    "  --version           print the version\n"
    "The cards live in $BREVANT_SIM, or else in the user's state folder.\n";

int Usage(const std::string& problem)
{
    std::fprintf(stderr, "brevant-sim: %s\n%s", problem.c_str(), UsageText);
    return ExitUsage;
}

// A command with a wrong argument: the problem and a pointer to the help.
int BadArgument(const std::string& problem)
{
    std::fprintf(stderr, "brevant-sim: %s ('brevant-sim help' lists the commands)\n", problem.c_str());
    return ExitUsage;
}

int Fail(const std::string& problem)
{
    std::fprintf(stderr, "brevant-sim: %s\n", problem.c_str());
    return ExitFailure;
}

// SimStateFileProblem turns the raw error into a message about the state file at path.
int FileFailure(const std::string& path, const std::string& problem)
{
    return Fail(SimStateFileProblem(path, problem));
}

int Reset(std::vector<std::string> args)
{
    // --force is recognised only as the first argument. It is removed before the cards are parsed,
    // and erasing touches only the copy Reset owns.
    const bool force = !args.empty() && args[0] == "--force";
    if (force)
        args.erase(args.begin());
    std::vector<TSimCardSpec> cards;
    // No card arguments give the default set. A lone "none" gives an empty set, but "none" beside
    // other arguments is parsed as a card and rejected for lacking a colon.
    if (args.empty())
        cards = SimDefaultCards();
    else if (!(args.size() == 1 && args[0] == "none"))
        for (const std::string& arg : args) {
            if (arg == "absent") {
                // An absent card has an empty name, identifier 0 and the answering flag false.
                cards.push_back(TSimCardSpec{"", 0, false});
                continue;
            }
            // rfind splits at the last colon, so a name may contain colons: "a:b:1F" gives name
            // "a:b" and id 0x1F. A colon at position 0 would leave the name empty, so ":12" is
            // refused.
            const size_t colon = arg.rfind(':');
            uint32_t id = 0;
            if (colon == std::string::npos || colon == 0)
                return BadArgument("card '" + SimPrintable(arg) + "' is not NAME:HEXID or 'absent'");
            if (!ParseHex(std::string_view(arg).substr(colon + 1), 8, id))
                return BadArgument("bad device identifier in '" + SimPrintable(arg) +
                                   "' (one to eight hexadecimal digits)");
            const std::string name = arg.substr(0, colon);
            // The name must fit in SimNameCapacity bytes with a terminator, so the longest allowed
            // is one byte shorter.
            if (name.size() >= SimNameCapacity)
                return BadArgument("card name in '" + SimPrintable(arg) + "' is longer than " +
                                   std::to_string(SimNameCapacity - 1) + " bytes");
            // SimNameProblem yields the reason text for a name it refuses, and nothing for a name
            // it accepts.
            if (const std::optional<std::string> problem = SimNameProblem(name))
                return BadArgument("card name " + SimQuoted(name) + " " + *problem);
            cards.push_back(TSimCardSpec{name, id, true});
        }
    // The limit counts absent entries too and is checked only after every argument has parsed.
    if (cards.size() > SimMaxCards)
        return BadArgument("at most " + std::to_string(SimMaxCards) + " cards");

    std::string error;
    const std::string path = SimStatePath(error);
    // An empty path means SimStatePath could not settle on a location; error says why.
    if (path.empty())
        return Fail(error);
    // The file is replaced with the parsed cards; without force, a file that is not a card state
    // file is left alone and reported.
    if (!SimReplaceFile(path, cards, force, error))
        return FileFailure(path, error);
    return 0;
}

void List(const TSimCards& cards)
{
    // Every card number up to Count is listed, absent ones included, so the numbers match those
    // the library serves.
    for (int32_t card = 0; card < cards.Count(); ++card) {
        char name[SimNameCapacity];
        uint32_t size = sizeof name;
        uint32_t id = 0;
        if (!cards.Query(card, &id, name, &size)) {
            std::printf("%d absent\n", card);
            continue;
        }
        std::printf("%d %s id=%s out=%s in=%s loopback=%s\n", card, SimPrintable(name).c_str(), Hex(id, 8).c_str(),
                    Hex(cards.Outputs(card), 4).c_str(), Hex(cards.Inputs(card), 4).c_str(),
                    cards.Loopback(card) ? "on" : "off");
    }
}

[[noreturn]] void Watch(const TSimCards& cards, uint32_t card)
{
    BrevantCards::WatchCard(
        [&] {
            // Each sample first calls Look(false), then packs the outputs high and the inputs low;
            // the 2000 passed is in WatchCard's period unit.
            cards.Look(false);
            return static_cast<uint32_t>(cards.Outputs(card)) << 16 | cards.Inputs(card);
        },
        2000);
}

// Commands on one card need a card that answers.
int CheckCard(const TSimCards& cards, uint32_t card)
{
    const int32_t count = cards.Count();
    // The card number is unsigned, so one comparison against the count covers every out-of-range
    // value.
    if (card >= static_cast<uint32_t>(count))
        return Fail("card " + std::to_string(card) + " out of range (" + std::to_string(count) + " card" +
                    (count == 1 ? "" : "s") + ")");
    if (!cards.Answers(card))
        return Fail("card " + std::to_string(card) + " is absent");
    return 0;
}

int Run(const std::string& command, const std::vector<std::string>& args)
{
    struct TCommand {
        const char* Name;
        size_t Arguments;   // after the command name
    };
    static constexpr TCommand commands[] = {
        {"list", 0}, {"inputs", 2}, {"outputs", 1}, {"loopback", 2}, {"watch", 1},
    };
    const TCommand* found = nullptr;
    for (const TCommand& each : commands)
        if (command == each.Name)
            found = &each;
    if (!found)
        return Usage("unknown command '" + SimPrintable(command) + "'");
    if (args.size() != found->Arguments)
        return BadArgument("'" + command + "' takes " + std::to_string(found->Arguments) + " argument" +
                           (found->Arguments == 1 ? "" : "s"));

    // Arguments are checked before the state file is touched.
    uint32_t value = 0;
    // Up to four hex digits, so the value always fits the sixteen inputs.
    if (command == "inputs" && !ParseHex(args[1], 4, value))
        return BadArgument("bad inputs '" + SimPrintable(args[1]) + "' (one to four hexadecimal digits)");
    if (command == "loopback" && args[1] != "on" && args[1] != "off")
        return BadArgument("loopback is 'on' or 'off', not '" + SimPrintable(args[1]) + "'");
    uint32_t card = 0;
    // Parsed last among the arguments, but still before the state file is opened.
    if (command != "list" && !ParseCardNumber(args[0], card))
        return BadArgument("bad card number '" + SimPrintable(args[0]) + "'");

    std::string error;
    const std::string path = SimStatePath(error);
    if (path.empty())
        return Fail(error);
    // The file is opened only after every argument has passed, so a bad argument never touches it.
    std::unique_ptr<TSimFile> file = TSimFile::Open(path, error);
    if (!file)
        return FileFailure(path, error);
    // The cards take ownership of the opened file.
    TSimCards cards(std::move(file));

    if (command == "list") {
        List(cards);
        return 0;
    }
    if (const int problem = CheckCard(cards, card))
        return problem;
    if (command == "inputs")
        cards.SetInputs(card, static_cast<uint16_t>(value));
    else if (command == "outputs")
        std::printf("%s\n", Hex(cards.Outputs(card), 4).c_str());
    else if (command == "loopback")
        cards.SetLoopback(card, args[1] == "on");
    else
        Watch(cards, card);
    return 0;
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage("no command");
    const std::string command = argv[1];
    // Reset is dispatched apart from Run because it writes a new state file rather than opening an
    // existing one, and it parses its arguments itself.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "help" || command == "--help" || command == "-h") {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("brevant-sim %s\n", BOARDSETUP_VERSION);
        return 0;
    }
    if (command == "reset")
        return Reset(args);
    return Run(command, args);
}
