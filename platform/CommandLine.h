// SPDX-License-Identifier: MIT
// The command line of a windowed program. Such a program is configured by its
// window description and takes no options: --help (or -h) and --version answer
// and end it, anything else is a usage error.
#pragma once

#include <optional>

namespace platform {

struct TProgramTexts {
    const char* Name;
    const char* Version;
    const char* Help;   // what --help prints, after the usage line
};

constexpr int ExitUsage = 2;

// The exit status when the arguments end the program before it starts (0
// after --help, -h or --version, ExitUsage for anything else), or nothing when it
// was given no arguments and should run.
std::optional<int> AnswerCommandLine(int argc, char** argv, const TProgramTexts& program);

}   // namespace platform
