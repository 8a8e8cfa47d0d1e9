// SPDX-License-Identifier: MIT
#include "testing/Screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

std::string ScreenshotPath(const std::string& name)
{
    // An unset or empty variable falls back to gtest's temporary folder. A failure to make the
    // folder is not reported here.
    const char* chosen = std::getenv("BOARDSETUP_SCREENSHOTS");
    std::filesystem::path folder = chosen && *chosen ? std::filesystem::path(chosen)
                                                     : std::filesystem::path(::testing::TempDir()) / "screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return (folder / (name + ".png")).string();
}
