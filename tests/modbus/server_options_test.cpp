// SPDX-License-Identifier: MIT
// The command line of brevant-modbus, and the addresses and networks it names.
#include "driver/modbus/ServerOptions.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

using namespace BrevantModbus;
using EAction = TCommandLine::EAction;

namespace {

// The arguments carry no program name: the first element is already an option, which is why
// {"extra"} is a mistake.
TCommandLine Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(ServerOptionsTest, DefaultsAreLoopbackAndReadOnly)
{
    const TCommandLine line = Parse({});
    ASSERT_EQ(line.Action, EAction::caRun);
    EXPECT_EQ(FormatAddress(line.Options.Listen.Get()), "127.0.0.1:1502");
    EXPECT_FALSE(line.Options.Requests.Writable);
    EXPECT_FALSE(line.Options.Requests.Card);
    EXPECT_TRUE(line.Options.Allow.empty());
    EXPECT_EQ(line.Options.MaxClients, DefaultMaxClients);
    EXPECT_EQ(line.Options.IdleTimeout, DefaultIdleTimeout);
    EXPECT_FALSE(line.Options.SafeOutputs);
}

// Values are taken both as a following argument and after "=". A bare address in --allow becomes a
// single-host network, such as ::1/128. --timeout is read as milliseconds and --idle-timeout as
// whole seconds.
TEST(ServerOptionsTest, EveryOptionTakesItsValue)
{
    const TCommandLine line = Parse({"--listen", "[::1]:502", "--writable", "--safe=00ff", "--timeout", "250",
                                     "--allow", "10.1.2.0/24", "--allow=::1", "--card", "3", "--max-clients", "2",
                                     "--idle-timeout", "5"});
    ASSERT_EQ(line.Action, EAction::caRun) << line.Problem;
    EXPECT_EQ(FormatAddress(line.Options.Listen.Get()), "[::1]:502");
    EXPECT_TRUE(line.Options.Requests.Writable);
    EXPECT_EQ(line.Options.SafeOutputs, 0x00FF);
    EXPECT_EQ(line.Options.SilenceTimeout, std::chrono::milliseconds(250));
    ASSERT_EQ(line.Options.Allow.size(), 2u);
    EXPECT_EQ(line.Options.Allow[0].Text(), "10.1.2.0/24");
    EXPECT_EQ(line.Options.Allow[1].Text(), "::1/128");
    EXPECT_EQ(line.Options.Requests.Card, 3u);
    EXPECT_EQ(line.Options.MaxClients, 2);
    EXPECT_EQ(line.Options.IdleTimeout, std::chrono::seconds(5));
}

// Each case must give caUsage with a problem text. Besides the listed syntax faults, 12345 is five
// hex digits, wider than the 16 bits 00FF shows. --timeout is refused both without --safe and as
// 0.
TEST(ServerOptionsTest, MistakesAreUsageErrors)
{
    const std::vector<std::string> mistakes[] = {
        {"--listen", ":1502"},   // every interface only when named
        {"--listen", "localhost:1502"},
        {"--listen", "::1:1502"},   // IPv6 needs its brackets
        {"--listen", "[127.0.0.1]:1502"},
        {"--listen", "127.0.0.1:65536"},
        {"--listen", "127.0.0.1"},
        {"--allow", "10.0.0.0/33"},
        {"--allow", "::1/129"},
        {"--allow", "10.0.0.0/"},
        {"--card", "-1"},
        {"--safe", "12345", "--writable"},
        {"--safe", "00FF"},   // safe outputs need writes
        {"--writable", "--timeout", "100"},
        {"--writable", "--safe", "0", "--timeout", "0"},
        {"--max-clients", "0"},
        {"--idle-timeout", "1.5"},
        {"--listen"},
        {"--verbose", "1"},
        {"extra"},
        {"--help", "extra"},
    };
    for (const std::vector<std::string>& args : mistakes) {
        const TCommandLine line = Parse(args);
        // Only the first two arguments are printed, enough to tell the cases apart.
        EXPECT_EQ(line.Action, EAction::caUsage) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(line.Problem.empty());
    }
    EXPECT_EQ(Parse({"--help"}).Action, EAction::caHelp);
    EXPECT_EQ(Parse({"-h"}).Action, EAction::caHelp);
    EXPECT_EQ(Parse({"--version"}).Action, EAction::caVersion);
}

// Tries IPv4 text first, then IPv6; text that is neither leaves the zeroed storage with family 0.
// The casts work because sockaddr_storage is large enough for both address structures.
sockaddr_storage Peer(const char* text)
{
    sockaddr_storage peer{};
    if (inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in&>(peer).sin_addr) == 1)
        peer.ss_family = AF_INET;
    else if (inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6&>(peer).sin6_addr) == 1)
        peer.ss_family = AF_INET6;
    return peer;
}

TEST(ServerOptionsTest, NetworksContainTheirPeers)
{
    struct TCase {
        const char* Network;
        const char* Peer;
        bool Contains;
    };
    const TCase cases[] = {
        {"127.0.0.1", "127.0.0.1", true},
        {"127.0.0.1", "127.0.0.2", false},
        {"127.0.0.1/32", "::ffff:127.0.0.1", true},   // an IPv4 peer on an IPv6 socket
        {"192.168.4.0/22", "192.168.7.255", true},
        {"192.168.4.0/22", "192.168.8.0", false},
        {"10.0.0.0/9", "10.127.0.1", true},
        {"10.0.0.0/9", "10.128.0.1", false},
        {"0.0.0.0/0", "203.0.113.9", true},
        {"0.0.0.0/0", "::1", false},
        {"::1", "::1", true},
        {"::1", "127.0.0.1", false},
        {"fd00::/8", "fd12:3456::1", true},
        {"fd00::/8", "fe80::1", false},
    };
    for (const TCase& c : cases) {
        TNetworkRange range;
        std::string error;
        // ASSERT stops at the first network that fails to parse, since its Contains result would
        // mean nothing.
        ASSERT_TRUE(TNetworkRange::Parse(c.Network, range, error)) << c.Network << ": " << error;
        const sockaddr_storage peer = Peer(c.Peer);
        EXPECT_EQ(range.Contains(reinterpret_cast<const sockaddr*>(&peer)), c.Contains) << c.Network << " " << c.Peer;
    }
}

}   // namespace
