// SPDX-License-Identifier: MIT
// The exported driver operations, backed by the cards of the card service
// when it runs, else by the cards that the cards file declares or, on a
// machine that declares none, by the simulated cards of the per-user state
// file. The choice is made on the first call and holds for the life of the
// process; the environment is read only then. A card number names a card of
// the set the process listed last (see TCardBackend). The watchdog and
// change-of-state operations are the service's: elsewhere they answer "not
// supported".
#include "driver/Brevant.h"

#include "driver/service/ServiceClient.h"
#include "driver/sim/DeclaredCards.h"
#include "driver/sim/ServiceCards.h"
#include "driver/sim/SimBackend.h"
#include "driver/sim/SimCards.h"
#include "driver/sim/SimFileChecks.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <type_traits>

using BrevantSim::TSimFile;

namespace {

std::unique_ptr<BrevantCards::TCardBackend> OpenSimulatedCards()
{
    std::string error;
    const std::string path = BrevantSim::SimStatePath(error);
    std::string problem = error;
    if (!path.empty()) {
        if (std::unique_ptr<TSimFile> file = TSimFile::Open(path, error))
            return std::make_unique<BrevantCards::TSimBackend>(std::move(file));
        problem = BrevantSim::SimStateFileProblem(path, error);
    }
    std::fprintf(stderr, "Brevant: %s; carrying on with no cards\n", problem.c_str());
    return std::make_unique<BrevantCards::TSimBackend>(path, problem);
}

// The service's cards when its socket accepts the connection; the library
// then opens no device itself.
std::unique_ptr<BrevantCards::TCardBackend> ChooseCards()
{
    std::string problem;
    if (std::unique_ptr<BrevantCards::TServiceCards> service = BrevantCards::TServiceCards::Open(
            BrevantService::ServiceSocketPath(), problem)) {
        if (!problem.empty())
            std::fprintf(stderr, "Brevant: %s; carrying on with no cards\n", problem.c_str());
        return service;
    }
    if (!problem.empty())
        std::fprintf(stderr, "Brevant: %s; using the cards without it\n", problem.c_str());
    if (std::unique_ptr<BrevantCards::TCardBackend> declared = BrevantCards::OpenDeclaredCards())
        return declared;
    return OpenSimulatedCards();
}

BrevantCards::TCardBackend& Cards()
{
    static const std::unique_ptr<BrevantCards::TCardBackend> cards = ChooseCards();
    return *cards;
}

// The card service's own operations, when the cards are the service's.
BrevantCards::TServiceCards* Service() { return dynamic_cast<BrevantCards::TServiceCards*>(&Cards()); }

uint32_t Watchdog(uint32_t card, BrevantService::TWatchdogAction action, uint32_t argument = 0,
                  uint32_t* status = nullptr)
{
    uint32_t bits = 0;
    const bool done = Service() && Service()->Watchdog(card, action, argument, &bits);
    if (status)
        *status = bits;
    return done ? 1 : 0;
}

// `count` register bytes from `offset` up, the first in the low bits.
uint32_t ReadPorts(uint32_t card, uint32_t offset, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count && offset + static_cast<uint64_t>(i) <= UINT32_MAX; ++i)
        value |= static_cast<uint32_t>(Cards().ReadRegister(card, offset + i)) << (8 * i);
    return value;
}

// Non-zero when every byte was written (a read-only card refuses them).
uint32_t WritePorts(uint32_t card, uint32_t offset, uint32_t value, int count)
{
    if (!Cards().Answers(card))
        return 0;
    bool written = true;
    for (int i = 0; i < count && offset + static_cast<uint64_t>(i) <= UINT32_MAX; ++i)
        written = Cards().WriteRegister(card, offset + i, static_cast<uint8_t>(value >> (8 * i))) && written;
    return written ? 1 : 0;
}

// Operations a simulated card does not have: they fail at once.
constexpr uint32_t NotSupported = 0;

}   // namespace

extern "C" {

int32_t GetNumCards(void) { return Cards().List(); }

uint32_t QueryCardInfo(uint32_t card, uint32_t* deviceId, uint32_t* base, uint32_t* nameSize, char* name)
{
    if (!Cards().Query(card, deviceId, name, nameSize))
        return 0;
    if (base)
        *base = Cards().Base(card);
    return 1;
}

uint32_t QueryBARBase(uint32_t card, uint32_t barIndex, uint32_t* base)
{
    if (base)
        *base = 0;
    return NotSupported;
}

uint32_t WaitForIRQ(uint32_t card) { return NotSupported; }

uint32_t COSWaitForIRQ(uint32_t card, uint32_t* changedInputs)
{
    uint32_t changed = 0;
    const bool waited = Service() && Service()->WaitForChange(card, &changed);
    if (changedInputs)
        *changedInputs = changed;
    return waited ? 1 : 0;
}

uint32_t WDGHandleIRQ(uint32_t card) { return NotSupported; }
uint32_t AbortRequest(uint32_t card) { return Service() && Service()->Abort(card) ? 1 : 0; }

// The service lets go of the card for this process; elsewhere nothing is
// held open per card, so closing only tells whether it answers.
uint32_t CloseCard(uint32_t card)
{
    if (BrevantCards::TServiceCards* service = Service())
        return service->Close(card) ? 1 : 0;
    return Cards().Answers(card) ? 1 : 0;
}

uint32_t WDGInit(uint32_t card) { return Watchdog(card, BrevantService::TWatchdogAction::waInit); }
uint32_t WDGSetTimeout(uint32_t card, uint32_t milliseconds)
{
    return Watchdog(card, BrevantService::TWatchdogAction::waSetTimeout, milliseconds);
}
uint32_t WDGSetResetDuration(uint32_t card, uint32_t milliseconds) { return NotSupported; }
uint32_t WDGPet(uint32_t card) { return Watchdog(card, BrevantService::TWatchdogAction::waPet); }

uint32_t WDGReadTemp(uint32_t card, uint32_t* degreesCelsius)
{
    if (degreesCelsius)
        *degreesCelsius = 0;
    return NotSupported;
}

uint32_t WDGReadStatus(uint32_t card, uint32_t* status)
{
    return Watchdog(card, BrevantService::TWatchdogAction::waStatus, 0, status);
}

uint32_t WDGStart(uint32_t card) { return Watchdog(card, BrevantService::TWatchdogAction::waStart); }
uint32_t WDGStop(uint32_t card) { return Watchdog(card, BrevantService::TWatchdogAction::waStop); }
uint32_t EmergencyReboot(uint32_t card) { return NotSupported; }

uint32_t InPortB(uint32_t card, uint32_t offset) { return ReadPorts(card, offset, 1); }
uint32_t OutPortB(uint32_t card, uint32_t offset, uint32_t value) { return WritePorts(card, offset, value, 1); }
uint32_t InPort(uint32_t card, uint32_t offset) { return ReadPorts(card, offset, 2); }
uint32_t OutPort(uint32_t card, uint32_t offset, uint32_t value) { return WritePorts(card, offset, value, 2); }
uint32_t InPortL(uint32_t card, uint32_t offset) { return ReadPorts(card, offset, 4); }
uint32_t OutPortL(uint32_t card, uint32_t offset, uint32_t value) { return WritePorts(card, offset, value, 4); }
uint32_t InPortDWord(uint32_t card, uint32_t offset) { return ReadPorts(card, offset, 4); }
uint32_t OutPortDWord(uint32_t card, uint32_t offset, uint32_t value) { return WritePorts(card, offset, value, 4); }

uint32_t RelInPortB(uint32_t card, uint32_t offset) { return Cards().ReadRegister(card, offset); }
uint32_t RelOutPortB(uint32_t card, uint32_t offset, uint32_t value) { return WritePorts(card, offset, value, 1); }
uint32_t RelInPort(uint32_t card, uint32_t offset) { return ReadPorts(card, offset, 2); }
uint32_t RelOutPort(uint32_t card, uint32_t offset, uint32_t value) { return WritePorts(card, offset, value, 2); }
uint32_t RelInPortL(uint32_t card, uint32_t offset) { return ReadPorts(card, offset, 4); }
uint32_t RelOutPortL(uint32_t card, uint32_t offset, uint32_t value) { return WritePorts(card, offset, value, 4); }
uint32_t RelInPortDWord(uint32_t card, uint32_t offset) { return ReadPorts(card, offset, 4); }
uint32_t RelOutPortDWord(uint32_t card, uint32_t offset, uint32_t value) { return WritePorts(card, offset, value, 4); }

int32_t BrevantLastProblem(char* text, uint32_t size)
{
    std::string problem;
    for (const std::string& line : Cards().Problems())
        problem += (problem.empty() ? "" : "\n") + line;
    if (text && size > 0) {
        const size_t length = std::min<size_t>(problem.size(), size - 1);
        std::memcpy(text, problem.data(), length);
        text[length] = '\0';
    }
    return static_cast<int32_t>(std::min<size_t>(problem.size(), INT32_MAX));
}

}   // extern "C"

// The binding's entry-point types must match the operations exactly.
static_assert(std::is_same_v<TGetNumCards, decltype(&GetNumCards)>);
static_assert(std::is_same_v<TQueryCardInfo, decltype(&QueryCardInfo)>);
static_assert(std::is_same_v<TQueryBARBase, decltype(&QueryBARBase)>);
static_assert(std::is_same_v<TWaitForIRQ, decltype(&WaitForIRQ)>);
static_assert(std::is_same_v<TCOSWaitForIRQ, decltype(&COSWaitForIRQ)>);
static_assert(std::is_same_v<TWDGHandleIRQ, decltype(&WDGHandleIRQ)>);
static_assert(std::is_same_v<TAbortRequest, decltype(&AbortRequest)>);
static_assert(std::is_same_v<TCloseCard, decltype(&CloseCard)>);
static_assert(std::is_same_v<TWDGInit, decltype(&WDGInit)>);
static_assert(std::is_same_v<TWDGSetTimeout, decltype(&WDGSetTimeout)>);
static_assert(std::is_same_v<TWDGSetResetDuration, decltype(&WDGSetResetDuration)>);
static_assert(std::is_same_v<TWDGPet, decltype(&WDGPet)>);
static_assert(std::is_same_v<TWDGReadTemp, decltype(&WDGReadTemp)>);
static_assert(std::is_same_v<TWDGReadStatus, decltype(&WDGReadStatus)>);
static_assert(std::is_same_v<TWDGStart, decltype(&WDGStart)>);
static_assert(std::is_same_v<TWDGStop, decltype(&WDGStop)>);
static_assert(std::is_same_v<TEmergencyReboot, decltype(&EmergencyReboot)>);
static_assert(std::is_same_v<TInPortB, decltype(&InPortB)>);
static_assert(std::is_same_v<TOutPortB, decltype(&OutPortB)>);
static_assert(std::is_same_v<TInPort, decltype(&InPort)>);
static_assert(std::is_same_v<TOutPort, decltype(&OutPort)>);
static_assert(std::is_same_v<TInPortL, decltype(&InPortL)>);
static_assert(std::is_same_v<TOutPortL, decltype(&OutPortL)>);
static_assert(std::is_same_v<TInPortDWord, decltype(&InPortDWord)>);
static_assert(std::is_same_v<TOutPortDWord, decltype(&OutPortDWord)>);
static_assert(std::is_same_v<TRelInPortB, decltype(&RelInPortB)>);
static_assert(std::is_same_v<TRelOutPortB, decltype(&RelOutPortB)>);
static_assert(std::is_same_v<TRelInPort, decltype(&RelInPort)>);
static_assert(std::is_same_v<TRelOutPort, decltype(&RelOutPort)>);
static_assert(std::is_same_v<TRelInPortL, decltype(&RelInPortL)>);
static_assert(std::is_same_v<TRelOutPortL, decltype(&RelOutPortL)>);
static_assert(std::is_same_v<TRelInPortDWord, decltype(&RelInPortDWord)>);
static_assert(std::is_same_v<TRelOutPortDWord, decltype(&RelOutPortDWord)>);
static_assert(std::is_same_v<TBrevantLastProblem, decltype(&BrevantLastProblem)>);
