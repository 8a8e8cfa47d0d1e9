// SPDX-License-Identifier: MIT
// One client's requests, frame by frame: what a whole Modbus TCP frame
// (header included) gets as its answer. Units pick cards (unit N+1 serves
// card N; units 0 and 255 serve card 0), unless every unit serves one card.
// The 16 inputs are discrete inputs 0-15 and input register 0; the 16
// outputs are coils 0-15, holding register 0 and input register 1.
//
// libmodbus builds every response; the handler only reads the header fields
// it decides on. A write reaches the card before its response is built, so
// that a card that refuses it is answered as one that failed to respond.
#pragma once

#include "driver/modbus/CardSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

struct _modbus;
struct _modbus_mapping_t;

namespace BrevantModbus {

// The longest Modbus TCP frame: a 7-byte header and a 253-byte request.
constexpr size_t MaxFrameLength = 260;

struct TFunctionRule;

struct TRequestOptions {
    bool Writable = false;
    std::optional<uint32_t> Card;   // every unit serves this card
};

struct TAnswer {
    std::array<uint8_t, MaxFrameLength> Response{};
    size_t Length = 0;                     // 0: no response, the connection is to be closed
    const char* Problem = nullptr;         // why, when there is no response
    std::optional<uint32_t> WrittenCard;   // a card whose outputs this request wrote
    uint8_t ExceptionCode = 0;             // the Modbus exception answered, 0 for none
};

class TRequestHandler {
public:
    TRequestHandler(TCardSource& cards, const TRequestOptions& options);
    ~TRequestHandler();
    TRequestHandler(const TRequestHandler&) = delete;
    TRequestHandler& operator=(const TRequestHandler&) = delete;

    TAnswer Answer(std::span<const uint8_t> frame);

private:
    struct TLines {
        uint16_t Outputs = 0;
        uint16_t Inputs = 0;
    };

    // The answer to a request of a served function, of sound shape, from
    // the unit's card; the cards are locked.
    void AnswerFromCard(const uint8_t* request, int length, const TFunctionRule& rule, TAnswer& answer);
    uint32_t CardOf(uint8_t unit) const;
    std::optional<TLines> ReadCard(uint32_t card, bool inputs, bool outputs);
    // The response libmodbus builds: the exception when `exceptionCode` is
    // not 0, otherwise the reply from the mapping.
    void Build(const uint8_t* request, int length, uint8_t exceptionCode, TAnswer& answer);
    void Release();

    TCardSource& FCards;
    TRequestOptions FOptions;
    bool FListed = false;
    _modbus* FBuilder = nullptr;
    _modbus_mapping_t* FMapping = nullptr;
    // libmodbus sends what it builds; the handler reads it back from the
    // other end of this socket pair.
    int FCapture[2] = {-1, -1};
};

}   // namespace BrevantModbus
