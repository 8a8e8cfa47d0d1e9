// The life of a program of one main window, from its command line to its exit status.
#pragma once

#include "platform/CommandLine.h"

#include <functional>

// Answers --help and --version, starts the toolkit on the X display, lets
// createMainForm make the main window, runs the message loop until it ends and
// ends the toolkit. An error that reaches here (no display, a failed start, one
// a handler let through) is one line on stderr, "NAME: what", and status 1.
int RunMainWindowProgram(int argc, char** argv, const platform::TProgramTexts& texts,
                         const std::function<void()>& createMainForm);
