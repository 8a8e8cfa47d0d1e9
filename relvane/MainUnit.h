// SPDX-License-Identifier: MIT
// The test panel's one window: pick a card, press Go, then watch its sixteen
// isolated inputs and switch its sixteen relay/FET outputs.
#pragma once

#include "relvane/CardDriver.h"

#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <array>
#include <cstdint>
#include <vector>

// The unit's names live in its own namespace, as the set-up assistant's do in theirs.
namespace MainUnit {

class TMainForm : public TForm {
public:
    // Reads the window description and fills the card list; every driver
    // call of this window goes through `driver`.
    explicit TMainForm(TComponent* owner, const TCardDriver& driver = LibraryCardDriver());
    static constexpr const char* StaticClassName = "TMainForm";
    const char* ClassName() const override { return StaticClassName; }

    TGroupBox* GroupBox1 = nullptr;
    TComboBox* CardCombo = nullptr;
    TButton* GoButton = nullptr;
    TGroupBox* InGroup0 = nullptr;
    TGroupBox* OutGroup0 = nullptr;
    TTimer* ReadTime = nullptr;
    TGroupBox* InGroup1 = nullptr;
    TGroupBox* OutGroup1 = nullptr;

    void FormCreate(TObject* Sender);
    void GoButtonClick(TObject* Sender);
    void ReadTimeTimer(TObject* Sender);
    void OutCheckClick(TObject* Sender);

    // Index = bit number; all null until Go.
    std::array<TCheckBox*, 16> InputBoxes{};
    std::array<TCheckBox*, 16> OutputBoxes{};
    // Bit n is output n as last read from or written to the card.
    uint16_t OutputImage = 0;
    int32_t SelectedCard = 0;
    // The card number of each item of CardCombo, in item order.
    std::vector<int32_t> CardNumbers;

    // The handlers and fields the window description binds (MainUnitBindings.cpp).
    static const TFormBindings& Bindings();
    // The names under which the window description and the icon are compiled in.
    static constexpr const char* DescriptionResource = "MainUnit.dfm";
    static constexpr const char* IconResource = "relvane.ico";

private:
    TCheckBox* MakeBox(int bit, TGroupBox* group, bool enabled);
    TCardDriver FDriver;
};

// The program's main window.
extern TMainForm* MainForm;

// Registers TMainForm and every class its description names with the class
// registry (idempotent); the window's constructor calls it before reading.
void RegisterMainFormClasses();

}   // namespace MainUnit
