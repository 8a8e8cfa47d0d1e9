// The I/O test panel: one window on the cards of the linked driver library.
#include "relvane/MainUnit.h"

#include "platform/CommandLine.h"
#include "platform/Display.h"
#include "toolkit/Toolkit.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/streaming/Streaming.h"

#include <cstdio>
#include <exception>

using namespace MainUnit;

namespace {

constexpr platform::TProgramTexts Texts {
    "relvane", BOARDSETUP_VERSION,
    "The I/O test panel: choose one of the cards the driver library reports, press Go,\n"
    "watch its 16 inputs and switch its 16 outputs. It opens one window on the X display\n"
    "named by DISPLAY and takes no options. See relvane(1).\n"};

void GiveIcon(TCustomForm* form)
{
    TIcon icon;
    icon.LoadFromBytes(FindResource(TMainForm::IconResource));
    form->SetIconPixels(icon.ArgbPixels(), icon.Width(), icon.Height());
}

}  // namespace

int main(int argc, char** argv)
{
    if (const auto answered = platform::AnswerCommandLine(argc, argv, Texts))
        return *answered;
    try {
        InitializeToolkit(platform::CreateSdlDisplay());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "relvane: %s\n", e.what());
        return 1;
    }
    int exitCode = 1;
    try {
        Application->Initialize();
        Application->CreateForm(MainForm);
        GiveIcon(MainForm);
        Application->Run();
        exitCode = Application->ExitCode();
    } catch (const std::exception& e) {
        // Before the loop runs there is no one else to tell.
        Application->ShowException(e);
    }
    FinalizeToolkit();
    return exitCode;
}
