// The I/O test panel: one window on the cards of the linked driver library,
// driven by the message loop until the window closes.
#include "relvane/MainUnit.h"

#include "platform/CommandLine.h"
#include "platform/Display.h"
#include "toolkit/Toolkit.h"

#include <cstdio>
#include <exception>

using namespace MainUnit;

namespace {

constexpr platform::TProgramTexts Texts{
    "relvane", BOARDSETUP_VERSION,
    "The I/O test panel: choose one of the cards the driver library reports, press Go,\n"
    "watch its 16 inputs and switch its 16 outputs. It opens one window on the X display\n"
    "named by DISPLAY and takes no options. See relvane(1).\n"};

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
