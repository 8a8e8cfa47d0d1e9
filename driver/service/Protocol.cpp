// SPDX-License-Identifier: MIT
#include "driver/service/Protocol.h"

#include <stdexcept>

namespace BrevantService {

namespace {

// Little-endian numbers appended to a frame under construction.
class TWriter {
public:
    // The three header bytes start as zeros: the type goes in byte 2 now, and Frame() fills in the
    // length in bytes 0-1 once the body is known.
    explicit TWriter(uint8_t type) : FText(FrameHeaderSize, '\0') { FText[2] = static_cast<char>(type); }

    TWriter& U8(uint8_t value)
    {
        FText.push_back(static_cast<char>(value));
        return *this;
    }
    // Each of these appends the value low byte first, through Bytes().
    TWriter& U16(uint16_t value) { return Bytes(value, 2); }
    TWriter& U32(uint32_t value) { return Bytes(value, 4); }
    TWriter& U64(uint64_t value) { return Bytes(value, 8); }
    TWriter& Text(std::string_view text)
    {
        FText.append(text);
        return *this;
    }

    // The body length must fit the 16-bit header field, so at most 65535 bytes. For example, a
    // 300-byte body gives header bytes 0x2C, 0x01. The text is moved out, so each writer yields
    // one frame.
    std::string Frame()
    {
        const size_t body = FText.size() - FrameHeaderSize;
        if (body > UINT16_MAX)
            throw std::length_error("protocol frame too long");
        FText[0] = static_cast<char>(body & 0xFF);
        FText[1] = static_cast<char>(body >> 8);
        return std::move(FText);
    }

private:
    // Byte i is the value shifted right by 8*i, so 0x0102 with count 2 appends 0x02 then 0x01.
    TWriter& Bytes(uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            FText.push_back(static_cast<char>(value >> (8 * i)));
        return *this;
    }

    std::string FText;
};

// Little-endian numbers read from a frame's body; once a read runs past the
// end, every later one gives 0 and Fine() is false.
class TReader {
public:
    // The reader keeps a view, not a copy: the frame's buffer must stay unchanged while it is
    // read.
    explicit TReader(std::string_view body) : FBody(body) {}

    uint8_t U8() { return static_cast<uint8_t>(Bytes(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Bytes(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Bytes(4)); }
    uint64_t U64() { return Bytes(8); }
    // Takes every byte left and leaves the reader at the end. It never fails, and it gives an
    // empty view when nothing is left.
    std::string_view Rest()
    {
        std::string_view rest = FBody.substr(FAt);
        FAt = FBody.size();
        return rest;
    }
    size_t Left() const { return FBody.size() - FAt; }

    bool Fine() const { return FFine; }
    // Every byte read and none missing.
    bool Finished() const { return FFine && FAt == FBody.size(); }

private:
    // FAt never passes FBody.size(), so the subtraction cannot wrap. Once a read falls short,
    // FFine stays false and every later read gives 0 without moving FAt.
    uint64_t Bytes(int count)
    {
        if (!FFine || FBody.size() - FAt < static_cast<size_t>(count)) {
            FFine = false;
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= static_cast<uint64_t>(static_cast<uint8_t>(FBody[FAt + i])) << (8 * i);
        FAt += count;
        return value;
    }

    std::string_view FBody;
    size_t FAt = 0;
    bool FFine = true;
};

// Sets the reason and returns false, so a decoder can report a failure in one statement.
bool Fail(std::string& why, const std::string& reason)
{
    why = reason;
    return false;
}

// The raw byte is stored even when it is out of range. The caller decides what to do with a false
// result, and StatusText copes with the unknown value.
bool ReadStatus(TReader& in, TStatus& status)
{
    const uint8_t value = in.U8();
    status = static_cast<TStatus>(value);
    return value <= StatusHighest;
}

}   // namespace

// The length is checked against the caller's limit before the body has arrived, so an oversized
// frame is refused early. For example, bytes 05 00 04 and then five body bytes give type 4, a
// 5-byte body and used = 8. Body points into `buffer`. `used` is set only for a complete frame.
TFrameState ParseFrame(std::string_view buffer, size_t bodyLongest, TFrame& frame, size_t& used)
{
    if (buffer.size() < FrameHeaderSize)
        return TFrameState::fsIncomplete;
    const size_t body = static_cast<uint8_t>(buffer[0]) | static_cast<size_t>(static_cast<uint8_t>(buffer[1])) << 8;
    if (body > bodyLongest)
        return TFrameState::fsOversized;
    if (buffer.size() < FrameHeaderSize + body)
        return TFrameState::fsIncomplete;
    frame.Type = static_cast<uint8_t>(buffer[2]);
    frame.Body = buffer.substr(FrameHeaderSize, body);
    used = FrameHeaderSize + body;
    return TFrameState::fsComplete;
}

// The layout of each type must match DecodeRequest. The bodies are 6 bytes for hello, 0 for count
// and cancel, 8 for query, close and wait, 9 for read, 10 for write, 13 for watchdog and 17 for
// log, all within RequestBodyLongest.
std::string EncodeRequest(const TRequest& request)
{
    TWriter out(static_cast<uint8_t>(request.Type));
    switch (request.Type) {
    case TRequestType::rqHello: out.U32(request.Magic).U16(request.Version); break;
    case TRequestType::rqCount:
    case TRequestType::rqCancel: break;
    case TRequestType::rqQuery:
    case TRequestType::rqClose:
    case TRequestType::rqWait: out.U32(request.Generation).U32(request.Card); break;
    case TRequestType::rqRead: out.U32(request.Generation).U32(request.Card).U8(request.Offset); break;
    case TRequestType::rqWrite:
        out.U32(request.Generation).U32(request.Card).U8(request.Offset).U8(request.Value);
        break;
    case TRequestType::rqWatchdog:
        out.U32(request.Generation).U32(request.Card).U8(static_cast<uint8_t>(request.Action)).U32(request.Argument);
        break;
    case TRequestType::rqLog:
        out.U32(request.Generation).U32(request.Card).U64(request.SinceUs).U8(request.Follow ? 1 : 0);
        break;
    }
    return out.Frame();
}

bool DecodeRequest(const TFrame& frame, TRequest& request, std::string& why)
{
    TReader in(frame.Body);
    // Resetting first leaves every field the type does not carry at its default.
    request = TRequest{};
    request.Type = static_cast<TRequestType>(frame.Type);
    switch (request.Type) {
    case TRequestType::rqHello:
        request.Magic = in.U32();
        request.Version = in.U16();
        break;
    case TRequestType::rqCount:
    case TRequestType::rqCancel: break;
    case TRequestType::rqQuery:
    case TRequestType::rqClose:
    case TRequestType::rqWait:
        request.Generation = in.U32();
        request.Card = in.U32();
        break;
    case TRequestType::rqRead:
    case TRequestType::rqWrite:
        request.Generation = in.U32();
        request.Card = in.U32();
        request.Offset = in.U8();
        if (request.Type == TRequestType::rqWrite)
            request.Value = in.U8();
        // The range checks run only when every read succeeded. A short body falls through to the
        // Finished test and is reported by its size.
        if (in.Fine() && request.Offset >= RegisterCount)
            return Fail(why, "register offset " + std::to_string(request.Offset) + " is not 0-7");
        break;
    case TRequestType::rqWatchdog: {
        request.Generation = in.U32();
        request.Card = in.U32();
        const uint8_t action = in.U8();
        request.Argument = in.U32();
        if (in.Fine() && action > WatchdogActionHighest)
            return Fail(why, "unknown watchdog action " + std::to_string(action));
        // Cast only after the range check, so Action always names a known action.
        request.Action = static_cast<TWatchdogAction>(action);
        break;
    }
    case TRequestType::rqLog: {
        request.Generation = in.U32();
        request.Card = in.U32();
        request.SinceUs = in.U64();
        const uint8_t follow = in.U8();
        if (in.Fine() && follow > 1)
            return Fail(why, "the follow flag is neither 0 nor 1");
        request.Follow = follow == 1;
        break;
    }
    default: return Fail(why, "unknown request type " + std::to_string(frame.Type));
    }
    // Finished() fails both on a short body and on extra bytes. For example, a read request with a
    // 10-byte body is refused here.
    if (!in.Finished())
        return Fail(why, "a request of type " + std::to_string(frame.Type) + " with a body of " +
                             std::to_string(frame.Body.size()) + " bytes");
    return true;
}

std::string EncodeResponse(const TResponse& response)
{
    TWriter out(static_cast<uint8_t>(response.Type));
    switch (response.Type) {
    case TResponseType::rsHello: out.U16(response.Version); break;
    // The refusal text is cut to the longest response body allowed.
    case TResponseType::rsRefused: out.Text(response.Text.substr(0, ResponseBodyLongest)); break;
    case TResponseType::rsCount: out.U32(response.Generation).U32(static_cast<uint32_t>(response.Count)); break;
    // The fixed part is 16 bytes (1+4+4+1+2+4), followed by the name cut to 255 bytes. The decoder
    // enforces the same 255 limit.
    case TResponseType::rsCard: {
        const TCardDescription& card = response.Card;
        out.U8(static_cast<uint8_t>(card.Status))
            .U32(card.DeviceId)
            .U32(card.Base)
            .U8(card.Flags)
            .U16(card.SafeOutputs)
            .U32(card.SamplePeriodUs)
            .Text(card.Name.substr(0, 255));
        break;
    }
    case TResponseType::rsResult: out.U8(static_cast<uint8_t>(response.Status)).U32(response.Value); break;
    case TResponseType::rsLogHead: {
        const TLogHead& head = response.Head;
        out.U8(static_cast<uint8_t>(head.Status))
            .U64(head.StartWallUs)
            .U64(head.StartUs)
            .U32(head.State)
            .U64(head.Dropped)
            .U64(head.LateSamples)
            .U32(head.SamplePeriodUs);
        break;
    }
    case TResponseType::rsLogChanges:
        // Each change takes 16 bytes (8+4+4), so 250 changes plus the 8-byte Lost count make 4008
        // bytes, within ResponseBodyLongest. More than that is thrown, not truncated.
        if (response.Changes.size() > ChangesPerFrame)
            throw std::length_error("too many changes for one frame");
        out.U64(response.Lost);
        for (const TChange& change : response.Changes)
            out.U64(change.TimeUs).U32(change.State).U32(change.GapUs);
        break;
    case TResponseType::rsLogEnd: out.U64(response.EndUs); break;
    }
    return out.Frame();
}

bool DecodeResponse(const TFrame& frame, TResponse& response, std::string& why)
{
    TReader in(frame.Body);
    // Unused fields keep their defaults. statusKnown is checked after the switch, so a body with a
    // bad status is still read through first.
    response = TResponse{};
    response.Type = static_cast<TResponseType>(frame.Type);
    bool statusKnown = true;
    switch (response.Type) {
    case TResponseType::rsHello: response.Version = in.U16(); break;
    case TResponseType::rsRefused: response.Text = std::string(in.Rest()); break;
    case TResponseType::rsCount:
        response.Generation = in.U32();
        // The count is carried unsigned on the wire and reinterpreted as signed here.
        response.Count = static_cast<int32_t>(in.U32());
        break;
    case TResponseType::rsCard: {
        TCardDescription& card = response.Card;
        statusKnown = ReadStatus(in, card.Status);
        card.DeviceId = in.U32();
        card.Base = in.U32();
        card.Flags = in.U8();
        card.SafeOutputs = in.U16();
        card.SamplePeriodUs = in.U32();
        // The name is the rest of the body, so its length is whatever bytes remain after the 16
        // fixed ones.
        if (in.Fine() && in.Left() > 255)
            return Fail(why, "a card name longer than 255 bytes");
        card.Name = std::string(in.Rest());
        break;
    }
    case TResponseType::rsResult:
        statusKnown = ReadStatus(in, response.Status);
        response.Value = in.U32();
        break;
    case TResponseType::rsLogHead: {
        TLogHead& head = response.Head;
        statusKnown = ReadStatus(in, head.Status);
        head.StartWallUs = in.U64();
        head.StartUs = in.U64();
        head.State = in.U32();
        head.Dropped = in.U64();
        head.LateSamples = in.U64();
        head.SamplePeriodUs = in.U32();
        break;
    }
    case TResponseType::rsLogChanges:
        response.Lost = in.U64();
        // What follows Lost must be whole 16-byte changes, at most 250 of them. For example, 33
        // bytes left is refused. Otherwise the loop runs Left()/16 times.
        if (in.Fine() && (in.Left() % ChangeSize != 0 || in.Left() / ChangeSize > ChangesPerFrame))
            return Fail(why, "a change list of " + std::to_string(in.Left()) + " bytes");
        while (in.Fine() && in.Left() > 0) {
            TChange change;
            change.TimeUs = in.U64();
            change.State = in.U32();
            change.GapUs = in.U32();
            response.Changes.push_back(change);
        }
        break;
    case TResponseType::rsLogEnd: response.EndUs = in.U64(); break;
    default: return Fail(why, "unknown answer type " + std::to_string(frame.Type));
    }
    // An unknown status is reported before any length problem.
    if (!statusKnown)
        return Fail(why, "an unknown status");
    if (!in.Finished())
        return Fail(why, "an answer of type " + std::to_string(frame.Type) + " with a body of " +
                             std::to_string(frame.Body.size()) + " bytes");
    return true;
}

// Values outside the enum, which ReadStatus can store, fall through to "unknown status".
const char* StatusText(TStatus status)
{
    switch (status) {
    case TStatus::stOk: return "done";
    case TStatus::stAbsent: return "the card does not answer";
    case TStatus::stStale: return "the cards were replaced since they were listed";
    case TStatus::stReadOnly: return "the card is read-only";
    case TStatus::stAborted: return "aborted";
    case TStatus::stBadValue: return "a value out of range";
    case TStatus::stNotRunning: return "the watchdog is not running";
    }
    return "unknown status";
}

}   // namespace BrevantService
