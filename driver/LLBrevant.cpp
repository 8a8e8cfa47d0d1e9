// SPDX-License-Identifier: MIT
#include "driver/LLBrevant.h"

namespace LLBrevant {

// Every entry point starts null and stays null until BindDriver finds its name. A caller must
// check an entry point before calling through it.
TGetNumCards GetNumCards = nullptr;
TQueryCardInfo QueryCardInfo = nullptr;
TQueryBARBase QueryBARBase = nullptr;
TWaitForIRQ WaitForIRQ = nullptr;
TCOSWaitForIRQ COSWaitForIRQ = nullptr;
TWDGHandleIRQ WDGHandleIRQ = nullptr;
TAbortRequest AbortRequest = nullptr;
TCloseCard CloseCard = nullptr;
TWDGInit WDGInit = nullptr;
TWDGSetTimeout WDGSetTimeout = nullptr;
TWDGSetResetDuration WDGSetResetDuration = nullptr;
TWDGPet WDGPet = nullptr;
TWDGReadTemp WDGReadTemp = nullptr;
TWDGReadStatus WDGReadStatus = nullptr;
TWDGStart WDGStart = nullptr;
TWDGStop WDGStop = nullptr;
TEmergencyReboot EmergencyReboot = nullptr;
TInPortB InPortB = nullptr;
TOutPortB OutPortB = nullptr;
TInPort InPort = nullptr;
TOutPort OutPort = nullptr;
TInPortL InPortL = nullptr;
TOutPortL OutPortL = nullptr;
TInPortDWord InPortDWord = nullptr;
TOutPortDWord OutPortDWord = nullptr;
TRelInPortB RelInPortB = nullptr;
TRelOutPortB RelOutPortB = nullptr;
TRelInPort RelInPort = nullptr;
TRelOutPort RelOutPort = nullptr;
TRelInPortL RelInPortL = nullptr;
TRelOutPortL RelOutPortL = nullptr;
TRelInPortDWord RelInPortDWord = nullptr;
TRelOutPortDWord RelOutPortDWord = nullptr;

// Set only by BindDriver, and only when every lookup succeeded.
bool DriverAvailable = false;

namespace {

// Starts with LoadLibraryA and GetProcAddress, as TDriverLoader's initializers give.
// SetDriverLoaderForTesting replaces it.
TDriverLoader Loader;

// Looks one name up, overwriting the entry point whether it is found or not.
class TLookup {
public:
    explicit TLookup(HMODULE module) : FModule(module) {}

    template <class TEntry>
    void operator()(const char* name, TEntry& entry)
    {
        // A name that is missing writes null, so a value found by an earlier partial binding does
        // not survive.
        entry = reinterpret_cast<TEntry>(Loader.Lookup(FModule, name));
        if (entry)
            ++FFound;
    }

    int Found() const { return FFound; }

private:
    HMODULE FModule;
    int FFound = 0;
};

// Must equal the number of lookup calls in BindDriver (33). Otherwise DriverAvailable can never
// become true.
constexpr int EntryPointCount = 33;

}   // namespace

void SetDriverLoaderForTesting(const TDriverLoader& loader) { Loader = loader; }

void BindDriver()
{
    // A complete binding is final: the library is not loaded again.
    if (DriverAvailable)
        return;
    const HMODULE module = Loader.Load("Brevant.dll");
    // When the load fails, every entry point keeps its earlier value.
    if (!module)
        return;

    TLookup lookup(module);
    lookup("GetNumCards", GetNumCards);
    lookup("QueryCardInfo", QueryCardInfo);
    lookup("QueryBARBase", QueryBARBase);
    lookup("WaitForIRQ", WaitForIRQ);
    lookup("COSWaitForIRQ", COSWaitForIRQ);
    lookup("WDGHandleIRQ", WDGHandleIRQ);
    lookup("AbortRequest", AbortRequest);
    lookup("CloseCard", CloseCard);
    lookup("WDGInit", WDGInit);
    lookup("WDGSetTimeout", WDGSetTimeout);
    lookup("WDGSetResetDuration", WDGSetResetDuration);
    lookup("WDGPet", WDGPet);
    lookup("WDGReadTemp", WDGReadTemp);
    lookup("WDGReadStatus", WDGReadStatus);
    lookup("WDGStart", WDGStart);
    lookup("WDGStop", WDGStop);
    lookup("EmergencyReboot", EmergencyReboot);
    lookup("InPortB", InPortB);
    lookup("OutPortB", OutPortB);
    lookup("InPort", InPort);
    lookup("OutPort", OutPort);
    lookup("InPortL", InPortL);
    lookup("OutPortL", OutPortL);
    lookup("InPortDWord", InPortDWord);
    lookup("OutPortDWord", OutPortDWord);
    lookup("RelInPortB", RelInPortB);
    lookup("RelOutPortB", RelOutPortB);
    lookup("RelInPort", RelInPort);
    lookup("RelOutPort", RelOutPort);
    lookup("RelInPortL", RelInPortL);
    lookup("RelOutPortL", RelOutPortL);
    lookup("RelInPortDWord", RelInPortDWord);
    lookup("RelOutPortDWord", RelOutPortDWord);

    // After a partial binding, the found entry points stay set but DriverAvailable stays false, so
    // the next call binds again.
    DriverAvailable = lookup.Found() == EntryPointCount;
}

}   // namespace LLBrevant
