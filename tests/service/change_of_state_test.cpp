// SPDX-License-Identifier: MIT
// Sampling, the change ring, change-of-state waits and logs, on the service's
// clock: cards are sampled only while used or recorded, every change is kept
// with the time of the sample that saw it, and a wait returns the inputs that
// changed.
#include "tests/service/service_fixture.h"

#include <gmock/gmock.h>

using namespace ServiceTest;
using ::testing::ElementsAre;

namespace {

class ChangeOfStateTest : public TServiceCoreTest {
protected:
    TRequest LogRequest(uint32_t card, uint64_t since, bool follow)
    {
        TRequest request = RequestOf(TRequestType::rqLog, CurrentGeneration, card);
        request.SinceUs = since;
        request.Follow = follow;
        return request;
    }

    // The head and changes of a log, up to its end or what is there so far.
    std::vector<TChange> Changes(const std::vector<TResponse>& answers, uint64_t* lost = nullptr)
    {
        std::vector<TChange> changes;
        for (const TResponse& answer : answers) {
            changes.insert(changes.end(), answer.Changes.begin(), answer.Changes.end());
            if (lost)
                *lost += answer.Lost;
        }
        return changes;
    }
};

MATCHER_P2(ChangeAt, time, state, "")
{
    return arg.TimeUs == static_cast<uint64_t>(time) && arg.State == static_cast<uint32_t>(state);
}

TEST_F(ChangeOfStateTest, ACardIsSampledOnlyWhileUsedOrRecorded)
{
    TCardPolicy recorded;
    recorded.Record = true;
    recorded.SamplePeriodUs = 500;
    Start({TMemoryCards::TCard{"Idle", 0, true, {}}, TMemoryCards::TCard{"Recorded", 0, true, {}}}, {{}, recorded});
    Advance(0);
    EXPECT_EQ(FService->NextDue(), FClock.Now + 500) << "the recorded card, every 500 us";
    FService->Serve(
        TCardSet{std::make_unique<TMemoryCards>(std::vector<TMemoryCards::TCard>{{"Idle", 0, true, {}}}), {}},
        "a test");
    EXPECT_EQ(FService->NextDue(), std::nullopt) << "nothing used, nothing recorded: no wake-up at all";

    const uint64_t client = Client();
    Read(client, 0, 1);
    EXPECT_EQ(FService->NextDue(), FClock.Now);
    Advance(0);
    EXPECT_EQ(FService->NextDue(), FClock.Now + 1000);
    FService->Disconnect(client);
    EXPECT_EQ(FService->NextDue(), std::nullopt);
}

TEST_F(ChangeOfStateTest, EveryChangeIsKeptWithTheTimeOfTheSampleThatSawIt)
{
    Start({TMemoryCards::TCard{"Bench", 0, true, {}}});
    const uint64_t user = Client();
    const uint64_t start = FClock.Now;
    Read(user, 0, 1);
    Advance(2500);
    FCards->SetInputs(0, 0x0001);   // between the samples at +2000 and +3000 us
    Advance(500);
    Advance(200);
    FCards->SetInputs(0, 0x0000);
    Advance(800);
    Write(user, 0, 4, 0x80);   // recorded when written, not at the next sample
    Advance(300);

    const uint64_t reader = Client();
    const std::vector<TResponse> log = Send(reader, LogRequest(0, 0, false));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front().Head.StartUs, start);
    EXPECT_EQ(log.front().Head.StartWallUs, start + FClock.WallOffset);
    EXPECT_EQ(log.front().Head.State, 0u);
    EXPECT_EQ(log.front().Head.SamplePeriodUs, 1000u);
    EXPECT_EQ(log.back().Type, TResponseType::rsLogEnd);
    EXPECT_THAT(Changes(log), ElementsAre(ChangeAt(start + 3000, 0x00000001), ChangeAt(start + 4000, 0x00000000),
                                          ChangeAt(start + 4000, 0x80000000)));
    std::vector<uint32_t> gaps;
    for (const TChange& change : Changes(log))
        gaps.push_back(change.GapUs);
    EXPECT_THAT(gaps, ElementsAre(1000, 1000, 0)) << "the time since the sample before";

    // From a time on: the state then, and the changes after it.
    const std::vector<TResponse> since = Send(reader, LogRequest(0, start + 3500, false));
    EXPECT_EQ(since.front().Head.StartUs, start + 3500);
    EXPECT_EQ(since.front().Head.State, 0x00000001u);
    EXPECT_EQ(Changes(since).size(), 2u);
}

TEST_F(ChangeOfStateTest, AFullRingDropsTheOldestAndCountsThem)
{
    TServiceOptions options;
    options.RingCapacity = 4;
    Start({TMemoryCards::TCard{"Bench", 0, true, {}}}, {}, options);
    const uint64_t user = Client();
    Read(user, 0, 1);
    Advance(0);
    for (uint16_t inputs = 1; inputs <= 6; ++inputs) {
        FCards->SetInputs(0, inputs);
        Advance(1000);
    }
    const uint64_t reader = Client();
    const std::vector<TResponse> log = Send(reader, LogRequest(0, 0, false));
    EXPECT_EQ(log.front().Head.Dropped, 2u);
    EXPECT_EQ(log.front().Head.State, 2u) << "the state before the oldest change kept";
    std::vector<uint32_t> states;
    for (const TChange& change : Changes(log))
        states.push_back(change.State);
    EXPECT_THAT(states, ElementsAre(3, 4, 5, 6));
}

// A follower gets each change as it comes; one that falls behind the ring is
// told how many it lost.
TEST_F(ChangeOfStateTest, AFollowedLogGrowsAsChangesComeAndSaysWhatItLost)
{
    TServiceOptions options;
    options.RingCapacity = 300;
    Start({TMemoryCards::TCard{"Bench", 0, true, {}}}, {}, options);
    const uint64_t follower = Client();
    std::vector<TResponse> log = Send(follower, LogRequest(0, 0, true));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.front().Type, TResponseType::rsLogHead);
    Advance(0);
    FCards->SetInputs(0, 0x8000);
    Advance(1000);
    EXPECT_THAT(Changes(Answers(follower)), ElementsAre(ChangeAt(FClock.Now, 0x8000)));
    EXPECT_TRUE(Send(follower, RequestOf(TRequestType::rqCount)).empty()) << "requests end a follower";
    EXPECT_TRUE(FService->Closing(follower));

    // A follower that reads nothing while 400 changes come.
    const uint64_t slow = Client();
    Send(slow, LogRequest(0, FClock.Now, true));
    for (int i = 0; i < 400; ++i) {
        FCards->SetInputs(0, static_cast<uint16_t>(i + 1));
        Advance(1000);
    }
    uint64_t lost = 0;
    const std::vector<TChange> changes = Changes(Answers(slow), &lost);
    EXPECT_EQ(changes.size() + lost, 400u);
    EXPECT_EQ(changes.back().State, 400u);
}

TEST_F(ChangeOfStateTest, AWaitReturnsTheInputsThatChangedSinceTheLastWait)
{
    Start({TMemoryCards::TCard{"Bench", 0, true, {}}});
    const uint64_t waiter = Client();
    const TRequest wait = RequestOf(TRequestType::rqWait, CurrentGeneration, 0);
    EXPECT_TRUE(Send(waiter, wait).empty());
    Advance(5000);
    EXPECT_TRUE(Answers(waiter).empty());
    const uint64_t writer = Client();
    Write(writer, 0, 0, 0xFF);   // outputs do not count
    Advance(1000);
    EXPECT_TRUE(Answers(waiter).empty());
    FCards->SetInputs(0, 0x0300);
    Advance(1000);
    EXPECT_THAT(Answers(waiter), ElementsAre(::testing::Field(&TResponse::Value, 0x0300u)));

    // Changes between two waits are kept for the next.
    FCards->SetInputs(0, 0x0100);
    Advance(1000);
    FCards->SetInputs(0, 0x0101);
    Advance(1000);
    EXPECT_EQ(Call(waiter, wait).Value, 0x0201u);

    // A cancel ends the wait; one that crosses the answer finds nothing.
    EXPECT_TRUE(Send(waiter, wait).empty());
    EXPECT_THAT(Send(waiter, RequestOf(TRequestType::rqCancel)),
                ElementsAre(::testing::Field(&TResponse::Status, TStatus::stAborted)));
    EXPECT_TRUE(Send(waiter, RequestOf(TRequestType::rqCancel)).empty());
    EXPECT_FALSE(FService->Closing(waiter));

    // Nothing but a cancel may come while a wait is pending.
    EXPECT_TRUE(Send(waiter, wait).empty());
    Send(waiter, RequestOf(TRequestType::rqCount));
    EXPECT_TRUE(FService->Closing(waiter));
    EXPECT_TRUE(LogHas("sent a request while its wait was pending"));
}

TEST_F(ChangeOfStateTest, ACardThatStopsAnsweringIsNoLongerSampled)
{
    Start({TMemoryCards::TCard{"Bench", 0, true, {}}, TMemoryCards::TCard{"Other", 0, true, {}}});
    const uint64_t client = Client();
    Read(client, 0, 1);
    Advance(5000);
    FCards->Remove(0);
    Advance(1000);
    EXPECT_TRUE(LogHas("card 0 no longer answers; it is no longer sampled"));
    EXPECT_EQ(FService->NextDue(), std::nullopt);
    TRequest read = RequestOf(TRequestType::rqRead, CurrentGeneration, 0);
    EXPECT_EQ(Call(client, read).Status, TStatus::stAbsent);
    Read(client, 1, 1);   // the others are served as before
    EXPECT_EQ(FService->NextDue(), FClock.Now);
}

TEST_F(ChangeOfStateTest, SamplesTakenLateAreCounted)
{
    Start({TMemoryCards::TCard{"Bench", 0, true, {}}});
    const uint64_t user = Client();
    Read(user, 0, 1);
    Advance(0);
    for (int i = 0; i < 5; ++i) {
        FClock.Now += 2000;   // two periods: on the edge, not late
        FService->RunDue();
    }
    FClock.Now += 2001;
    FService->RunDue();
    const std::vector<TResponse> log = Send(Client(), LogRequest(0, 0, false));
    EXPECT_EQ(log.front().Head.LateSamples, 1u);
}

}   // namespace
