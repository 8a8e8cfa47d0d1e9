// SPDX-License-Identifier: MIT
// The life of a program of one main window, from its command line to its exit status.
#pragma once

#include "platform/CommandLine.h"

#include <functional>

// Answers --help and --version, starts the toolkit on the X display, lets
// createMainForm make the main window, runs the message loop until it ends and
// ends the toolkit. A failed start (no display) is one line on stderr,
// "NAME: what", and status 1; an error after it is that line too, then the
// application's message box, and status 1.
int RunMainWindowProgram(int argc, char** argv, const platform::TProgramTexts& texts,
                         const std::function<void()>& createMainForm);
