// SPDX-License-Identifier: MIT
// The service's answers to requests, its greeting and its refusals, and the
// safe outputs: on cards in memory with a clock that a test moves.
#include "tests/service/service_fixture.h"

#include <gmock/gmock.h>

using namespace ServiceTest;

namespace {

// Cards made here answer by default, and the last field is left value-initialized.
TMemoryCards::TCard Card(const std::string& name, uint32_t id = 0) { return TMemoryCards::TCard{name, id, true, {}}; }

// Builds a policy whose SafeOutputs mask is written at start and again whenever the card's last
// driving client lets go.
TCardPolicy Safe(uint16_t outputs)
{
    TCardPolicy policy;
    policy.SafeOutputs = outputs;
    return policy;
}

TCardPolicy ReadOnly()
{
    TCardPolicy policy;
    policy.ReadOnly = true;
    return policy;
}

using ServiceRequestsTest = TServiceCoreTest;

TEST_F(ServiceRequestsTest, ListsQueriesReadsAndWritesTheCards)
{
    TMemoryCards::TCard silent = Card("Silent");
    silent.Answers = false;
    // Policies apply by position, so only card 2 is read-only. The silent card still counts in the
    // total.
    Start({Card("Bench", 0x51A0), silent, Card("Rack")}, {TCardPolicy{}, TCardPolicy{}, ReadOnly()});
    const uint64_t client = Client();

    const TResponse count = Call(client, RequestOf(TRequestType::rqCount));
    EXPECT_EQ(count.Count, 3);
    // The count carries the generation that later card requests must quote.
    EXPECT_EQ(count.Generation, FService->Generation());

    const TResponse bench = Call(client, RequestOf(TRequestType::rqQuery, count.Generation, 0));
    EXPECT_EQ(bench.Card.Status, TStatus::stOk);
    EXPECT_EQ(bench.Card.Name, "Bench");
    EXPECT_EQ(bench.Card.DeviceId, 0x51A0u);
    EXPECT_EQ(bench.Card.Base, 0x300u);
    // A card that does not answer and a number past the end both give stAbsent, not an error
    // frame.
    EXPECT_EQ(Call(client, RequestOf(TRequestType::rqQuery, count.Generation, 1)).Card.Status, TStatus::stAbsent);
    EXPECT_EQ(Call(client, RequestOf(TRequestType::rqQuery, count.Generation, 3)).Card.Status, TStatus::stAbsent);
    EXPECT_EQ(Call(client, RequestOf(TRequestType::rqQuery, count.Generation, 2)).Card.Flags, CardReadOnly);

    // SetInputs puts the low byte in register 1 and the high byte in register 5, so 0xA55A reads
    // back as 0x5A at offset 1 and 0xA5 at offset 5.
    FCards->SetInputs(0, 0xA55A);
    EXPECT_EQ(Read(client, 0, 1), 0x5Au);
    EXPECT_EQ(Read(client, 0, 5), 0xA5u);
    // The outputs are register 0 (low byte) and register 4 (high byte), so 0x81 written at offset
    // 4 shows as 0x8100.
    EXPECT_EQ(Write(client, 0, 4, 0x81), TStatus::stOk);
    EXPECT_EQ(FCards->Outputs(0), 0x8100);
    EXPECT_EQ(Write(client, 1, 0, 0xFF), TStatus::stAbsent);
    EXPECT_EQ(Write(client, 2, 0, 0xFF), TStatus::stReadOnly);
    EXPECT_EQ(Watchdog(client, 2, TWatchdogAction::waStart).Status, TStatus::stReadOnly);
    // Only the first write reaches a card: the absent and read-only cards are refused before
    // anything is written.
    EXPECT_THAT(FCards->Writes, ::testing::ElementsAre(TMemoryCards::TWrite{0, 4, 0x81}));
}

// Once the cards are served again (SIGHUP), the numbers a client listed
// before answer as cards that were replaced until it lists them again.
TEST_F(ServiceRequestsTest, NumbersFromAnEarlierListingAreStaleAfterTheCardsAreServedAgain)
{
    Start({Card("Bench")});
    const uint64_t client = Client();
    const uint32_t before = Call(client, RequestOf(TRequestType::rqCount)).Generation;
    // Serving a new set replaces the cards and moves the generation on.
    TCardSet set;
    set.Cards = std::make_unique<TMemoryCards>(std::vector<TMemoryCards::TCard>{Card("Other")});
    FService->Serve(std::move(set), "a test");

    TRequest write = RequestOf(TRequestType::rqWrite, before, 0);
    write.Value = 0xFF;
    // A request that quotes the old generation gets stStale rather than being applied to whichever
    // card now holds that number.
    EXPECT_EQ(Call(client, write).Status, TStatus::stStale);
    EXPECT_EQ(Call(client, RequestOf(TRequestType::rqQuery, before, 0)).Card.Status, TStatus::stStale);
    const uint32_t after = Call(client, RequestOf(TRequestType::rqCount)).Generation;
    EXPECT_NE(after, before);
    EXPECT_EQ(Call(client, RequestOf(TRequestType::rqQuery, after, 0)).Card.Name, "Other");
}

TEST_F(ServiceRequestsTest, GreetingNamesTheVersionBothSpeakAndRefusesWhatIsNoClient)
{
    Start({Card("Bench")});
    TRequest hello = RequestOf(TRequestType::rqHello);
    hello.Magic = ProtocolMagic;

    // The reply names this side's ProtocolVersion, and the connection stays open.
    hello.Version = 7;   // a newer client is answered with the version spoken here
    const uint64_t newer = FService->Connect({});
    EXPECT_EQ(Call(newer, hello).Version, ProtocolVersion);
    EXPECT_FALSE(FService->Closing(newer));

    hello.Version = 0;
    const uint64_t older = FService->Connect({});
    // Version 0 is refused with a message naming it, and the connection is marked for closing.
    const TResponse refused = Call(older, hello);
    EXPECT_EQ(refused.Type, TResponseType::rsRefused);
    EXPECT_THAT(refused.Text, ::testing::HasSubstr("protocol version 0"));
    EXPECT_TRUE(FService->Closing(older));

    hello.Version = ProtocolVersion;
    hello.Magic = 0x12345678;
    const uint64_t stranger = FService->Connect({});
    // A wrong magic gets no answer at all, only closing.
    EXPECT_TRUE(Send(stranger, hello).empty());
    EXPECT_TRUE(FService->Closing(stranger));

    const uint64_t rude = FService->Connect({});
    // A first request other than hello gets no answer and closes the client.
    EXPECT_TRUE(Send(rude, RequestOf(TRequestType::rqCount)).empty());
    EXPECT_TRUE(FService->Closing(rude));
    EXPECT_TRUE(LogHas("did not begin with hello"));

    // Refuse sets up a connection whose only answer is the refusal text. The log line takes its
    // pid and uid from the TPeer.
    const uint64_t refusedPeer = FService->Refuse(TPeer{42, 1000, 1000}, "not in the group");
    EXPECT_THAT(Answers(refusedPeer), ::testing::ElementsAre(::testing::Field(&TResponse::Text, "not in the group")));
    EXPECT_TRUE(FService->Closing(refusedPeer));
    EXPECT_TRUE(LogHas("refused client pid 42 (uid 1000): not in the group"));
}

// A malformed, oversized or unfinished request closes that client alone,
// with one line saying why.
TEST_F(ServiceRequestsTest, BadRequestsCloseOnlyTheirClient)
{
    TServiceOptions options;
    // The 200 ms limit applies both to unfinished requests and to the hello a new connection owes.
    options.RequestTimeoutMs = 200;
    Start({Card("Bench")}, {}, options);
    const uint64_t good = Client();
    struct TCase {
        std::string Bytes;
        const char* Logged;
    };
    // Each case makes the service log one line and close the sender. A second hello on a
    // connection that is already greeted counts as well.
    const TCase cases[] = {
        {std::string("\x09\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x08", 12), "register offset 8 is not 0-7"},
        {std::string("\x00\x01\x04", 3), "longer than 32 bytes"},
        {std::string("\x00\x00\x63", 3), "unknown request type 99"},
        {std::string("\x01\x00\x02\x00", 4), "a body of 1 bytes"},
        {EncodeRequest(RequestOf(TRequestType::rqHello)), "said hello twice"},
    };
    for (const TCase& each : cases) {
        const uint64_t bad = Client();
        SendBytes(bad, each.Bytes);
        EXPECT_TRUE(FService->Closing(bad)) << each.Logged;
        EXPECT_TRUE(LogHas(each.Logged)) << each.Logged;
        // Each bad client is dropped so that it plays no part in the timeout checks below.
        FService->Disconnect(bad);
    }

    const uint64_t half = Client();
    // Two bytes of a count request leave a frame unfinished, while silent never says hello.
    SendBytes(half, EncodeRequest(RequestOf(TRequestType::rqCount)).substr(0, 2));
    const uint64_t silent = FService->Connect({});
    // At 199 ms both clients are one millisecond short of the limit. The next millisecond reaches
    // it and closes both.
    Advance(199000);
    EXPECT_FALSE(FService->Closing(half));
    EXPECT_FALSE(FService->Closing(silent));
    Advance(1000);
    EXPECT_TRUE(FService->Closing(half));
    EXPECT_TRUE(FService->Closing(silent));
    EXPECT_TRUE(LogHas("sent part of a request and nothing more for 200 ms"));
    EXPECT_TRUE(LogHas("did not say hello within 200 ms"));

    // The client greeted first outlives every bad one and is still served.
    EXPECT_FALSE(FService->Closing(good));
    EXPECT_EQ(Call(good, RequestOf(TRequestType::rqCount)).Count, 1);
}

TEST_F(ServiceRequestsTest, AClientThatDoesNotReadItsAnswersIsDropped)
{
    TServiceOptions options;
    // With an output limit of 1000 bytes and no answers ever taken, the answers to 200 count
    // requests exceed it.
    options.OutputLongest = 1000;
    Start({Card("Bench")}, {}, options);
    const uint64_t client = Client();
    std::string requests;
    for (int i = 0; i < 200; ++i)
        requests += EncodeRequest(RequestOf(TRequestType::rqCount));
    FService->Receive(client, requests);
    EXPECT_TRUE(FService->Closing(client));
    EXPECT_TRUE(LogHas("does not read its answers"));
}

// The safe outputs are written at start and when the last client that drove
// the outputs lets go, however it goes; readers leave them alone.
TEST_F(ServiceRequestsTest, SafeOutputsFollowTheLastDriver)
{
    Start({Card("Heater"), Card("Plain")}, {Safe(0x0180), TCardPolicy{}});
    // At start the safe mask 0x0180 is written as 0x80 to offset 0 and 0x01 to offset 4.
    EXPECT_EQ(FCards->Outputs(0), 0x0180);
    EXPECT_THAT(FCards->Writes,
                ::testing::ElementsAre(TMemoryCards::TWrite{0, 0, 0x80}, TMemoryCards::TWrite{0, 4, 0x01}));
    FCards->Writes.clear();

    const uint64_t first = Client();
    const uint64_t second = Client();
    const uint64_t reader = Client();
    // Writing makes first and second drivers of card 0. The reader only reads, so it never drives
    // the card.
    Write(first, 0, 0, 0xFF);
    Write(second, 0, 4, 0xFF);
    Write(first, 1, 0, 0x0F);
    Read(reader, 0, 0);
    // While second still drives card 0, first leaving changes nothing: both output bytes stay
    // 0xFF.
    FService->Disconnect(first);
    EXPECT_EQ(FCards->Outputs(0), 0xFFFF) << "another client still drives the card";
    EXPECT_EQ(FCards->Outputs(1), 0x000F) << "a card without safe outputs keeps them as left";

    // Closing the card is letting go as well; the reader does not hold it.
    EXPECT_EQ(Call(second, RequestOf(TRequestType::rqClose, CurrentGeneration, 0)).Status, TStatus::stOk);
    EXPECT_EQ(FCards->Outputs(0), 0x0180);
    EXPECT_TRUE(LogHas("card 0: the last client driving it (client pid 0 (uid 0)) let go; outputs set to safe 0180"));
    // Later disconnects write nothing, because no driver of card 0 is left.
    const size_t writes = FCards->Writes.size();
    FService->Disconnect(reader);
    FService->Disconnect(second);
    EXPECT_EQ(FCards->Writes.size(), writes);

    // Stopping writes the safe outputs to card 0 once more and leaves card 1, which has none, as
    // it was.
    FService->Stop();
    EXPECT_EQ(FCards->Outputs(1), 0x000F);
    EXPECT_TRUE(LogHas("card 0: the service stopped; outputs set to safe 0180"));
}

}   // namespace
