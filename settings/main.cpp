// SPDX-License-Identifier: MIT
// The set-up assistant: one maximised main window showing the card, driven
// by the message loop until the window closes. It goes by the name of its
// program file: "settings" in the build tree, "quarrow-settings" installed.
#include "settings/template.h"

#include "toolkit/MainWindowProgram.h"

using namespace Template;

namespace {

constexpr platform::TProgramTexts Texts{
    SETTINGS_PROGRAM_NAME, BOARDSETUP_VERSION,
    "The set-up assistant for the Quarrow-A card: it shows how to fit the card's jumpers\n"
    "for an I/O base address, an interrupt level and input filtering. It opens one window\n"
    "on the X display named by DISPLAY and takes no options. See quarrow-settings(1).\n"};

}   // namespace

int main(int argc, char** argv)
{
    return RunMainWindowProgram(argc, argv, Texts, [] {
        Application->CreateForm(MainForm);
        MainForm->SetIconResource(TMainForm::IconResource);
    });
}
