// SPDX-License-Identifier: MIT
// The request handler on cards held in memory: what each request frame is
// answered, what reaches the cards, and frames that get no answer at all.
#include "driver/modbus/RequestHandler.h"
#include "tests/modbus/fake_cards.h"
#include "tests/modbus/modbus_frames.h"

#include <gtest/gtest.h>

using namespace BrevantModbus;
using namespace ModbusTest;

namespace {

// Card 0: outputs 1234, inputs A5C3; card 1: outputs 00F0, inputs 5A0F.
std::vector<TFakeCard> TwoCards()
{
    // The vector index is the card number. Without a fixed card, unit 1 reaches card 0 and unit 2
    // card 1, and units 0 and 255 also reach card 0, as the first test shows.
    return {TFakeCard::WithLines(0x1234, 0xA5C3), TFakeCard::WithLines(0x00F0, 0x5A0F)};
}

// No fixed card, so the unit still chooses the card. The empty options `{}` used elsewhere leave
// every write refused.
const TRequestOptions Writable{.Writable = true, .Card = std::nullopt};

// Keeps only the first answer.Length bytes of the response buffer, so a comparison with an
// expected frame ignores whatever lies beyond the answer.
TBytes Respond(TRequestHandler& handler, const TBytes& request)
{
    const TAnswer answer = handler.Answer(request);
    return TBytes(answer.Response.begin(), answer.Response.begin() + static_cast<ptrdiff_t>(answer.Length));
}

struct TExchange {
    const char* What;
    TBytes Request;
    TBytes Response;
};

// Each exchange is checked on the same handler in order; What names the failing row.
void ExpectExchanges(TRequestHandler& handler, std::initializer_list<TExchange> exchanges)
{
    for (const TExchange& exchange : exchanges)
        EXPECT_EQ(Respond(handler, exchange.Request), exchange.Response) << exchange.What;
}

// Bits are packed low line first, so outputs 1234 read as bytes 34 12. For "inputs 4-6", the bits
// 4, 5 and 6 of C3 (1100 0011) are 0, 0 and 1, which gives 0x04. Input register 0 carries the
// inputs and register 1 the outputs, both high byte first. Holding register 0 is the outputs.
TEST(RequestHandlerTest, ReadsServeTheLinesOfTheUnitsCard)
{
    TFakeCards cards(TwoCards());
    TRequestHandler handler(cards, {});
    ExpectExchanges(handler,
                    {
                        {"all inputs", Frame(1, {0x02, 0, 0, 0, 16}), Frame(1, {0x02, 2, 0xC3, 0xA5})},
                        {"inputs 4-6", Frame(1, {0x02, 0, 4, 0, 3}), Frame(1, {0x02, 1, 0x04})},
                        {"the last input", Frame(1, {0x02, 0, 15, 0, 1}), Frame(1, {0x02, 1, 0x01})},
                        {"all outputs", Frame(1, {0x01, 0, 0, 0, 16}), Frame(1, {0x01, 2, 0x34, 0x12})},
                        {"output 12", Frame(1, {0x01, 0, 12, 0, 1}), Frame(1, {0x01, 1, 0x01})},
                        {"input registers", Frame(1, {0x04, 0, 0, 0, 2}), Frame(1, {0x04, 4, 0xA5, 0xC3, 0x12, 0x34})},
                        {"input register 1", Frame(1, {0x04, 0, 1, 0, 1}), Frame(1, {0x04, 2, 0x12, 0x34})},
                        {"holding register", Frame(1, {0x03, 0, 0, 0, 1}), Frame(1, {0x03, 2, 0x12, 0x34})},
                        {"unit 2 is card 1", Frame(2, {0x02, 0, 0, 0, 16}), Frame(2, {0x02, 2, 0x0F, 0x5A})},
                        {"unit 0 is card 0", Frame(0, {0x02, 0, 0, 0, 16}), Frame(0, {0x02, 2, 0xC3, 0xA5})},
                        {"unit 255 is card 0", Frame(255, {0x01, 0, 0, 0, 16}), Frame(255, {0x01, 2, 0x34, 0x12})},
                        {"transaction echoed", Frame(1, {0x02, 0, 0, 0, 8}, 0xBEEF), Frame(1, {0x02, 1, 0xC3}, 0xBEEF)},
                    });
}

// A fixed card overrides the unit entirely, including 0 and 255, which otherwise reach card 0.
TEST(RequestHandlerTest, EveryUnitServesTheCardGiven)
{
    TFakeCards cards(TwoCards());
    TRequestHandler handler(cards, {.Writable = false, .Card = 1});
    for (uint8_t unit : {0, 1, 7, 255})
        EXPECT_EQ(Respond(handler, Frame(unit, {0x02, 0, 0, 0, 16})), Frame(unit, {0x02, 2, 0x0F, 0x5A}))
            << "unit " << int(unit);
}

// The cases run in order on one card, each starting from the outputs the previous one left.
TEST(RequestHandlerTest, WritesReachTheCardAndAreEchoed)
{
    TFakeCards cards(TwoCards());
    TRequestHandler handler(cards, Writable);
    struct TCase {
        const char* What;
        TBytes Request;
        TBytes Response;
        uint16_t Outputs;
    };
    // Traced from 1234: setting coil 0 gives 1235, and clearing coil 12 gives 0235. Setting coils
    // 4-11 ORs in 0FF0 for 0FF5, and byte 03 at coil 14 adds C000 for CFF5. Register writes
    // replace all 16 lines: ABCD, then 0001. Single writes echo the whole request; multiple writes
    // echo the address and count.
    const TCase cases[] = {
        {"coil 0 on", Frame(1, {0x05, 0, 0, 0xFF, 0}), Frame(1, {0x05, 0, 0, 0xFF, 0}), 0x1235},
        {"coil 12 off", Frame(1, {0x05, 0, 12, 0, 0}), Frame(1, {0x05, 0, 12, 0, 0}), 0x0235},
        {"coils 4-11 on", Frame(1, {0x0F, 0, 4, 0, 8, 1, 0xFF}), Frame(1, {0x0F, 0, 4, 0, 8}), 0x0FF5},
        {"coils 14-15", Frame(1, {0x0F, 0, 14, 0, 2, 1, 0x03}), Frame(1, {0x0F, 0, 14, 0, 2}), 0xCFF5},
        {"holding register", Frame(1, {0x06, 0, 0, 0xAB, 0xCD}), Frame(1, {0x06, 0, 0, 0xAB, 0xCD}), 0xABCD},
        {"registers", Frame(1, {0x10, 0, 0, 0, 1, 2, 0x00, 0x01}), Frame(1, {0x10, 0, 0, 0, 1}), 0x0001},
    };
    for (const TCase& c : cases) {
        const TAnswer answer = handler.Answer(c.Request);
        EXPECT_EQ(TBytes(answer.Response.begin(), answer.Response.begin() + static_cast<ptrdiff_t>(answer.Length)),
                  c.Response)
            << c.What;
        // Every successful write names card 0 as written, even when no line changes.
        EXPECT_EQ(answer.WrittenCard, std::optional<uint32_t>(0)) << c.What;
        EXPECT_EQ(cards.Card(0).Outputs(), c.Outputs) << c.What;
    }
    // Unit 1 writes must leave card 1 at its starting 00F0.
    EXPECT_EQ(cards.Card(1).Outputs(), 0x00F0);

    // Only the register whose byte changes is written.
    const int writes = cards.Writes;
    // After the cases the outputs are 0001. Coil 1 on makes them 0003 and costs one card write;
    // the same request again changes nothing and costs none.
    Respond(handler, Frame(1, {0x05, 0, 1, 0xFF, 0}));
    EXPECT_EQ(cards.Writes, writes + 1);
    Respond(handler, Frame(1, {0x05, 0, 1, 0xFF, 0}));
    EXPECT_EQ(cards.Writes, writes + 1);
}

// No case may write, so the card keeps 1234 and Writes stays 0. Only address 0 is a holding
// register and only 0-1 are input registers. The 16 lines bound every other address, so 17 coils
// is an address error even with a consistent byte count of 3. Counts of 0, over 2000 coils or over
// 125 registers, mismatched byte counts, and extra or missing bytes are value errors.
TEST(RequestHandlerTest, ExceptionsForWhatIsNotServed)
{
    TFakeCards cards(TwoCards());
    TRequestHandler handler(cards, Writable);
    struct TCase {
        const char* What;
        TBytes Request;
        uint8_t Code;
    };
    constexpr uint8_t function = 0x01, address = 0x02, value = 0x03, target = 0x0B;
    const TCase cases[] = {
        {"read exception status", Frame(1, {0x07}), function},
        {"report server id", Frame(1, {0x11}), function},
        {"mask write register", Frame(1, {0x16, 0, 0, 0xFF, 0xFF, 0, 0}), function},
        {"read device identification", Frame(1, {0x2B, 0x0E, 1, 0}), function},
        {"input 16", Frame(1, {0x02, 0, 16, 0, 1}), address},
        {"inputs 10-16", Frame(1, {0x02, 0, 10, 0, 7}), address},
        {"input FFFF", Frame(1, {0x02, 0xFF, 0xFF, 0, 1}), address},
        {"no coils", Frame(1, {0x01, 0, 0, 0, 0}), value},
        {"2001 coils", Frame(1, {0x01, 0, 0, 0x07, 0xD1}), value},
        {"holding register 1", Frame(1, {0x03, 0, 1, 0, 1}), address},
        {"126 holding registers", Frame(1, {0x03, 0, 0, 0, 126}), value},
        {"input register 2", Frame(1, {0x04, 0, 0, 0, 3}), address},
        {"coil 16", Frame(1, {0x05, 0, 16, 0xFF, 0}), address},
        {"coil value 1234", Frame(1, {0x05, 0, 0, 0x12, 0x34}), value},
        {"holding register 1 written", Frame(1, {0x06, 0, 1, 0, 1}), address},
        {"17 coils written", Frame(1, {0x0F, 0, 0, 0, 17, 3, 0xFF, 0xFF, 0x01}), address},
        {"byte count too large", Frame(1, {0x0F, 0, 0, 0, 8, 2, 0xFF, 0xFF}), value},
        {"no coils written", Frame(1, {0x0F, 0, 0, 0, 0, 1, 0xFF}), value},
        {"byte count beyond the frame", Frame(1, {0x0F, 0, 0, 0, 8, 2, 0xFF}), value},
        {"2 registers written", Frame(1, {0x10, 0, 0, 0, 2, 4, 0, 0, 0, 0}), address},
        {"odd register bytes", Frame(1, {0x10, 0, 0, 0, 1, 3, 0, 0, 0}), value},
        {"a byte after the request", Frame(1, {0x02, 0, 0, 0, 16, 0}), value},
        {"a request cut short", Frame(1, {0x02, 0, 0, 0}), value},
        {"unit 3 has no card", Frame(3, {0x02, 0, 0, 0, 16}), target},
        {"unit 200 has no card", Frame(200, {0x05, 0, 0, 0xFF, 0}), target},
    };
    for (const TCase& c : cases) {
        const TAnswer answer = handler.Answer(c.Request);
        EXPECT_EQ(answer.ExceptionCode, c.Code) << c.What;
        EXPECT_EQ(TBytes(answer.Response.begin(), answer.Response.begin() + static_cast<ptrdiff_t>(answer.Length)),
                  ExceptionFrame(c.Request[6], c.Request[7], c.Code))
            << c.What;
        EXPECT_FALSE(answer.WrittenCard) << c.What;
    }
    EXPECT_EQ(cards.Writes, 0);
    EXPECT_EQ(cards.Card(0).Outputs(), 0x1234);
}

// With default options, each of the four write functions gets code 01, the same as a function that
// is not served at all.
TEST(RequestHandlerTest, ReadOnlyRefusesEveryWrite)
{
    TFakeCards cards(TwoCards());
    TRequestHandler handler(cards, {});
    for (const TBytes& request : {Frame(1, {0x05, 0, 0, 0xFF, 0}), Frame(1, {0x06, 0, 0, 0, 1}),
                                  Frame(1, {0x0F, 0, 0, 0, 1, 1, 1}), Frame(1, {0x10, 0, 0, 0, 1, 2, 0, 1})})
        EXPECT_EQ(Respond(handler, request), ExceptionFrame(1, request[7], 0x01)) << "function " << int(request[7]);
    EXPECT_EQ(cards.Writes, 0);
    EXPECT_EQ(cards.Card(0).Outputs(), 0x1234);
}

// Each case must yield an empty answer with a Problem set, which distinguishes it from an
// exception response.
TEST(RequestHandlerTest, MalformedFramesGetNoResponse)
{
    TFakeCards cards(TwoCards());
    TRequestHandler handler(cards, Writable);
    TBytes otherProtocol = Frame(1, {0x02, 0, 0, 0, 16});
    // Byte 3 is the low byte of the protocol identifier, which must be 0.
    otherProtocol[3] = 1;
    TBytes lengthShort = Frame(1, {0x02, 0, 0, 0, 16});
    // The correct length field here is 6 (unit plus five PDU bytes), so 5 and 7 both disagree with
    // the bytes present.
    lengthShort[5] = 5;
    TBytes lengthLong = Frame(1, {0x02, 0, 0, 0, 16});
    lengthLong[5] = 7;
    TBytes tooLong = Frame(1, {0x10, 0, 0, 0, 1, 2, 0, 1});
    // The length field of 255 matches the 261 bytes, which is 6 + 255, yet the total is one more
    // than a frame may have.
    tooLong.resize(261);
    tooLong[4] = 0x00;
    tooLong[5] = 255;
    const TBytes whole = Frame(1, {0x02, 0, 0, 0, 16});
    const std::pair<const char*, TBytes> cases[] = {
        {"nothing", {}},
        {"a header alone", TBytes(whole.begin(), whole.begin() + 7)},
        {"another protocol", otherProtocol},
        {"length field short", lengthShort},
        {"length field long", lengthLong},
        {"an exception code as function", Frame(1, {0x82, 0x02})},
        {"261 bytes", tooLong},
    };
    for (const auto& [what, frame] : cases) {
        const TAnswer answer = handler.Answer(frame);
        EXPECT_EQ(answer.Length, 0u) << what;
        EXPECT_NE(answer.Problem, nullptr) << what;
    }
    EXPECT_EQ(cards.Writes, 0);
}

// Relists counts how often the fake cards were listed.
TEST(RequestHandlerTest, CardsAreListedAgainBeforeACardIsTakenAsAbsent)
{
    TFakeCards cards(TwoCards());
    TRequestHandler handler(cards, {});
    // A client's first request lists the cards; later ones use that listing.
    EXPECT_EQ(Respond(handler, Frame(1, {0x02, 0, 0, 0, 8})), Frame(1, {0x02, 1, 0xC3}));
    EXPECT_EQ(cards.Relists, 1);
    Respond(handler, Frame(1, {0x02, 0, 0, 0, 8}));
    EXPECT_EQ(cards.Relists, 1);

    // The cards were replaced: the old listing answers nothing, the new one does.
    cards.Replace({TFakeCard::WithLines(0, 0x0F0F)});
    // Card 0 is now inputs 0F0F, so eight inputs read as 0F. This request caused the second
    // listing.
    EXPECT_EQ(Respond(handler, Frame(1, {0x02, 0, 0, 0, 8})), Frame(1, {0x02, 1, 0x0F}));
    EXPECT_EQ(cards.Relists, 2);
    // With one card, unit 2 triggers a fresh listing, the third, before it is answered as absent
    // with code 0B.
    EXPECT_EQ(Respond(handler, Frame(2, {0x02, 0, 0, 0, 8})), ExceptionFrame(2, 0x02, 0x0B));
    EXPECT_EQ(cards.Relists, 3);

    cards.Card(0).Answers = false;
    // A card that stops answering is reported with the same code 0B as an absent one.
    EXPECT_EQ(Respond(handler, Frame(1, {0x01, 0, 0, 0, 8})), ExceptionFrame(1, 0x01, 0x0B));

    // Another client lists the cards on its own first request.
    TRequestHandler second(cards, {});
    const int before = cards.Relists;
    Respond(second, Frame(1, {0x02, 0, 0, 0, 8}));
    EXPECT_GT(cards.Relists, before);
}

TEST(RequestHandlerTest, AWriteTheCardRefusesIsAnsweredAsFailed)
{
    TFakeCards cards(TwoCards());
    cards.Card(0).RefusesWrites = true;
    TRequestHandler handler(cards, Writable);
    const TAnswer answer = handler.Answer(Frame(1, {0x05, 0, 0, 0xFF, 0}));
    EXPECT_EQ(answer.ExceptionCode, 0x0B);
    EXPECT_FALSE(answer.WrittenCard);
    EXPECT_EQ(cards.Card(0).Outputs(), 0x1234);
    // The first request lists the cards once, so the count of 2 shows the refused write led to one
    // more listing.
    EXPECT_EQ(cards.Relists, 2);
}

}   // namespace
