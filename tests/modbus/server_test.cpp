// SPDX-License-Identifier: MIT
// brevant-modbus as a program, on the test's simulated cards, over loopback:
// what it serves, whom it admits, what closes a client, and the safe outputs.
#include "tests/modbus/modbus_fixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace ModbusTest;
using ::testing::HasSubstr;

namespace {

// Unit 1 is card 0, whose inputs SetUp sets to A5C3, so the expected answer is C3 A5.
const TBytes ReadInputs = Frame(1, {0x02, 0, 0, 0, 16});

class ModbusServerTest : public TModbusServerTest {
protected:
    // Every test starts from a fresh simulation of two cards, with card 0's inputs known.
    void SetUp() override
    {
        TModbusServerTest::SetUp();
        Sim({"reset", "A:1", "B:2"});
        Sim({"inputs", "0", "A5C3"});
    }

    // Port 0 lets the system choose a free port, which TServerProcess reads back from the first
    // log line. EXPECT rather than ASSERT is needed because this helper returns a value; the
    // message shows that first line.
    std::unique_ptr<TServerProcess> Start(std::vector<std::string> args)
    {
        if (std::find(args.begin(), args.end(), "--listen") == args.end())
            args.insert(args.begin(), {"--listen", "127.0.0.1:0"});
        auto server = std::make_unique<TServerProcess>(args);
        EXPECT_TRUE(server->Listening()) << (server->Log().empty() ? "" : server->Log().front());
        return server;
    }
    // The source is a loopback address to bind before connecting, so the server sees that peer.
    std::unique_ptr<TRawClient> Connect(const TServerProcess& server, const std::string& source = "")
    {
        return std::make_unique<TRawClient>("127.0.0.1", server.Port(), source);
    }
};

// Whether IPv6 loopback can be listened on here.
bool HaveIpv6Loopback()
{
    // Binding ::1 at port 0 proves the address exists here. Closing the probe releases it before
    // any server starts.
    const int probe = socket(AF_INET6, SOCK_STREAM, 0);
    if (probe < 0)
        return false;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return bound;
}

// The five requests are two reads, the coil write, the read of the new card, and the unit 2 read,
// which is the one exception.
TEST_F(ModbusServerTest, ServesTheSimulatedCardsAndStopsOnSigterm)
{
    auto server = Start({"--writable"});
    TRawClient client("127.0.0.1", server->Port());
    EXPECT_EQ(client.Ask(ReadInputs), Frame(1, {0x02, 2, 0xC3, 0xA5}));
    Sim({"inputs", "1", "F00D"});
    // F00D is answered low byte first, as 0D F0.
    EXPECT_EQ(client.Ask(Frame(2, {0x02, 0, 0, 0, 16})), Frame(2, {0x02, 2, 0x0D, 0xF0}));
    EXPECT_EQ(client.Ask(Frame(1, {0x0F, 0, 0, 0, 16, 2, 0x34, 0x12})), Frame(1, {0x0F, 0, 0, 0, 16}));
    EXPECT_EQ(Sim({"outputs", "0"}), "1234\n");
    // brevant-sim replaces the cards: the server lists them again and serves the new ones.
    Sim({"reset", "C:3"});
    Sim({"inputs", "0", "0042"});
    EXPECT_EQ(client.Ask(Frame(1, {0x02, 0, 0, 0, 8})), Frame(1, {0x02, 1, 0x42}));
    // After the reset there is one card, so unit 2 has none and gets 0x82 with code 0B.
    EXPECT_EQ(client.Ask(Frame(2, {0x02, 0, 0, 0, 8})), Frame(2, {0x82, 0x0B}));

    EXPECT_EQ(server->Stop(), 0);
    EXPECT_THAT(server->Log().back(), HasSubstr("stopped"));
    // One line for the connection, however many requests it made.
    EXPECT_EQ(server->CountLog("127.0.0.1:"), 1 + 1);   // the first line names the address too
    EXPECT_EQ(server->CountLog("5 requests (1 exceptions, 1 writes)"), 1);
}

// Each faulty frame goes over a fresh connection, and the steady client must still be answered
// afterwards, so only the faulty one was closed.
TEST_F(ModbusServerTest, MalformedFramesCloseOnlyTheirClient)
{
    auto server = Start({"--writable"});
    TRawClient steady("127.0.0.1", server->Port());
    ASSERT_TRUE(steady.Ask(ReadInputs));

    TBytes wrongLength = ReadInputs;
    wrongLength[5] = 3;   // says the frame ends inside the address
    TBytes otherProtocol = ReadInputs;
    otherProtocol[2] = 7;
    TBytes hugeLength = Frame(1, {0x2B, 0x0E, 1, 0});
    hugeLength[4] = 0xFF;
    hugeLength[5] = 0xFF;
    // The length field of 255 announces 6 + 255 = 261 bytes, and the expected log shows that
    // excess is what gets reported.
    TBytes tooLong = Frame(1, {0x0F, 0, 0, 0x07, 0xB0, 250});
    tooLong.resize(tooLong.size() + 250, 0xFF);
    tooLong[4] = 0x00;
    tooLong[5] = 0xFF;   // stays within the header's byte, but not within the 260 bytes of a frame
    struct TCase {
        const char* What;
        TBytes Bytes;
        const char* Logged;
    };
    const TCase cases[] = {
        {"a truncated header", TBytes(ReadInputs.begin(), ReadInputs.begin() + 4), "incomplete frame"},
        {"a request cut short", TBytes(ReadInputs.begin(), ReadInputs.begin() + 9), "incomplete frame"},
        {"a wrong length field", wrongLength, "length field disagrees"},
        {"another protocol", otherProtocol, "protocol identifier"},
        {"a huge length field", hugeLength, "length field disagrees"},
        {"a frame too long", tooLong, "frame longer than 260 bytes"},
        {"an exception as request", Frame(1, {0x82, 0x02}), "function code above 127"},
    };
    for (const TCase& c : cases) {
        TRawClient faulty("127.0.0.1", server->Port());
        faulty.Send(c.Bytes);
        // The name is taken before the close, while the socket still has its local address.
        const std::string name = faulty.Name();
        EXPECT_TRUE(faulty.ClosedByServer()) << c.What;
        EXPECT_TRUE(server->WaitForLog(name + ": " + c.Logged)) << c.What;
        EXPECT_EQ(steady.Ask(ReadInputs), Frame(1, {0x02, 2, 0xC3, 0xA5})) << c.What;
    }
    // A huge count is a request the client may make: it is answered, not closed.
    EXPECT_EQ(steady.Ask(Frame(1, {0x02, 0, 0, 0xFF, 0xFF})), Frame(1, {0x82, 0x03}));
    EXPECT_EQ(steady.Ask(Frame(1, {0x01, 0xFF, 0xFF, 0, 16})), Frame(1, {0x81, 0x02}));
    // An unknown function with data of its own keeps the stream in step.
    EXPECT_EQ(steady.Ask(Frame(1, {0x2B, 0x0E, 1, 0})), Frame(1, {0xAB, 0x01}));
    EXPECT_EQ(steady.Ask(ReadInputs), Frame(1, {0x02, 2, 0xC3, 0xA5}));
}

TEST_F(ModbusServerTest, AFloodAboveTheCapIsClosedAtAccept)
{
    constexpr int cap = 3;
    constexpr int flood = 20;
    auto server = Start({"--max-clients", std::to_string(cap)});
    std::vector<std::unique_ptr<TRawClient>> served;
    for (int i = 0; i < cap; ++i) {
        // Each served client makes a request, so it is counted before the flood begins.
        served.push_back(Connect(*server));
        ASSERT_TRUE(served.back()->Ask(ReadInputs)) << i;
    }
    for (int i = 0; i < flood; ++i) {
        auto refused = Connect(*server);
        EXPECT_TRUE(refused->ClosedByServer()) << i;
    }
    EXPECT_TRUE(server->WaitForLog("already serving 3 clients"));
    for (auto& client : served)
        EXPECT_TRUE(client->Ask(ReadInputs));

    // A client that leaves makes room for another, once the server has seen it go.
    served.pop_back();
    ASSERT_TRUE(server->WaitForLog("closed by the client"));
    bool admitted = false;
    // The retries allow up to about five seconds, at 100 ms each, for the server to free the slot.
    for (int attempt = 0; attempt < 50 && !admitted; ++attempt) {
        auto next = Connect(*server);
        admitted = next->Ask(ReadInputs).has_value();
        if (!admitted)
            usleep(100000);
    }
    EXPECT_TRUE(admitted);
    server->Stop();
    // At least flood refusals, since retries made before room was freed may be refused as well.
    EXPECT_GE(server->CountLog("refused 127.0.0.1:"), flood);
}

TEST_F(ModbusServerTest, TheAllowListRefusesOtherPeers)
{
    auto server = Start({"--allow", "127.0.0.1/32", "--allow", "10.0.0.0/8"});
    auto outsider = Connect(*server, "127.0.0.2");
    ASSERT_TRUE(outsider->Connected());
    EXPECT_TRUE(outsider->ClosedByServer());
    EXPECT_TRUE(server->WaitForLog("refused 127.0.0.2:"));
    EXPECT_THAT(server->Log().back(), HasSubstr("not in an allowed network"));
    auto insider = Connect(*server, "127.0.0.1");
    EXPECT_EQ(insider->Ask(ReadInputs), Frame(1, {0x02, 2, 0xC3, 0xA5}));
}

TEST_F(ModbusServerTest, TheOutputsFallSafeWhenTheWriterFallsSilentOrGoes)
{
    // Safe outputs 00FF with a silence timeout of 1000 ms.
    auto server = Start({"--writable", "--safe", "00FF", "--timeout", "1000"});
    TRawClient writer("127.0.0.1", server->Port());
    ASSERT_TRUE(writer.Ask(Frame(1, {0x05, 0, 15, 0xFF, 0})));
    // While the writer keeps talking, reads included, the card is held.
    for (int check = 0; check < 3; ++check) {
        // Coil 15 alone shows as 8000, so the card's other outputs are clear.
        EXPECT_EQ(Sim({"outputs", "0"}), "8000\n");
        ASSERT_TRUE(writer.Ask(ReadInputs));
    }
    EXPECT_EQ(server->CountLog("no writing client left"), 0);
    // Silent for longer than the timeout, though still connected.
    EXPECT_TRUE(server->WaitForLog("card 0: no writing client left"));
    EXPECT_EQ(Sim({"outputs", "0"}), "00FF\n");

    // A writer of card 1 that leaves; a reader holds nothing.
    TRawClient reader("127.0.0.1", server->Port());
    ASSERT_TRUE(reader.Ask(Frame(2, {0x02, 0, 0, 0, 16})));
    {
        // The scope closes this writer's connection right after its register write.
        TRawClient leaving("127.0.0.1", server->Port());
        ASSERT_EQ(leaving.Ask(Frame(2, {0x06, 0, 0, 0x12, 0x34})), Frame(2, {0x06, 0, 0, 0x12, 0x34}));
    }
    EXPECT_TRUE(server->WaitForLog("card 1: no writing client left"));
    EXPECT_EQ(Sim({"outputs", "1"}), "00FF\n");
    // The count of 2 means one fall for each card, not one per check.
    EXPECT_EQ(server->CountLog("no writing client left"), 2);
}

TEST_F(ModbusServerTest, AnIdleClientIsClosed)
{
    // One second of idleness after the first answer closes the client.
    auto server = Start({"--idle-timeout", "1"});
    TRawClient idle("127.0.0.1", server->Port());
    ASSERT_TRUE(idle.Ask(ReadInputs));
    EXPECT_TRUE(idle.ClosedByServer());
    EXPECT_TRUE(server->WaitForLog("silent longer than the idle timeout"));
}

TEST_F(ModbusServerTest, ListensOnIpv6Loopback)
{
    if (!HaveIpv6Loopback())
        GTEST_SKIP() << "no IPv6 loopback here";
    auto server = Start({"--listen", "[::1]:0"});
    EXPECT_THAT(server->Log().front(), HasSubstr("listening on [::1]:"));
    TRawClient client("::1", server->Port());
    EXPECT_EQ(client.Ask(ReadInputs), Frame(1, {0x02, 2, 0xC3, 0xA5}));
    server->Stop();
    // Both the listening line and the connection line name [::1].
    EXPECT_EQ(server->CountLog("[::1]:"), 2);
}

TEST_F(ModbusServerTest, AnAddressInUseEndsTheServerWithAReason)
{
    auto first = Start({});
    // The second server tries the port the first already holds.
    TServerProcess second({"--listen", "127.0.0.1:" + std::to_string(first->Port())});
    EXPECT_FALSE(second.Listening());
    // The failed server has exited with status 1 and has logged only its reason.
    EXPECT_EQ(second.Stop(), 1);
    ASSERT_EQ(second.Log().size(), 1u);
    EXPECT_THAT(second.Log().front(), HasSubstr("cannot listen on 127.0.0.1:" + std::to_string(first->Port())));
}

}   // namespace
