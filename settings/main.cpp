// The set-up assistant: one maximised main window showing the card, driven
// by the message loop until the window closes.
#include "settings/template.h"

#include "platform/CommandLine.h"
#include "platform/Display.h"
#include "toolkit/Toolkit.h"

#include <cstdio>
#include <exception>

using namespace Template;

namespace {

constexpr platform::TProgramTexts Texts{
    "settings", BOARDSETUP_VERSION,
    "The set-up assistant for the Quarrow-A card: it shows how to fit the card's jumpers\n"
    "for an I/O base address, an interrupt level and input filtering. It opens one window\n"
    "on the X display named by DISPLAY and takes no options. See settings(1).\n"};

}   // namespace

int main(int argc, char** argv)
{
    if (const auto answered = platform::AnswerCommandLine(argc, argv, Texts))
        return *answered;
    try {
        InitializeToolkit(platform::CreateSdlDisplay());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", Texts.Name, e.what());
        return 1;
    }
    int exitCode = 1;
    try {
        Application->Initialize();
        Application->CreateForm(MainForm);
        MainForm->SetIconResource(TMainForm::IconResource);
        Application->Run();
        exitCode = Application->ExitCode();
    } catch (const std::exception& e) {
        // An error in a handler is reported by the application and the loop
        // goes on; one that arrives here ends the program.
        std::fprintf(stderr, "%s: %s\n", Texts.Name, e.what());
    }
    FinalizeToolkit();
    return exitCode;
}
