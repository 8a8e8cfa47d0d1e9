// SPDX-License-Identifier: MIT
// brevantd: the card service. It alone opens the cards the cards file
// declares and serves them to root and the members of one group over a Unix
// socket; it logs to standard error (the journal under systemd).
#include "driver/service/CardSetLoader.h"
#include "driver/service/PeerAccess.h"
#include "driver/service/Server.h"
#include "driver/service/SocketSetup.h"
#include "driver/service/SystemClock.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sched.h>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace BrevantService;

// Status 2 is for a bad command line and 1 for a failure while serving.
constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;
constexpr const char* DefaultCardsPath = "/etc/brevant/cards";
constexpr const char* DefaultGroup = "brevant";

constexpr const char* UsageText =
    "usage: brevantd [OPTION...]\n"
    "  --socket PATH              listen at PATH (default /run/brevant/socket), unless\n"
    "                             systemd passes the socket\n"
    "  --cards FILE               the cards file (default /etc/brevant/cards)\n"
    "  --group NAME               serve root and the members of group NAME (default brevant)\n"
    "  --ring N                   changes kept per card (default 65536)\n"
    "  --max-clients N            connections served at once (default 64)\n"
    "  --max-clients-per-user N   connections of one user at once (default 16)\n"
    "  --request-timeout MS       time a client has to say hello and to finish a request\n"
    "                             it has begun (default 5000)\n"
    "  --realtime PRIORITY        sample at this real-time (SCHED_FIFO) priority, 1-99,\n"
    "                             so that a busy machine does not delay the samples\n"
    "  --help, --version\n"
    "SIGHUP reads the cards file again; SIGTERM and SIGINT end the service.\n";

// Service and Server receive the numeric options; Serve later fills in Server's group id and name
// from Group.
struct TDaemonOptions {
    std::string Socket = DefaultSocketPath;
    std::string CardsFile = DefaultCardsPath;
    std::string Group = DefaultGroup;
    int RealtimePriority = 0;   // 0: the normal scheduling
    TServiceOptions Service;
    TServerOptions Server;
};

// Under systemd the journal names the program on each line itself.
void Log(const std::string& line)
{
    // Checked only once. When JOURNAL_STREAM is set, stderr goes to the journal, which tags each
    // line itself, so the prefix is left out.
    static const bool journal = std::getenv("JOURNAL_STREAM") != nullptr;
    std::fprintf(stderr, "%s%s\n", journal ? "" : "brevantd: ", line.c_str());
    std::fflush(stderr);
}

bool ParseCount(std::string_view text, uint64_t lowest, uint64_t highest, uint64_t& value)
{
    // The whole text must be a number within the bounds, so "12x" and "" are rejected; a value too
    // large for uint64_t makes from_chars fail.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= lowest &&
           value <= highest;
}

// The options; an exit status when the program is to end at once.
std::optional<int> ParseOptions(int argc, char** argv, TDaemonOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(UsageText, stdout);
            return 0;
        }
        if (option == "--version") {
            std::printf("brevantd %s\n", BOARDSETUP_VERSION);
            return 0;
        }
        // Every option except help and version takes the next argument as its value, so an option
        // in last place is reported as needing a value or being unknown.
        if (i + 1 == argc) {
            std::fprintf(stderr, "brevantd: '%s' needs a value or is unknown\n%s", option.c_str(), UsageText);
            return ExitUsage;
        }
        const std::string value = argv[++i];
        if (option == "--socket") {
            options.Socket = value;
            continue;
        }
        if (option == "--cards") {
            options.CardsFile = value;
            continue;
        }
        if (option == "--group") {
            options.Group = value;
            continue;
        }
        struct TNumberOption {
            const char* Name;
            uint64_t Lowest;
            uint64_t Highest;
            std::function<void(uint64_t)> Set;
        };
        // Each entry holds its bounds and a setter. For example, "--ring 8" is rejected as below
        // 16, and the highest ring is 1u << 24 = 16,777,216.
        const TNumberOption numbers[] = {
            {"--ring", 16, 1u << 24, [&](uint64_t n) { options.Service.RingCapacity = n; }},
            {"--max-clients", 1, 1000, [&](uint64_t n) { options.Server.MaxClients = n; }},
            {"--max-clients-per-user", 1, 1000, [&](uint64_t n) { options.Server.MaxClientsPerUser = n; }},
            {"--request-timeout", 10, 3600000,
             [&](uint64_t n) { options.Service.RequestTimeoutMs = static_cast<uint32_t>(n); }},
            {"--realtime", 1, 99, [&](uint64_t n) { options.RealtimePriority = static_cast<int>(n); }},
        };
        const TNumberOption* found = nullptr;
        for (const TNumberOption& each : numbers)
            if (option == each.Name)
                found = &each;
        if (!found) {
            std::fprintf(stderr, "brevantd: unknown option '%s'\n%s", option.c_str(), UsageText);
            return ExitUsage;
        }
        uint64_t number = 0;
        if (!ParseCount(value, found->Lowest, found->Highest, number)) {
            std::fprintf(stderr, "brevantd: %s takes a number from %llu to %llu, not '%s'\n", found->Name,
                         static_cast<unsigned long long>(found->Lowest),
                         static_cast<unsigned long long>(found->Highest), value.c_str());
            return ExitUsage;
        }
        found->Set(number);
    }
    return std::nullopt;
}

// The socket's folder, made for the group when it is missing (it is when
// the service runs without systemd's socket and tmpfiles entry).
void MakeSocketFolder(const std::string& socket, gid_t group)
{
    // When the path has no slash, or its only slash is the first character, no folder is made.
    const size_t slash = socket.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return;
    const std::string folder = socket.substr(0, slash);
    // The folder is given to the group only when mkdir made it just now; an existing folder is
    // left untouched, and mode 0750 lets the group enter it.
    if (mkdir(folder.c_str(), 0750) == 0 && chown(folder.c_str(), static_cast<uid_t>(-1), group) != 0)
        Log("cannot give the folder '" + folder + "' to the group: clients of the group may not reach the socket");
}

TCardSet Load(const std::string& path)
{
    std::vector<std::string> problems;
    // Each problem is logged, and the set is returned and served anyway.
    TCardSet set = LoadCardSet(path, problems);
    for (const std::string& problem : problems)
        Log(problem);
    return set;
}

int Serve(const TDaemonOptions& options)
{
    gid_t group = 0;
    // An unknown group is fatal, since it controls both who is served and who owns the socket.
    if (!GroupId(options.Group, group)) {
        Log("there is no group '" + options.Group + "': make it (systemd-sysusers does) or name another with --group");
        return ExitFailure;
    }
    TServerOptions serverOptions = options.Server;
    serverOptions.Group = group;
    serverOptions.GroupName = options.Group;

    std::string why;
    TListener listener;
    // -1 means nothing was passed, and the code falls back to ListenAt; -2 ends the service.
    listener.Fd = ActivatedSocket(why);
    if (listener.Fd == -2) {
        Log(why);
        return ExitFailure;
    }
    if (listener.Fd >= 0) {
        Log("serving the socket systemd passed");
    } else {
        MakeSocketFolder(options.Socket, group);
        std::string note;
        listener = ListenAt(options.Socket, group, note, why);
        if (listener.Fd < 0) {
            Log(why);
            return ExitFailure;
        }
        if (!note.empty())
            Log(note);
        Log("listening at '" + options.Socket + "' for root and group '" + options.Group + "'");
    }

    // A finer timer slack keeps the samples close to their period, and a
    // real-time priority keeps a busy machine from holding them up.
    prctl(PR_SET_TIMERSLACK, 1000UL);
    if (options.RealtimePriority > 0) {
        sched_param priority{};
        priority.sched_priority = options.RealtimePriority;
        // SCHED_RESET_ON_FORK keeps child processes from inheriting the real-time policy. A
        // failure is only logged, and the service runs with normal scheduling.
        if (sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &priority) != 0)
            Log(std::string("cannot sample at real-time priority ") + std::to_string(options.RealtimePriority) + ": " +
                std::strerror(errno) + "; samples may come late on a busy machine");
    }
    // The clock and the service are declared before the server, so they outlive the references it
    // keeps.
    TSystemClock clock;
    TCardService service(options.Service, clock, Log);
    service.Serve(Load(options.CardsFile), "'" + options.CardsFile + "'");
    // The reload callback captures by reference and runs on the loop thread when SIGHUP is read.
    TServer server(service, clock, serverOptions, Log, [&] {
        Log("SIGHUP: reading '" + options.CardsFile + "' again; clients must list the cards again");
        service.Serve(Load(options.CardsFile), "'" + options.CardsFile + "'");
    });
    const bool ran = server.Run(listener.Fd, why);
    if (!ran)
        Log(why);
    // Once the loop ends, the service is stopped, then the listener is closed, which removes the
    // socket file when it is still the one made.
    service.Stop();
    CloseListener(listener);
    return ran ? 0 : ExitFailure;
}

}   // namespace

int main(int argc, char** argv)
{
    TDaemonOptions options;
    // A value means the program ends at once with that status: 0 after help or version, 2 after a
    // bad option.
    if (const std::optional<int> exit = ParseOptions(argc, argv, options))
        return *exit;
    return Serve(options);
}
