// SPDX-License-Identifier: MIT
// Binds the driver once, then prints the names looked up, in order, and for
// each entry-point variable, in declaration order, the name of the exported
// function it holds ("empty" when it holds none).
#include "driver/LLBrevant.h"

#include <cstdio>
#include <dlfcn.h>

namespace {

FARPROC PrintingLookup(HMODULE module, const char* procName)
{
    std::printf("%s ", procName);
    return GetProcAddress(module, procName);
}

void PrintTarget(const void* entry)
{
    Dl_info info{};
    if (!entry)
        std::printf("empty ");
    else if (dladdr(entry, &info) != 0 && info.dli_sname && info.dli_saddr == entry)
        std::printf("%s ", info.dli_sname);
    else
        std::printf("unknown ");
}

template <class... TEntries>
void PrintTargets(TEntries... entries)
{
    (PrintTarget(reinterpret_cast<const void*>(entries)), ...);
}

}   // namespace

int main()
{
    LLBrevant::SetDriverLoaderForTesting({LoadLibraryA, PrintingLookup});
    LLBrevant::BindDriver();
    std::printf("\n");
    namespace L = LLBrevant;
    PrintTargets(L::GetNumCards, L::QueryCardInfo, L::QueryBARBase, L::WaitForIRQ, L::COSWaitForIRQ, L::WDGHandleIRQ,
                 L::AbortRequest, L::CloseCard, L::WDGInit, L::WDGSetTimeout, L::WDGSetResetDuration, L::WDGPet,
                 L::WDGReadTemp, L::WDGReadStatus, L::WDGStart, L::WDGStop, L::EmergencyReboot, L::InPortB, L::OutPortB,
                 L::InPort, L::OutPort, L::InPortL, L::OutPortL, L::InPortDWord, L::OutPortDWord, L::RelInPortB,
                 L::RelOutPortB, L::RelInPort, L::RelOutPort, L::RelInPortL, L::RelOutPortL, L::RelInPortDWord,
                 L::RelOutPortDWord);
    std::printf("\navailable=%d\n", L::DriverAvailable ? 1 : 0);
    return 0;
}
