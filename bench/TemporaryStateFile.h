// SPDX-License-Identifier: MIT
// The simulated cards' state file, in a temporary folder of the benchmarks' own.
#pragma once

#include "driver/Brevant.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// The library reads BREVANT_SIM once, on its first call in the process: the
// first benchmark run points it at a fresh folder, removed at exit.
inline void UseTemporaryStateFile()
{
    static std::string stateFolder;
    static const bool ready = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "brevant-bench-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            return false;
        stateFolder = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(stateFolder, ignored);
        });
        setenv("BREVANT_SIM", (folder + "/cards").c_str(), 1);
        return GetNumCards() > 0;
    }();
    if (!ready)
        std::abort();
}
