// SPDX-License-Identifier: MIT
// Start and end of the toolkit: the display, the class registry, the
// message dialog, Application and Screen.
#include "toolkit/Toolkit.h"
#include "platform/Display.h"
#include "platform/MessageLoop.h"
#include "toolkit/dialogs/Dialogs.h"
#include "toolkit/forms/Forms.h"

void InitializeToolkit(std::unique_ptr<platform::Display> display)
{
    if (Application)
        FinalizeToolkit();
    platform::ResetMessageLoop();
    platform::SetDisplay(std::move(display));
    RegisterToolkitClasses();
    Application = new TApplication(nullptr);
    Screen = new TScreen(Application);
    InstallMessageDialog();
}

void FinalizeToolkit()
{
    if (!Application)
        return;
    TApplication* app = Application;
    app->Free();
    Application = nullptr;
    Screen = nullptr;
    platform::ResetMessageLoop();
    platform::SetDisplay(nullptr);
}
