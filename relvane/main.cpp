// SPDX-License-Identifier: MIT
// The I/O test panel: one window on the cards of the linked driver library,
// driven by the message loop until the window closes.
#include "relvane/MainUnit.h"

#include "toolkit/MainWindowProgram.h"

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
    return RunMainWindowProgram(argc, argv, Texts, [] {
        Application->CreateForm(MainForm);
        MainForm->SetIconResource(TMainForm::IconResource);
    });
}
