// SPDX-License-Identifier: MIT
// The main window of the set-up assistant: the card photograph with its
// highlight circles, the menu bar, the four configuration panels and the
// setup supporter, all read from the window description "template.dfm".
#pragma once

#include "controls/SetupCtrls.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/forms/Menus.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <array>

// The unit's names live in its own namespace.
namespace Template {

class TMainForm : public TForm {
public:
    // Reads the window description; its OnCreate runs FormCreate.
    explicit TMainForm(TComponent* owner);
    static constexpr const char* StaticClassName = "TMainForm";
    const char* ClassName() const override { return StaticClassName; }

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Howtousethisprogram1 = nullptr;
    TMenuItem* Exit2 = nullptr;
    TMenuItem* TechnicalSupport1 = nullptr;
    TBoardImage* BoardImage1 = nullptr;
    TRadioPanel* FilterPanel = nullptr;
    TBoardHighlight* FilterHighlight = nullptr;
    TSetupSupporter* SetSup = nullptr;
    TRadioPanel* BasePanel = nullptr;
    TEdit* BaseEdit = nullptr;
    TRadioPanel* IRQPanel = nullptr;
    TLabel* Label32 = nullptr;
    TLabel* Label33 = nullptr;
    TLabel* Label34 = nullptr;
    TLabel* Label35 = nullptr;
    TLabel* Label36 = nullptr;
    TLabel* Label37 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TComboBox* IRQBox = nullptr;
    TBoardHighlight* BaseHighlight = nullptr;
    TBoardHighlight* IRQHighlight = nullptr;
    TCheckBox* FilterCheck0 = nullptr;
    TCheckBox* FilterCheck1 = nullptr;
    TCheckBox* FilterCheck3 = nullptr;
    TCheckBox* FilterCheck2 = nullptr;
    TCheckBox* FilterCheck4 = nullptr;
    TCheckBox* FilterCheck5 = nullptr;
    TCheckBox* FilterCheck7 = nullptr;
    TCheckBox* FilterCheck6 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label13 = nullptr;
    TTwoJumper* FJ7 = nullptr;
    TTwoJumper* FJ6 = nullptr;
    TTwoJumper* FJ4 = nullptr;
    TTwoJumper* FJ5 = nullptr;
    TTwoJumper* FJ0 = nullptr;
    TTwoJumper* FJ1 = nullptr;
    TTwoJumper* FJ2 = nullptr;
    TTwoJumper* FJ3 = nullptr;
    TTwoJumper* IRQ0 = nullptr;
    TTwoJumper* IRQ1 = nullptr;
    TTwoJumper* IRQ2 = nullptr;
    TTwoJumper* IRQ5 = nullptr;
    TTwoJumper* IRQ4 = nullptr;
    TTwoJumper* IRQ3 = nullptr;
    TTwoJumper* IRQ10 = nullptr;
    TTwoJumper* IRQ9 = nullptr;
    TTwoJumper* IRQ8 = nullptr;
    TTwoJumper* IRQ7 = nullptr;
    TTwoJumper* IRQ6 = nullptr;
    TRadioPanel* UpgradePanel = nullptr;
    TLabel* Label7 = nullptr;
    TBoardHighlight* UpgradeHighlight0 = nullptr;
    TBoardHighlight* UpgradeHighlight1 = nullptr;
    TTwoJumper* FJ8 = nullptr;
    TTwoJumper* FJ15 = nullptr;
    TTwoJumper* FJ14 = nullptr;
    TTwoJumper* FJ13 = nullptr;
    TTwoJumper* FJ12 = nullptr;
    TTwoJumper* FJ11 = nullptr;
    TTwoJumper* FJ10 = nullptr;
    TTwoJumper* FJ9 = nullptr;
    TLabel* Label9 = nullptr;
    TCheckBox* FilterCheck8 = nullptr;
    TCheckBox* FilterCheck9 = nullptr;
    TCheckBox* FilterCheck11 = nullptr;
    TCheckBox* FilterCheck10 = nullptr;
    TCheckBox* FilterCheck12 = nullptr;
    TCheckBox* FilterCheck13 = nullptr;
    TCheckBox* FilterCheck15 = nullptr;
    TCheckBox* FilterCheck14 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label10 = nullptr;

    // The window and its menus.
    void Exit2Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void Howtousethisprogram1Click(TObject* Sender);
    void TechnicalSupport1Click(TObject* Sender);
    void DisplayClick(TObject* Sender);

    // The configuration panels (templatePanels.cpp).
    void BasePanelEnter(TObject* Sender);
    void BaseJumperClick(TObject* Sender);
    void BaseEditKeyPress(TObject* Sender, char& Key);
    void BaseEditChange(TObject* Sender);
    void IRQPanelEnter(TObject* Sender);
    void IRQJumperClick(TObject* Sender);
    void IRQBoxChange(TObject* Sender);
    void FilterPanelEnter(TObject* Sender);
    void FilterCheckClick(TObject* Sender);
    void TwoJumperClick(TObject* Sender);

    // The handlers and fields the window description binds (templateBindings.cpp).
    static const TFormBindings& Bindings();
    // The names under which the window description and the icon are compiled in.
    static constexpr const char* DescriptionResource = "template.dfm";
    static constexpr const char* IconResource = "settings.ico";

private:
    // The panels' controls as their initialisers find or make them; shared
    // by the handlers, empty until a panel is first entered.
    static std::array<TTwoJumper*, 7> BaseJumpers;   // address bits 3 .. 9
    static std::array<TLabel*, 7> BaseLabels;
    static std::array<TTwoJumper*, 11> IRQJumpers;   // IRQ0 .. IRQ10
    static std::array<TTwoJumper*, 16> FilterJumpers;
    static std::array<TCheckBox*, 16> FilterChecks;
    // A new main window starts with the tables empty.
    static void ForgetPanelControls();
};

// The program's one main window, created by the program entry.
extern TMainForm* MainForm;

// Registers TMainForm and every class its description names with the class
// registry (idempotent); the window's constructor calls it before reading.
void RegisterMainFormClasses();

}   // namespace Template
