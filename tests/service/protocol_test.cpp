// SPDX-License-Identifier: MIT
// The protocol's frames: every message survives encoding and decoding with
// each of its fields, and frames that are not messages are told apart.
#include "driver/service/Protocol.h"

#include <gtest/gtest.h>

using namespace BrevantService;

namespace {

// Parses one frame out of the given bytes and also checks that the parse used every byte, so a
// message must encode to exactly one frame with nothing left over. Here longest is the body limit
// a receiver would enforce.
TFrame FrameOf(const std::string& bytes, size_t longest)
{
    TFrame frame;
    size_t used = 0;
    EXPECT_EQ(ParseFrame(bytes, longest, frame, used), TFrameState::fsComplete);
    EXPECT_EQ(used, bytes.size());
    return frame;
}

TEST(ProtocolTest, EveryRequestKeepsItsFields)
{
    std::vector<TRequest> requests;
    // Request types 1 to 10 are each built with every field set to a non-zero value, so a field
    // that any type drops or garbles changes the bytes when it is encoded again.
    for (uint8_t type = 1; type <= 10; ++type) {
        TRequest request = RequestOf(static_cast<TRequestType>(type), 0xA1B2C3D4, 0x01020304);
        request.Magic = ProtocolMagic;
        request.Version = 0x0102;
        request.Offset = 7;
        request.Value = 0xE5;
        request.Action = TWatchdogAction::waStatus;
        request.Argument = 0x0BADF00D;
        request.SinceUs = 0x1122334455667788;
        request.Follow = true;
        requests.push_back(request);
    }
    for (const TRequest& sent : requests) {
        const std::string bytes = EncodeRequest(sent);
        // The encoded size must stay within the header plus RequestBodyLongest, the same limit
        // that FrameOf hands to ParseFrame.
        ASSERT_LE(bytes.size(), FrameHeaderSize + RequestBodyLongest);
        TRequest got;
        std::string why;
        ASSERT_TRUE(DecodeRequest(FrameOf(bytes, RequestBodyLongest), got, why)) << why;
        // Encoding the decoded request again and comparing the bytes checks every field at once,
        // without naming each one.
        EXPECT_EQ(EncodeRequest(got), bytes) << "type " << static_cast<int>(sent.Type);
        EXPECT_EQ(got.Type, sent.Type);
    }
    TRequest write;
    std::string why;
    // requests[4] holds the request of type 5. Its fields are also checked by name, because a
    // round trip alone would still pass if encoding and decoding swapped two fields in step.
    ASSERT_TRUE(DecodeRequest(FrameOf(EncodeRequest(requests[4]), RequestBodyLongest), write, why));
    EXPECT_EQ(write.Generation, 0xA1B2C3D4u);
    EXPECT_EQ(write.Card, 0x01020304u);
    EXPECT_EQ(write.Offset, 7);
    EXPECT_EQ(write.Value, 0xE5);
}

TEST(ProtocolTest, EveryResponseKeepsItsFields)
{
    TResponse card = ResponseOf(TResponseType::rsCard);
    // A 255-character name and a full frame of ChangesPerFrame changes push these bodies toward
    // their longest, which the ASSERT_LE below measures against ResponseBodyLongest.
    card.Card = TCardDescription{TStatus::stOk, 0x51A0, 0x300, CardHasSafeOutputs, 0x00F0, 250, std::string(255, 'n')};
    TResponse head = ResponseOf(TResponseType::rsLogHead);
    head.Head = TLogHead{TStatus::stOk, 1797501600000000, 7000000, 0x80010002, 5, 3, 1000};
    TResponse changes = ResponseOf(TResponseType::rsLogChanges);
    changes.Lost = 9;
    changes.Changes.assign(ChangesPerFrame, TChange{123456789, 0xFEDCBA98, 1500});
    TResponse end = ResponseOf(TResponseType::rsLogEnd);
    end.EndUs = 42;
    TResponse count = ResponseOf(TResponseType::rsCount);
    count.Generation = 77;
    count.Count = 3;
    TResponse hello = ResponseOf(TResponseType::rsHello);
    hello.Version = 1;
    for (const TResponse& sent : {card, head, changes, end, count, hello, RefusalOf("not in the group"),
                                  ResultOf(TStatus::stNotRunning, 0xFFFF)}) {
        const std::string bytes = EncodeResponse(sent);
        ASSERT_LE(bytes.size(), FrameHeaderSize + ResponseBodyLongest);
        TResponse got;
        std::string why;
        ASSERT_TRUE(DecodeResponse(FrameOf(bytes, ResponseBodyLongest), got, why)) << why;
        EXPECT_EQ(EncodeResponse(got), bytes) << "type " << static_cast<int>(sent.Type);
    }
}

TEST(ProtocolTest, FramesThatAreNoMessages)
{
    TFrame frame;
    size_t used = 0;
    // Short inputs ask for more bytes rather than failing. The third input shows that a frame over
    // the 32-byte limit is refused as oversized from its first three bytes, before any body
    // arrives.
    EXPECT_EQ(ParseFrame(std::string("\x05\x00", 2), 32, frame, used), TFrameState::fsIncomplete);
    EXPECT_EQ(ParseFrame(std::string("\x05\x00\x04\x00", 4), 32, frame, used), TFrameState::fsIncomplete);
    EXPECT_EQ(ParseFrame(std::string("\x21\x00\x04", 3), 32, frame, used), TFrameState::fsOversized);

    TResponse response;
    std::string why;
    // Each failed decode leaves its reason in why. Only some of the reasons are compared word for
    // word.
    EXPECT_FALSE(DecodeResponse(TFrame{0x85, std::string_view("\x07\x00\x00\x00\x00", 5)}, response, why));
    EXPECT_EQ(why, "an unknown status");
    EXPECT_FALSE(DecodeResponse(TFrame{0x87, std::string_view("\0\0\0\0\0\0\0\0\1", 9)}, response, why));
    EXPECT_FALSE(DecodeResponse(TFrame{0x42, std::string_view()}, response, why));
    TRequest request;
    // The follow flag must be exactly 0 or 1, and a watchdog action outside the known set is named
    // by its number in the reason.
    EXPECT_FALSE(DecodeRequest(TFrame{10, std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\2", 17)}, request, why));
    EXPECT_EQ(why, "the follow flag is neither 0 nor 1");
    EXPECT_FALSE(DecodeRequest(TFrame{7, std::string_view("\0\0\0\0\0\0\0\0\6\0\0\0\0", 13)}, request, why));
    EXPECT_EQ(why, "unknown watchdog action 6");
}

}   // namespace
