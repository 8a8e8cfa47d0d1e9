// SPDX-License-Identifier: MIT
#include "platform/CommandLine.h"

#include <cstdio>
#include <cstring>

namespace platform {

std::optional<int> AnswerCommandLine(int argc, char** argv, const TProgramTexts& program)
{
    // The program name alone means the program should run.
    if (argc < 2)
        return std::nullopt;
    const char* argument = argv[1];
    // Help and version answer only when they are the sole argument.
    if (argc == 2 && (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)) {
        std::printf("usage: %s [-h | --help | --version]\n%s", program.Name, program.Help);
        return 0;
    }
    if (argc == 2 && std::strcmp(argument, "--version") == 0) {
        std::printf("%s %s\n", program.Name, program.Version);
        return 0;
    }
    // With two or more arguments the second is reported, since the first alone might have been
    // valid: 'prog --help x' names 'x'.
    const char* unexpected = argc > 2 ? argv[2] : argument;
    std::fprintf(stderr, "%s: unexpected argument '%s': the program takes no options ('%s --help' says more)\n",
                 program.Name, unexpected, program.Name);
    return ExitUsage;
}

}   // namespace platform
