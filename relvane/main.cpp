// The I/O test panel: one window on the cards of the linked driver library.
#include "MainUnit.h"

#include "platform/Display.h"
#include "toolkit/Icon.h"
#include "toolkit/Streaming.h"

#include <cstdio>
#include <exception>

using namespace MainUnit;

namespace {

void GiveIcon(TCustomForm* form)
{
    TIcon icon;
    icon.LoadFromBytes(FindResource(RelvaneIconResource));
    form->SetIconPixels(icon.ArgbPixels(), icon.Width(), icon.Height());
}

}  // namespace

int main()
{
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
