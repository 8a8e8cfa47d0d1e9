// SPDX-License-Identifier: MIT
// Binds the driver twice through the real loader, counting the loads and
// look-ups, and prints the state after each call, for the binding tests.
#include "driver/LLBrevant.h"

#include <cstdio>

namespace {

int Loads = 0;
int Lookups = 0;

HMODULE CountingLoad(const char* fileName)
{
    ++Loads;
    return LoadLibraryA(fileName);
}

FARPROC CountingLookup(HMODULE module, const char* procName)
{
    ++Lookups;
    return GetProcAddress(module, procName);
}

const char* State(const void* entry) { return entry ? "set" : "empty"; }

void Print(const char* when)
{
    std::printf("%s: loads=%d lookups=%d available=%d GetNumCards=%s WDGPet=%s RelOutPortDWord=%s cards=%d\n", when,
                Loads, Lookups, LLBrevant::DriverAvailable ? 1 : 0,
                State(reinterpret_cast<const void*>(LLBrevant::GetNumCards)),
                State(reinterpret_cast<const void*>(LLBrevant::WDGPet)),
                State(reinterpret_cast<const void*>(LLBrevant::RelOutPortDWord)),
                LLBrevant::GetNumCards ? LLBrevant::GetNumCards() : 0);
}

}   // namespace

int main()
{
    LLBrevant::SetDriverLoaderForTesting({CountingLoad, CountingLookup});
    Print("start");
    LLBrevant::BindDriver();
    Print("first");
    LLBrevant::BindDriver();
    Print("second");
    return 0;
}
