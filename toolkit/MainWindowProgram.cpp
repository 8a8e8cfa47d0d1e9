// SPDX-License-Identifier: MIT
#include "toolkit/MainWindowProgram.h"

#include "platform/Display.h"
#include "toolkit/Toolkit.h"

#include <cstdio>
#include <exception>

int RunMainWindowProgram(int argc, char** argv, const platform::TProgramTexts& texts,
                         const std::function<void()>& createMainForm)
{
    if (const auto answered = platform::AnswerCommandLine(argc, argv, texts))
        return *answered;
    try {
        InitializeToolkit(platform::CreateSdlDisplay());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", texts.Name, e.what());
        return 1;
    }
    int exitCode = 1;
    try {
        createMainForm();
        Application->Run();
        exitCode = Application->ExitCode();
    } catch (const std::exception& e) {
        // An error in a handler is reported by the application and the loop
        // goes on; one that arrives here (a main window that could not be
        // made) is reported the same way, and ends the program.
        std::fprintf(stderr, "%s: %s\n", texts.Name, e.what());
        Application->ShowException(e);
    }
    FinalizeToolkit();
    return exitCode;
}
