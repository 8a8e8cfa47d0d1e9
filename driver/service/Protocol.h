// SPDX-License-Identifier: MIT
// The card service's protocol, spoken over its Unix socket by brevantd and
// its clients (the driver library, brevant-card log). Every message is a
// frame: a 16-bit little-endian body length, a type byte, then the body, all
// numbers little-endian. A client sends one request and reads its one answer
// before the next, except that a log request with follow keeps answering
// with changes until the client hangs up, and a wait may be cancelled while
// it is pending. brevantd(8) describes the messages for people.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BrevantService {

constexpr uint32_t ProtocolMagic = 0x44565242;   // "BRVD" as sent
constexpr uint16_t ProtocolVersion = 1;

constexpr size_t FrameHeaderSize = 3;
// A request body is never longer than this: a longer frame is refused
// before its body is read.
constexpr size_t RequestBodyLongest = 32;
constexpr size_t ResponseBodyLongest = 4096;
constexpr size_t ChangesPerFrame = 250;
constexpr size_t ChangeSize = 16;
// A card has eight registers, offsets 0-7.
constexpr uint8_t RegisterCount = 8;
// The generation that means "the cards as they are now", for a client that
// has not listed them.
constexpr uint32_t CurrentGeneration = 0;

enum class TRequestType : uint8_t {
    rqHello = 1,
    rqCount = 2,
    rqQuery = 3,
    rqRead = 4,
    rqWrite = 5,
    rqClose = 6,
    rqWatchdog = 7,
    rqWait = 8,
    rqCancel = 9,
    rqLog = 10,
};

enum class TResponseType : uint8_t {
    rsHello = 0x81,
    rsRefused = 0x82,
    rsCount = 0x83,
    rsCard = 0x84,
    rsResult = 0x85,
    rsLogHead = 0x86,
    rsLogChanges = 0x87,
    rsLogEnd = 0x88,
};

enum class TStatus : uint8_t {
    stOk = 0,
    stAbsent = 1,       // no such card, or it does not answer
    stStale = 2,        // the cards were replaced since the client listed them
    stReadOnly = 3,     // the card's outputs are not written through the service
    stAborted = 4,      // a wait was cancelled
    stBadValue = 5,     // an argument out of range (a watchdog timeout)
    stNotRunning = 6,   // a pet for a watchdog that is not running
};
constexpr uint8_t StatusHighest = 6;

enum class TWatchdogAction : uint8_t { waInit, waSetTimeout, waStart, waPet, waStop, waStatus };
constexpr uint8_t WatchdogActionHighest = 5;

// Watchdog status bits.
constexpr uint32_t WatchdogRunning = 1;
constexpr uint32_t WatchdogFired = 2;

// Card flags in a card's description.
constexpr uint8_t CardReadOnly = 1;
constexpr uint8_t CardHasSafeOutputs = 2;
constexpr uint8_t CardRecorded = 4;

struct TRequest {
    TRequestType Type = TRequestType::rqCount;
    uint32_t Magic = 0;     // rqHello
    uint16_t Version = 0;   // rqHello
    uint32_t Generation = CurrentGeneration;
    uint32_t Card = 0;
    uint8_t Offset = 0;   // rqRead, rqWrite
    uint8_t Value = 0;    // rqWrite
    TWatchdogAction Action = TWatchdogAction::waInit;
    uint32_t Argument = 0;   // rqWatchdog: the timeout in milliseconds
    uint64_t SinceUs = 0;    // rqLog: monotonic time; 0 for everything kept
    bool Follow = false;     // rqLog
};

// A card's state as one word: the outputs in the high 16 bits, the inputs in
// the low 16.
struct TChange {
    uint64_t TimeUs = 0;   // CLOCK_MONOTONIC, of the sample that saw the change
    uint32_t State = 0;
    // The time since the sample before: the change came within it. More than
    // two sample periods means the machine held the service up.
    uint32_t GapUs = 0;
};

struct TCardDescription {
    TStatus Status = TStatus::stOk;
    uint32_t DeviceId = 0;
    uint32_t Base = 0;
    uint8_t Flags = 0;
    uint16_t SafeOutputs = 0;
    uint32_t SamplePeriodUs = 0;
    std::string Name;
};

struct TLogHead {
    TStatus Status = TStatus::stOk;
    uint64_t StartWallUs = 0;   // CLOCK_REALTIME at StartUs
    uint64_t StartUs = 0;       // monotonic time from which the state is known
    uint32_t State = 0;         // the state at StartUs
    uint64_t Dropped = 0;       // changes lost to the ring's size since the card was first sampled
    uint64_t LateSamples = 0;   // samples taken more than two periods after the one before
    uint32_t SamplePeriodUs = 0;
};

struct TResponse {
    TResponseType Type = TResponseType::rsResult;
    uint16_t Version = 0;   // rsHello
    std::string Text;       // rsRefused: why
    uint32_t Generation = 0;
    int32_t Count = 0;   // rsCount
    TCardDescription Card;
    TStatus Status = TStatus::stOk;   // rsResult
    uint32_t Value = 0;               // rsResult
    TLogHead Head;
    uint64_t Lost = 0;    // rsLogChanges: changes dropped before these could be sent
    uint64_t EndUs = 0;   // rsLogEnd: the time up to which the log holds the state
    std::vector<TChange> Changes;
};

// Messages with their type set and everything else at its default.
inline TRequest RequestOf(TRequestType type, uint32_t generation = CurrentGeneration, uint32_t card = 0)
{
    TRequest request;
    request.Type = type;
    request.Generation = generation;
    request.Card = card;
    return request;
}

inline TResponse ResponseOf(TResponseType type)
{
    TResponse response;
    response.Type = type;
    return response;
}

inline TResponse RefusalOf(const std::string& why)
{
    TResponse response = ResponseOf(TResponseType::rsRefused);
    response.Text = why;
    return response;
}

inline TResponse ResultOf(TStatus status, uint32_t value)
{
    TResponse response = ResponseOf(TResponseType::rsResult);
    response.Status = status;
    response.Value = value;
    return response;
}

struct TFrame {
    uint8_t Type = 0;
    std::string_view Body;
};

enum class TFrameState { fsIncomplete, fsComplete, fsOversized };

// The first frame of `buffer`; `used` is its length in bytes when complete.
TFrameState ParseFrame(std::string_view buffer, size_t bodyLongest, TFrame& frame, size_t& used);

std::string EncodeRequest(const TRequest& request);
std::string EncodeResponse(const TResponse& response);

// False, with the reason, when the frame is not a well-formed message.
bool DecodeRequest(const TFrame& frame, TRequest& request, std::string& why);
bool DecodeResponse(const TFrame& frame, TResponse& response, std::string& why);

const char* StatusText(TStatus status);

}   // namespace BrevantService
