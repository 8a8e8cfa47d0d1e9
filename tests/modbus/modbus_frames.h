// SPDX-License-Identifier: MIT
// Modbus TCP frames written out byte by byte, as the tests send and expect
// them: a header (transaction, protocol 0, length, unit) before the PDU.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace ModbusTest {

using TBytes = std::vector<uint8_t>;

constexpr uint16_t TransactionId = 0x1234;

// The frame of `pdu` (function code first) for `unit`, its length field counting
// the unit and the PDU.
inline TBytes Frame(uint8_t unit, std::initializer_list<uint8_t> pdu, uint16_t transaction = TransactionId)
{
    const size_t length = pdu.size() + 1;
    TBytes frame;
    frame.reserve(6 + length);
    for (const size_t field : {size_t(transaction), size_t(0), length}) {
        frame.push_back(static_cast<uint8_t>(field >> 8));
        frame.push_back(static_cast<uint8_t>(field & 0xFF));
    }
    frame.push_back(unit);
    for (const uint8_t byte : pdu)
        frame.push_back(byte);
    return frame;
}

// The exception response to a request of `function`.
inline TBytes ExceptionFrame(uint8_t unit, uint8_t function, uint8_t code)
{
    return Frame(unit, {static_cast<uint8_t>(function | 0x80), code});
}

}   // namespace ModbusTest
