// SPDX-License-Identifier: MIT
#include "driver/modbus/ServerOptions.h"

#include "driver/sim/CardToolText.h"
#include "driver/sim/HexText.h"

#include <charconv>

namespace BrevantModbus {

// Printed for --help. The defaults it names are those of DefaultListen, DefaultMaxClients and
// DefaultIdleTimeout, and the ranges are the ones TakeValue checks.
const char* const UsageText =
    "usage: brevant-modbus [OPTION]...\n"
    "Serves the cards of the card driver library over Modbus TCP: unit N+1 is card N\n"
    "(units 0 and 255 are card 0); discrete inputs 0-15 are its inputs, coils 0-15 its\n"
    "outputs, input register 0 its inputs, input register 1 and holding register 0 its\n"
    "outputs. Addresses count from 0.\n"
    "  --listen ADDRESS:PORT    listen there (default 127.0.0.1:1502; IPv6 as [::1]:1502;\n"
    "                           0.0.0.0 or [::] for every interface)\n"
    "  --allow NETWORK          admit only peers in NETWORK (ADDRESS/BITS or one address);\n"
    "                           may be repeated; others are closed at once\n"
    "  --card N                 every unit serves card N\n"
    "  --writable               let clients write the outputs (read-only otherwise)\n"
    "  --safe HHHH              with --writable: the outputs (hexadecimal) a card is set to\n"
    "                           when its last writing client goes\n"
    "  --timeout MS             with --safe: also when its writing clients are silent for MS ms\n"
    "  --max-clients N          clients served at once (default 8)\n"
    "  --idle-timeout SECONDS   close a client silent for that long (default 60)\n"
    "  -h, --help               print this help\n"
    "  --version                print the version\n";

namespace {

// The first character must be a digit, and from_chars must then take the whole text in base 10
// without overflowing. So "12ms", "" and "99999999999" are refused. "0" parses, but fails a lowest
// of 1.
bool ParseNumber(const std::string& text, uint32_t lowest, uint32_t highest, uint32_t& value)
{
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    return ec == std::errc() && end == text.data() + text.size() && value >= lowest && value <= highest;
}

// Reads the value of one option into `options`; the problem, or empty.
std::string TakeValue(const std::string& name, const std::string& value, TServerOptions& options)
{
    std::string error;
    uint32_t number = 0;
    // This overwrites the default that ParseCommandLine parsed first, and a later --listen
    // overwrites an earlier one.
    if (name == "--listen")
        return ParseListenAddress(value, options.Listen, error) ? "" : error;
    // Each --allow appends one range, so repeating the option builds the list; the first bad range
    // ends parsing.
    if (name == "--allow") {
        TNetworkRange range;
        if (!TNetworkRange::Parse(value, range, error))
            return error;
        options.Allow.push_back(range);
        return "";
    }
    if (name == "--card") {
        if (!BrevantCards::ParseCardNumber(value, number))
            return "bad card number '" + value + "'";
        options.Requests.Card = number;
        return "";
    }
    if (name == "--safe") {
        if (!BrevantCards::ParseHex(value, 4, number))
            return "bad outputs '" + value + "' (one to four hexadecimal digits)";
        options.SafeOutputs = static_cast<uint16_t>(number);
        return "";
    }
    if (name == "--timeout") {
        // The upper bound of 86400000 ms is one day, the same day that --idle-timeout allows as
        // 86400 s.
        if (!ParseNumber(value, 1, 86400000, number))
            return "bad timeout '" + value + "' (milliseconds, 1 to 86400000)";
        options.SilenceTimeout = std::chrono::milliseconds(number);
        return "";
    }
    if (name == "--max-clients") {
        // The bound is MostClients itself, so the check and the range shown in the message cannot
        // disagree.
        if (!ParseNumber(value, 1, MostClients, number))
            return "bad client count '" + value + "' (1 to " + std::to_string(MostClients) + ")";
        options.MaxClients = static_cast<int>(number);
        return "";
    }
    if (name == "--idle-timeout") {
        if (!ParseNumber(value, 1, 86400, number))
            return "bad idle timeout '" + value + "' (seconds, 1 to 86400)";
        options.IdleTimeout = std::chrono::seconds(number);
        return "";
    }
    // A --help or --version given with other arguments also lands here: "--help x" reports unknown
    // option '--help'.
    return "unknown option '" + name + "'";
}

// The returned Options are default-constructed, so no listen address has been parsed into them.
TCommandLine Usage(const std::string& problem)
{
    TCommandLine line;
    line.Action = TCommandLine::EAction::caUsage;
    line.Problem = problem;
    return line;
}

}   // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    TCommandLine line;
    std::string error;
    // Parsed first so that a --listen option overwrites it. The result is not looked at.
    ParseListenAddress(DefaultListen, line.Options.Listen, error);
    // Help and version count only as the sole argument. Among other arguments they go through the
    // loop below and are refused there.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
        line.Action = TCommandLine::EAction::caHelp;
    if (args.size() == 1 && args[0] == "--version")
        line.Action = TCommandLine::EAction::caVersion;
    if (line.Action != TCommandLine::EAction::caRun)
        return line;

    // Collected here and applied after the loop, so --writable may come before or after --safe.
    bool writable = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        if (name == "--writable") {
            writable = true;
            continue;
        }
        // Every argument other than --writable must be an option, so a stray value such as "1502"
        // stops parsing.
        if (name.rfind("--", 0) != 0)
            return Usage("unexpected argument '" + name + "'");
        std::string value;
        // The text is split at the first '='. So "--listen=[::1]:1502" keeps its colons, and
        // "--allow=a=b" gets the value "a=b".
        if (const size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            // Reached only when the option is the last argument.
            return Usage(name == "--help" || name == "--version" ? "'" + name + "' stands alone"
                                                                 : "'" + name + "' needs a value");
        }
        if (std::string problem = TakeValue(name, value, line.Options); !problem.empty())
            return Usage(problem);
    }
    line.Options.Requests.Writable = writable;
    // These checks run after every argument is read, so "--timeout 500 --safe 0 --writable" passes
    // in any order.
    if (line.Options.SafeOutputs && !writable)
        return Usage("--safe needs --writable");
    if (line.Options.SilenceTimeout && !line.Options.SafeOutputs)
        return Usage("--timeout needs --safe");
    return line;
}

// With the defaults this gives "read-only, unit N+1 serves card N, at most 8 clients, idle timeout
// 60 s". The listen address is not part of it.
std::string DescribeOptions(const TServerOptions& options)
{
    std::string text = options.Requests.Writable ? "writable" : "read-only";
    if (options.SafeOutputs) {
        text += ", safe outputs " + BrevantCards::Hex(*options.SafeOutputs, 4);
        if (options.SilenceTimeout)
            text += " after " + std::to_string(options.SilenceTimeout->count()) + " ms of silence";
    }
    text += options.Requests.Card ? ", every unit serves card " + std::to_string(*options.Requests.Card)
                                  : ", unit N+1 serves card N";
    if (!options.Allow.empty()) {
        text += ", admits";
        for (const TNetworkRange& range : options.Allow)
            text += " " + range.Text();
    }
    text += ", at most " + std::to_string(options.MaxClients) + " clients, idle timeout " +
            std::to_string(options.IdleTimeout.count()) + " s";
    return text;
}

}   // namespace BrevantModbus
