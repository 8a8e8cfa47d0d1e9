// SPDX-License-Identifier: MIT
// The main window: reading it from its description, hooking the setup
// supporter into the first idle moment, and the File and Help commands.
#include "settings/template.h"
#include "toolkit/Toolkit.h"

namespace Template {

TMainForm* MainForm = nullptr;

void RegisterMainFormClasses()
{
    RegisterSetupCtrlsClasses();
    // Only ever the root of its own description, so the registry never creates one.
    if (!FindClassEntry(TMainForm::StaticClassName))
        RegisterClass<TMainForm, TForm>(CreatedInCodeOnly);
}

TMainForm::TMainForm(TComponent* owner) : TForm(owner)
{
    RegisterMainFormClasses();
    ForgetPanelControls();
    InitFromDescription(DescriptionResource, &Bindings());
}

void TMainForm::FormCreate(TObject* Sender)
{
    Application->OnIdle = TIdleEvent::Of<&TSetupSupporter::IdleStart>(SetSup);
}

void TMainForm::Exit2Click(TObject* Sender) { Close(); }

// The supporter builds its windows at the first idle moment; until then
// these commands have nothing to show. A window open already comes to the
// front.

void TMainForm::Howtousethisprogram1Click(TObject* Sender)
{
    if (THelpForm* form = SetSup->HelpForm())
        form->Show();
}

void TMainForm::TechnicalSupport1Click(TObject* Sender)
{
    if (TTechForm* form = SetSup->TechForm())
        form->Show();
}

void TMainForm::DisplayClick(TObject* Sender)
{
    if (TPCIForm* form = SetSup->PCIForm())
        form->Show();
}

}   // namespace Template
