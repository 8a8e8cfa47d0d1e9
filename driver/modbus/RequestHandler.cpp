// SPDX-License-Identifier: MIT
#include "driver/modbus/RequestHandler.h"

#include <modbus/modbus.h>

#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace BrevantModbus {

// What the handler does for one function code.
struct TFunctionRule {
    enum class ELines { lnInputs, lnOutputs, lnBoth };

    uint8_t Code;
    bool Writes;
    int MostValues;   // 0 for a single write, which has a value instead of a quantity
    ELines Lines;     // what the request needs read from the card
};

namespace {

using ELines = TFunctionRule::ELines;

static_assert(MaxFrameLength == MODBUS_TCP_MAX_ADU_LENGTH);

// Places in a request frame: the header (transaction, protocol, length,
// unit), then the function code, the first address and the quantity (or
// the value of a single write), then a multiple write's byte count.
constexpr size_t ProtocolAt = 2;
constexpr size_t LengthAt = 4;
constexpr size_t UnitAt = 6;
constexpr size_t FunctionAt = 7;
constexpr size_t QuantityAt = 10;
constexpr size_t ByteCountAt = 12;
// The length field counts the bytes after itself.
constexpr size_t BeforeLengthCount = 6;
constexpr size_t FixedRequestLength = 12;
constexpr size_t MultipleWriteHeadLength = 13;

constexpr int LineCount = 16;

constexpr TFunctionRule Rules[] = {
    {MODBUS_FC_READ_COILS, false, MODBUS_MAX_READ_BITS, ELines::lnOutputs},
    {MODBUS_FC_READ_DISCRETE_INPUTS, false, MODBUS_MAX_READ_BITS, ELines::lnInputs},
    {MODBUS_FC_READ_HOLDING_REGISTERS, false, MODBUS_MAX_READ_REGISTERS, ELines::lnOutputs},
    {MODBUS_FC_READ_INPUT_REGISTERS, false, MODBUS_MAX_READ_REGISTERS, ELines::lnBoth},
    {MODBUS_FC_WRITE_SINGLE_COIL, true, 0, ELines::lnOutputs},
    {MODBUS_FC_WRITE_SINGLE_REGISTER, true, 0, ELines::lnOutputs},
    {MODBUS_FC_WRITE_MULTIPLE_COILS, true, MODBUS_MAX_WRITE_BITS, ELines::lnOutputs},
    {MODBUS_FC_WRITE_MULTIPLE_REGISTERS, true, MODBUS_MAX_WRITE_REGISTERS, ELines::lnOutputs},
};

const TFunctionRule* RuleOf(uint8_t code)
{
    for (const TFunctionRule& rule : Rules)
        if (rule.Code == code)
            return &rule;
    return nullptr;
}

uint16_t Field(const uint8_t* frame, size_t at) { return static_cast<uint16_t>(frame[at] << 8 | frame[at + 1]); }

// Why a frame cannot be answered at all: the stream it came from is not
// Modbus TCP, or no longer in step.
const char* FramingProblem(std::span<const uint8_t> frame)
{
    if (frame.size() < FunctionAt + 1)
        return "frame shorter than a header and a function code";
    if (frame.size() > MaxFrameLength)
        return "frame longer than 260 bytes";
    if (Field(frame.data(), ProtocolAt) != 0)
        return "protocol identifier other than Modbus (0)";
    if (Field(frame.data(), LengthAt) != frame.size() - BeforeLengthCount)
        return "length field disagrees with the frame";
    if (frame[FunctionAt] & 0x80)
        return "function code above 127";
    return nullptr;
}

// The exception a request of a served function gets for its size and
// quantities, before any card is asked; 0 when they are sound.
uint8_t ShapeException(const TFunctionRule& rule, const uint8_t* request, size_t length)
{
    constexpr uint8_t bad = MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    const bool multipleWrite = rule.Writes && rule.MostValues > 0;
    if (!multipleWrite && length != FixedRequestLength)
        return bad;
    if (multipleWrite && (length < MultipleWriteHeadLength || length != MultipleWriteHeadLength + request[ByteCountAt]))
        return bad;
    if (rule.MostValues == 0)
        return 0;
    const int quantity = Field(request, QuantityAt);
    if (quantity < 1 || quantity > rule.MostValues)
        return bad;
    if (!multipleWrite)
        return 0;
    const int bytes = rule.Code == MODBUS_FC_WRITE_MULTIPLE_COILS ? (quantity + 7) / 8 : quantity * 2;
    return request[ByteCountAt] == bytes ? 0 : bad;
}

}   // namespace

TRequestHandler::TRequestHandler(TCardSource& cards, const TRequestOptions& options) : FCards(cards), FOptions(options)
{
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, FCapture) != 0)
        throw std::runtime_error("cannot make the response socket pair");
    // The address is never connected to: the context only builds responses.
    FBuilder = modbus_new_tcp("127.0.0.1", MODBUS_TCP_DEFAULT_PORT);
    FMapping = modbus_mapping_new(LineCount, LineCount, 1, 2);
    if (!FBuilder || !FMapping || modbus_set_socket(FBuilder, FCapture[0]) != 0) {
        Release();
        throw std::runtime_error("cannot make a libmodbus context");
    }
}

TRequestHandler::~TRequestHandler() { Release(); }

void TRequestHandler::Release()
{
    if (FBuilder) {
        // The socket is the handler's, closed below.
        modbus_set_socket(FBuilder, -1);
        modbus_free(FBuilder);
        FBuilder = nullptr;
    }
    if (FMapping)
        modbus_mapping_free(FMapping);
    FMapping = nullptr;
    for (int& end : FCapture) {
        if (end >= 0)
            close(end);
        end = -1;
    }
}

TAnswer TRequestHandler::Answer(std::span<const uint8_t> frame)
{
    TAnswer answer;
    if (const char* problem = FramingProblem(frame)) {
        answer.Problem = problem;
        return answer;
    }
    // libmodbus reads the fields of a request at fixed places: a zeroed
    // frame of the longest size keeps every read inside it.
    uint8_t request[MaxFrameLength] = {};
    std::memcpy(request, frame.data(), frame.size());
    const int length = static_cast<int>(frame.size());

    const TFunctionRule* rule = RuleOf(request[FunctionAt]);
    if (!rule || (rule->Writes && !FOptions.Writable)) {
        Build(request, length, MODBUS_EXCEPTION_ILLEGAL_FUNCTION, answer);
        return answer;
    }
    if (const uint8_t exception = ShapeException(*rule, request, frame.size())) {
        Build(request, length, exception, answer);
        return answer;
    }

    std::lock_guard<std::mutex> lock(FCards.Lock());
    if (!FListed) {
        FCards.Relist();
        FListed = true;
    }
    AnswerFromCard(request, length, *rule, answer);
    return answer;
}

void TRequestHandler::AnswerFromCard(const uint8_t* request, int length, const TFunctionRule& rule, TAnswer& answer)
{
    const uint32_t card = CardOf(request[UnitAt]);
    const std::optional<TLines> lines = ReadCard(card, rule.Lines != ELines::lnOutputs, rule.Lines != ELines::lnInputs);
    if (!lines) {
        Build(request, length, MODBUS_EXCEPTION_GATEWAY_TARGET, answer);
        return;
    }
    for (int line = 0; line < LineCount; ++line) {
        FMapping->tab_bits[line] = (lines->Outputs >> line) & 1;
        FMapping->tab_input_bits[line] = (lines->Inputs >> line) & 1;
    }
    FMapping->tab_registers[0] = lines->Outputs;
    FMapping->tab_input_registers[0] = lines->Inputs;
    FMapping->tab_input_registers[1] = lines->Outputs;

    // A write's reply is built before the card is written: libmodbus checks
    // the addresses and carries the values into the mapping, and the reply
    // goes out only once the card has taken them.
    Build(request, length, 0, answer);
    if (!rule.Writes || answer.Length == 0 || answer.ExceptionCode != 0)
        return;
    uint16_t outputs = FMapping->tab_registers[0];
    if (rule.Code == MODBUS_FC_WRITE_SINGLE_COIL || rule.Code == MODBUS_FC_WRITE_MULTIPLE_COILS) {
        outputs = 0;
        for (int line = 0; line < LineCount; ++line)
            outputs |= static_cast<uint16_t>((FMapping->tab_bits[line] & 1) << line);
    }
    if (!FCards.SetOutputs(card, lines->Outputs, outputs)) {
        FCards.Relist();
        Build(request, length, MODBUS_EXCEPTION_GATEWAY_TARGET, answer);
        return;
    }
    answer.WrittenCard = card;
}

uint32_t TRequestHandler::CardOf(uint8_t unit) const
{
    if (FOptions.Card)
        return *FOptions.Card;
    // Clients of a TCP server often send unit 0 or 255 for "this device".
    return unit == 0 || unit == 0xFF ? 0 : unit - 1u;
}

std::optional<TRequestHandler::TLines> TRequestHandler::ReadCard(uint32_t card, bool inputs, bool outputs)
{
    // A card number that no longer answers may name another card once the
    // cards are listed again; only then is the card taken as absent.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0)
            FCards.Relist();
        TLines lines;
        if (inputs)
            lines.Inputs = FCards.Inputs(card);
        if (outputs)
            lines.Outputs = FCards.Outputs(card);
        // Asked after the reads, so that the values read come from a card
        // that still answered after them.
        if (FCards.Answers(card))
            return lines;
    }
    return std::nullopt;
}

void TRequestHandler::Build(const uint8_t* request, int length, uint8_t exceptionCode, TAnswer& answer)
{
    answer.Length = 0;
    answer.ExceptionCode = 0;
    const int sent = exceptionCode ? modbus_reply_exception(FBuilder, request, exceptionCode)
                                   : modbus_reply(FBuilder, request, length, FMapping);
    const ssize_t received = sent > 0 ? recv(FCapture[1], answer.Response.data(), answer.Response.size(), 0) : -1;
    if (received <= static_cast<ssize_t>(FunctionAt)) {
        answer.Problem = "libmodbus built no response";
        return;
    }
    answer.Length = static_cast<size_t>(received);
    if (answer.Response[FunctionAt] & 0x80)
        answer.ExceptionCode = answer.Response[FunctionAt + 1];
}

}   // namespace BrevantModbus
