// SPDX-License-Identifier: MIT
// Binds the card driver library at run time, so that a program runs on a
// machine without it. One entry point per driver operation, empty until a
// binding finds it; call through one only after checking it is set.
#pragma once

#include "driver/Brevant.h"
#include "platform/WinApi.h"

namespace LLBrevant {

extern TGetNumCards GetNumCards;
extern TQueryCardInfo QueryCardInfo;
extern TQueryBARBase QueryBARBase;
extern TWaitForIRQ WaitForIRQ;
extern TCOSWaitForIRQ COSWaitForIRQ;
extern TWDGHandleIRQ WDGHandleIRQ;
extern TAbortRequest AbortRequest;
extern TCloseCard CloseCard;
extern TWDGInit WDGInit;
extern TWDGSetTimeout WDGSetTimeout;
extern TWDGSetResetDuration WDGSetResetDuration;
extern TWDGPet WDGPet;
extern TWDGReadTemp WDGReadTemp;
extern TWDGReadStatus WDGReadStatus;
extern TWDGStart WDGStart;
extern TWDGStop WDGStop;
extern TEmergencyReboot EmergencyReboot;
extern TInPortB InPortB;
extern TOutPortB OutPortB;
extern TInPort InPort;
extern TOutPort OutPort;
extern TInPortL InPortL;
extern TOutPortL OutPortL;
extern TInPortDWord InPortDWord;
extern TOutPortDWord OutPortDWord;
extern TRelInPortB RelInPortB;
extern TRelOutPortB RelOutPortB;
extern TRelInPort RelInPort;
extern TRelOutPort RelOutPort;
extern TRelInPortL RelInPortL;
extern TRelOutPortL RelOutPortL;
extern TRelInPortDWord RelInPortDWord;
extern TRelOutPortDWord RelOutPortDWord;

// True once a binding has found all 33 entry points; from then on the
// binding is final.
extern bool DriverAvailable;

// Loads "Brevant.dll" and looks up every entry point, unless a complete
// binding exists already. A failed load changes nothing; a partial binding
// is repeated by the next call. The library is never released.
void BindDriver();

// How BindDriver loads the library and looks names up. Tests wrap the real
// functions to count the calls.
struct TDriverLoader {
    HMODULE (*Load)(const char* fileName) = LoadLibraryA;
    FARPROC (*Lookup)(HMODULE module, const char* procName) = GetProcAddress;
};

void SetDriverLoaderForTesting(const TDriverLoader& loader);

}   // namespace LLBrevant
