// SPDX-License-Identifier: MIT
// Feeds arbitrary frames to one client's request handler, on cards held in
// memory. The first byte chooses the options and the cards' state; then
// each frame is a length byte and that many bytes. Whatever comes, the
// handler closes only frames that break the framing, answers every other
// with a well-formed response or one of the exceptions it may give, and
// never writes a card when it is read-only.
#include "driver/modbus/RequestHandler.h"
#include "tests/modbus/fake_cards.h"

#include <cstdlib>
#include <span>

using namespace BrevantModbus;
using namespace ModbusTest;

namespace {

uint16_t Field(std::span<const uint8_t> frame, size_t at)
{
    return static_cast<uint16_t>(frame[at] << 8 | frame[at + 1]);
}

bool BreaksFraming(std::span<const uint8_t> frame)
{
    return frame.size() < 8 || frame.size() > MaxFrameLength || Field(frame, 2) != 0 ||
           Field(frame, 4) != frame.size() - 6 || (frame[7] & 0x80) != 0;
}

bool IsWrite(uint8_t function) { return function == 0x05 || function == 0x06 || function == 0x0F || function == 0x10; }

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckAnswer(std::span<const uint8_t> request, const TAnswer& answer, bool writable)
{
    if (answer.Length == 0) {
        Check(answer.Problem != nullptr && BreaksFraming(request));
        return;
    }
    Check(!BreaksFraming(request));
    const std::span<const uint8_t> response(answer.Response.data(), answer.Length);
    Check(response.size() >= 9 && Field(response, 0) == Field(request, 0) && Field(response, 2) == 0 &&
          Field(response, 4) == response.size() - 6 && response[6] == request[6]);
    if (response[7] == (request[7] | 0x80)) {
        const uint8_t code = response[8];
        Check(response.size() == 9 && answer.ExceptionCode == code && !answer.WrittenCard);
        Check(code == 0x01 || code == 0x02 || code == 0x03 || code == 0x0B);
        Check(writable || !IsWrite(request[7]) || code == 0x01);
        return;
    }
    Check(response[7] == request[7] && answer.ExceptionCode == 0);
    Check(answer.WrittenCard.has_value() == IsWrite(request[7]) && (writable || !answer.WrittenCard));
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    TFakeCards cards({TFakeCard::WithLines(0x1234, 0xA5C3), TFakeCard::WithLines(0x00F0, 0x5A0F)});
    cards.Card(0).RefusesWrites = choice & 0x04;
    cards.Card(1).Answers = !(choice & 0x08);
    TRequestOptions options;
    options.Writable = choice & 0x01;
    if (choice & 0x02)
        options.Card = 1;
    TRequestHandler handler(cards, options);

    for (size_t at = 1; at < size;) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        const std::span<const uint8_t> frame(data + at + 1, length);
        at += 1 + length;
        const TAnswer answer = handler.Answer(frame);
        CheckAnswer(frame, answer, options.Writable);
        if (answer.WrittenCard && frame[7] == 0x06)
            Check(cards.Card(*answer.WrittenCard).Outputs() == Field(frame, 10));
    }
    Check(options.Writable || cards.Writes == 0);
    return 0;
}
