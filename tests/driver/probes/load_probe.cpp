// SPDX-License-Identifier: MIT
// Loads the library named on the command line with LoadLibraryA and prints
// the file it came from and what its GetNumCards answers, or "null".
#include "platform/WinApi.h"

#include <cstdio>
#include <dlfcn.h>
#include <link.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const HMODULE module = LoadLibraryA(argv[1]);
    if (!module) {
        std::printf("null\n");
        return 0;
    }
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return 1;
    using TGetNumCards = int (*)();
    const auto getNumCards = reinterpret_cast<TGetNumCards>(GetProcAddress(module, "GetNumCards"));
    std::printf("%s %d\n", map->l_name, getNumCards ? getNumCards() : -1);
    return 0;
}
