// The set-up assistant: one maximised main window showing the card, driven
// by the message loop until the window closes.
#include "template.h"

#include "platform/Display.h"
#include "toolkit/Icon.h"
#include "toolkit/Streaming.h"

int main()
{
    using Template::MainForm;
    InitializeToolkit(platform::CreateSdlDisplay());
    RegisterSetupCtrlsClasses();
    Application->Initialize();
    Application->CreateForm(MainForm);
    TIcon icon;
    icon.LoadFromBytes(FindResource("settings.ico"));
    MainForm->SetIconPixels(icon.ArgbPixels(), icon.Width(), icon.Height());
    Application->Run();
    int exitCode = Application->ExitCode();
    FinalizeToolkit();
    return exitCode;
}
