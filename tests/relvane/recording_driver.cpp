// SPDX-License-Identifier: MIT
#include "tests/relvane/recording_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Routes the free functions handed to the panel as a TCardDriver to whichever TRecordingDriver was
// constructed last, which records each call as text and answers from its scripted cards. Current
// holds that object; the constructor sets it and the destructor clears it only if it still points
// to itself. QueryCardInfo copies a name up to the capacity passed in nameSize and then overwrites
// nameSize, and BrevantLastProblem copies at most size-1 bytes plus a terminator but returns the
// full length.
TRecordingDriver* Current = nullptr;

TRecordingDriver& Driver()
{
    // Throwing turns a call made with no driver alive into a test error instead of a null
    // dereference.
    if (!Current)
        throw std::logic_error("a driver operation was called with no recording driver in place");
    return *Current;
}

int32_t GetNumCardsCall() { return Driver().GetNumCards(); }

uint32_t QueryCardInfoCall(uint32_t card, uint32_t* deviceId, uint32_t* base, uint32_t* nameSize, char* name)
{
    return Driver().QueryCardInfo(card, deviceId, base, nameSize, name);
}

uint32_t RelInPortBCall(uint32_t card, uint32_t offset) { return Driver().RelInPortB(card, offset); }

uint32_t RelOutPortBCall(uint32_t card, uint32_t offset, uint32_t value)
{
    return Driver().RelOutPortB(card, offset, value);
}

int32_t BrevantLastProblemCall(char* text, uint32_t size) { return Driver().BrevantLastProblem(text, size); }

}   // namespace

TRecordingDriver::TRecordingDriver() { Current = this; }

TRecordingDriver::~TRecordingDriver()
{
    if (Current == this)
        Current = nullptr;
}

TCardDriver TRecordingDriver::Operations() const
{
    // The table holds only free functions; each reaches the recording object through Current at
    // call time, not through the object Operations was called on.
    return TCardDriver{&GetNumCardsCall, &QueryCardInfoCall, &RelInPortBCall, &RelOutPortBCall,
                       &BrevantLastProblemCall};
}

std::vector<std::string> TRecordingDriver::TakeCalls()
{
    std::vector<std::string> taken;
    // Swapping leaves Calls empty, so the next TakeCalls returns only later calls.
    taken.swap(Calls);
    return taken;
}

TScriptedCard* TRecordingDriver::Answering(uint32_t card)
{
    // A card number past the table and a card scripted as silent both count as not answering.
    if (card >= Cards.size() || !Cards[card].Answers)
        return nullptr;
    return &Cards[card];
}

int32_t TRecordingDriver::GetNumCards()
{
    Calls.push_back("GetNumCards()");
    return Count.value_or(static_cast<int32_t>(Cards.size()));
}

uint32_t TRecordingDriver::QueryCardInfo(uint32_t card, uint32_t* deviceId, uint32_t* base, uint32_t* nameSize,
                                         char* name)
{
    Calls.push_back("QueryCardInfo(" + std::to_string(card) + ")");
    EXPECT_NE(deviceId, nullptr);
    EXPECT_EQ(base, nullptr) << "the panel asks for no base address";
    EXPECT_NE(nameSize, nullptr);
    EXPECT_NE(name, nullptr);
    if (!deviceId || !nameSize || !name)
        return 0;
    const uint32_t capacity = *nameSize;
    EXPECT_EQ(capacity, 256u) << "the name buffer's capacity on the way in";
    TScriptedCard* c = Answering(card);
    if (!c)
        return 0;
    *deviceId = c->DeviceId;
    size_t copied = std::min<size_t>(c->Name.size(), capacity);
    std::memcpy(name, c->Name.data(), copied);
    // A name that fills the buffer, such as 256 bytes into 256, gets no terminator, so the reader
    // must rely on the size.
    if (copied < capacity)
        name[copied] = '\0';
    *nameSize = c->ReportedSize.value_or(static_cast<uint32_t>(c->Name.size() + 1));
    return 1;
}

uint32_t TRecordingDriver::RelInPortB(uint32_t card, uint32_t offset)
{
    Calls.push_back("RelInPortB(" + std::to_string(card) + "," + std::to_string(offset) + ")");
    TScriptedCard* c = Answering(card);
    // A silent card, or an offset of 8 or more, reads 0.
    return c && offset < c->Registers.size() ? c->Registers[offset] : 0;
}

uint32_t TRecordingDriver::RelOutPortB(uint32_t card, uint32_t offset, uint32_t value)
{
    char text[64];
    std::snprintf(text, sizeof text, "RelOutPortB(%u,%u,0x%02X)", static_cast<unsigned>(card),
                  static_cast<unsigned>(offset), static_cast<unsigned>(value));
    Calls.push_back(text);
    TScriptedCard* c = Answering(card);
    if (!c || offset >= c->Registers.size())
        return 0;
    c->Registers[offset] = static_cast<uint8_t>(value);
    return 1;
}

int32_t TRecordingDriver::BrevantLastProblem(char* text, uint32_t size)
{
    Calls.push_back("BrevantLastProblem(" + std::to_string(size) + ")");
    if (text && size > 0) {
        // With size 4096 and a 10000-byte problem, 4095 bytes are copied and terminated, yet 10000
        // is returned.
        const size_t copied = std::min<size_t>(Problem.size(), size - 1);
        std::memcpy(text, Problem.data(), copied);
        text[copied] = '\0';
    }
    return static_cast<int32_t>(Problem.size());
}
