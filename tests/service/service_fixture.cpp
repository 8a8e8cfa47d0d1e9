// SPDX-License-Identifier: MIT
#include "tests/service/service_fixture.h"

#include <cstring>

namespace ServiceTest {

// Gives the id and name of an answering card. A null deviceId skips the id, and CopyCardName fills
// name and nameSize.
bool TMemoryCards::QueryInSet(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const
{
    if (!AnswersInSet(card))
        return false;
    if (deviceId)
        *deviceId = FCards[card].DeviceId;
    BrevantCards::CopyCardName(FCards[card].Name, name, nameSize);
    return true;
}

// A card that does not answer, or any offset of 8 or more, reads as 0.
uint8_t TMemoryCards::ReadInSet(uint32_t card, uint32_t offset)
{
    return AnswersInSet(card) && offset < 8 ? FCards[card].Registers[offset] : 0;
}

// Every accepted write is appended to Writes in order, for tests to compare with ElementsAre. A
// card that does not answer records nothing and returns false.
bool TMemoryCards::WriteInSet(uint32_t card, uint32_t offset, uint8_t value)
{
    if (!AnswersInSet(card))
        return false;
    // The service checks offsets before it writes; a test fails on any other.
    EXPECT_LT(offset, 8u);
    // The bounds check keeps a bad offset from writing past Registers, even after EXPECT_LT has
    // failed the test.
    if (offset < 8)
        FCards[card].Registers[offset] = value;
    Writes.push_back({card, offset, value});
    return true;
}

// Inputs live in register 1 (low byte) and register 5 (high byte), separate from the outputs in
// registers 0 and 4.
void TMemoryCards::SetInputs(uint32_t card, uint16_t inputs)
{
    FCards[card].Registers[1] = static_cast<uint8_t>(inputs);
    FCards[card].Registers[5] = static_cast<uint8_t>(inputs >> 8);
}

uint16_t TMemoryCards::Outputs(uint32_t card) const
{
    // Shift binds tighter than |, so register 4 becomes the high byte: 0x81 there and 0 in
    // register 0 give 0x8100.
    return static_cast<uint16_t>(FCards[card].Registers[0] | FCards[card].Registers[4] << 8);
}

// Log lines collect in FLog through the callback. FCards is a raw pointer to cards that the served
// set owns, so it stays valid only until a later Serve replaces that set.
void TServiceCoreTest::Start(std::vector<TMemoryCards::TCard> cards, std::vector<TCardPolicy> policies,
                             TServiceOptions options)
{
    FService = std::make_unique<TCardService>(options, FClock,
                                              [this](const std::string& line) { FLog.push_back(line); });
    auto memory = std::make_unique<TMemoryCards>(std::move(cards));
    FCards = memory.get();
    TCardSet set;
    set.Cards = std::move(memory);
    set.Policies = std::move(policies);
    FService->Serve(std::move(set), "a test");
}

// Connects and completes hello with the right magic and version, so the client's later requests
// are served.
uint64_t TServiceCoreTest::Client(const TPeer& peer)
{
    const uint64_t client = FService->Connect(peer);
    TRequest hello = RequestOf(TRequestType::rqHello);
    hello.Magic = ProtocolMagic;
    hello.Version = ProtocolVersion;
    const TResponse answer = Call(client, hello);
    EXPECT_EQ(answer.Type, TResponseType::rsHello);
    return client;
}

// Decodes each complete frame of the service's pending output, then reports the bytes taken
// through Sent so the service can drop them.
std::vector<TResponse> TServiceCoreTest::Answers(uint64_t client)
{
    std::vector<TResponse> answers;
    const std::string pending(FService->Pending(client));
    size_t at = 0;
    for (;;) {
        TFrame frame;
        size_t used = 0;
        if (ParseFrame(std::string_view(pending).substr(at), ResponseBodyLongest, frame, used) !=
            TFrameState::fsComplete)
            break;
        TResponse response;
        std::string why;
        EXPECT_TRUE(DecodeResponse(frame, response, why)) << why;
        answers.push_back(response);
        at += used;
    }
    // Bytes left over mean the service queued only part of a frame.
    EXPECT_EQ(at, pending.size()) << "part of an answer";
    FService->Sent(client, at);
    // Sending may make room for more of a log.
    if (at > 0 && !FService->Pending(client).empty()) {
        std::vector<TResponse> more = Answers(client);
        answers.insert(answers.end(), more.begin(), more.end());
    }
    return answers;
}

std::vector<TResponse> TServiceCoreTest::SendBytes(uint64_t client, const std::string& bytes)
{
    FService->Receive(client, bytes);
    return Answers(client);
}

std::vector<TResponse> TServiceCoreTest::Send(uint64_t client, const TRequest& request)
{
    return SendBytes(client, EncodeRequest(request));
}

TResponse TServiceCoreTest::Call(uint64_t client, const TRequest& request)
{
    const std::vector<TResponse> answers = Send(client, request);
    EXPECT_EQ(answers.size(), 1u);
    // An empty response stands in when no answer came, so callers can go on comparing after the
    // failure has been recorded.
    return answers.empty() ? TResponse{} : answers.front();
}

uint32_t TServiceCoreTest::Read(uint64_t client, uint32_t card, uint8_t offset)
{
    // Read, Write and Watchdog quote CurrentGeneration instead of a generation from rqCount.
    TRequest request = RequestOf(TRequestType::rqRead, CurrentGeneration, card);
    request.Offset = offset;
    const TResponse answer = Call(client, request);
    // A read that is not stOk fails the test here but still returns Value.
    EXPECT_EQ(answer.Status, TStatus::stOk);
    return answer.Value;
}

TStatus TServiceCoreTest::Write(uint64_t client, uint32_t card, uint8_t offset, uint8_t value)
{
    TRequest request = RequestOf(TRequestType::rqWrite, CurrentGeneration, card);
    request.Offset = offset;
    request.Value = value;
    return Call(client, request).Status;
}

TResponse TServiceCoreTest::Watchdog(uint64_t client, uint32_t card, TWatchdogAction action, uint32_t argument)
{
    TRequest request = RequestOf(TRequestType::rqWatchdog, CurrentGeneration, card);
    request.Action = action;
    request.Argument = argument;
    return Call(client, request);
}

// Runs each due item with the clock set to its due time, in order, then sets the clock to the end
// and runs once more. From 0, Advance(199000) runs nothing that falls due at 200000, and a later
// Advance(1000) reaches it.
void TServiceCoreTest::Advance(uint64_t us)
{
    const uint64_t until = FClock.Now + us;
    int runs = 0;
    for (std::optional<uint64_t> due = FService->NextDue(); due && *due <= until; due = FService->NextDue()) {
        // Something due that running does not move on would never let go.
        if (++runs > 10000000) {
            ADD_FAILURE() << "the service stays due at " << *due;
            return;
        }
        // max keeps the clock from moving backward when an item is already overdue.
        FClock.Now = std::max(FClock.Now, *due);
        FService->RunDue();
    }
    FClock.Now = until;
    FService->RunDue();
}

// Matches a substring against every logged line, so tests may quote just part of a line.
bool TServiceCoreTest::LogHas(const std::string& text) const
{
    for (const std::string& line : FLog)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

}   // namespace ServiceTest
