// The set-up assistant: one maximised main window showing the card, driven
// by the message loop until the window closes.
#include "settings/template.h"

#include "platform/CommandLine.h"
#include "platform/Display.h"
#include "toolkit/Toolkit.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/streaming/Streaming.h"

#include <cstdio>
#include <exception>

namespace {

constexpr platform::TProgramTexts Texts {
    "settings", BOARDSETUP_VERSION,
    "The set-up assistant for the Quarrow-A card: it shows how to fit the card's jumpers\n"
    "for an I/O base address, an interrupt level and input filtering. It opens one window\n"
    "on the X display named by DISPLAY and takes no options. See settings(1).\n"};

}  // namespace

int main(int argc, char** argv)
{
    if (const auto answered = platform::AnswerCommandLine(argc, argv, Texts))
        return *answered;
    using Template::MainForm;
    try {
        InitializeToolkit(platform::CreateSdlDisplay());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "settings: %s\n", e.what());
        return 1;
    }
    RegisterSetupCtrlsClasses();
    Application->Initialize();
    Application->CreateForm(MainForm);
    TIcon icon;
    icon.LoadFromBytes(FindResource(MainForm->IconResource));
    MainForm->SetIconPixels(icon.ArgbPixels(), icon.Width(), icon.Height());
    Application->Run();
    int exitCode = Application->ExitCode();
    FinalizeToolkit();
    return exitCode;
}
