// SPDX-License-Identifier: MIT
// A stand-in driver library for the binding tests. It exports the driver's
// names, all of them or all but WDGPet (FAKE_WITHOUT_WDGPET), and its
// GetNumCards answers FAKE_CARD_COUNT, so a test can tell which one it bound.
#include "driver/Brevant.h"

extern "C" {
// FAKE_CARD_COUNT is supplied when this file is built, so two builds answer different counts, and
// a probe that prints GetNumCards shows which build its loader reached.
int32_t GetNumCards(void) { return FAKE_CARD_COUNT; }
// From here on each function ignores its arguments and returns 0; under extern "C" the names are
// exported unmangled, and each definition has to agree with its declaration in Brevant.h or the
// file does not compile.
uint32_t QueryCardInfo(uint32_t, uint32_t*, uint32_t*, uint32_t*, char*) { return 0; }
uint32_t QueryBARBase(uint32_t, uint32_t, uint32_t*) { return 0; }
uint32_t WaitForIRQ(uint32_t) { return 0; }
uint32_t COSWaitForIRQ(uint32_t, uint32_t*) { return 0; }
uint32_t WDGHandleIRQ(uint32_t) { return 0; }
uint32_t AbortRequest(uint32_t) { return 0; }
uint32_t CloseCard(uint32_t) { return 0; }
uint32_t WDGInit(uint32_t) { return 0; }
uint32_t WDGSetTimeout(uint32_t, uint32_t) { return 0; }
uint32_t WDGSetResetDuration(uint32_t, uint32_t) { return 0; }
#ifndef FAKE_WITHOUT_WDGPET
// Left out when FAKE_WITHOUT_WDGPET is defined, so in that build a lookup of "WDGPet" finds no
// symbol while every other name still resolves.
uint32_t WDGPet(uint32_t) { return 0; }
#endif
uint32_t WDGReadTemp(uint32_t, uint32_t*) { return 0; }
uint32_t WDGReadStatus(uint32_t, uint32_t*) { return 0; }
uint32_t WDGStart(uint32_t) { return 0; }
uint32_t WDGStop(uint32_t) { return 0; }
uint32_t EmergencyReboot(uint32_t) { return 0; }
// The port functions touch no hardware: a read yields 0 for any card and offset, and a write keeps
// nothing.
uint32_t InPortB(uint32_t, uint32_t) { return 0; }
uint32_t OutPortB(uint32_t, uint32_t, uint32_t) { return 0; }
uint32_t InPort(uint32_t, uint32_t) { return 0; }
uint32_t OutPort(uint32_t, uint32_t, uint32_t) { return 0; }
uint32_t InPortL(uint32_t, uint32_t) { return 0; }
uint32_t OutPortL(uint32_t, uint32_t, uint32_t) { return 0; }
uint32_t InPortDWord(uint32_t, uint32_t) { return 0; }
uint32_t OutPortDWord(uint32_t, uint32_t, uint32_t) { return 0; }
uint32_t RelInPortB(uint32_t, uint32_t) { return 0; }
uint32_t RelOutPortB(uint32_t, uint32_t, uint32_t) { return 0; }
uint32_t RelInPort(uint32_t, uint32_t) { return 0; }
uint32_t RelOutPort(uint32_t, uint32_t, uint32_t) { return 0; }
uint32_t RelInPortL(uint32_t, uint32_t) { return 0; }
uint32_t RelOutPortL(uint32_t, uint32_t, uint32_t) { return 0; }
uint32_t RelInPortDWord(uint32_t, uint32_t) { return 0; }
uint32_t RelOutPortDWord(uint32_t, uint32_t, uint32_t) { return 0; }
}
