// SPDX-License-Identifier: MIT
// Start and end of the toolkit, and the registration of its classes.
#pragma once

#include "toolkit/forms/Forms.h"

// Installs the display and creates Application and Screen; FinalizeToolkit
// frees every form and both objects. Programs pass the SDL2 display, tests a
// headless one.
void InitializeToolkit(std::unique_ptr<platform::Display> display);
void FinalizeToolkit();
// Registers every toolkit class with the class registry (idempotent).
void RegisterToolkitClasses();
