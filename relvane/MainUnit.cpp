// SPDX-License-Identifier: MIT
// The main window: reading it from its description, the list of cards, Go,
// and the inputs read on each timer tick and the outputs written on each click.
#include "relvane/MainUnit.h"
#include "driver/CardRegisters.h"
#include "relvane/LibraryText.h"
#include "toolkit/Toolkit.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace MainUnit {

TMainForm* MainForm = nullptr;

namespace {

constexpr uint32_t NameCapacity = 256;

using CardRegisters::InputsHigh;
using CardRegisters::InputsLow;
using CardRegisters::OutputsHigh;
using CardRegisters::OutputsLow;

// The name as the library reports it, in the panel's code page: `size`
// counts the terminating zero and may claim more than the buffer holds.
std::string CardName(const char* buffer, uint32_t size)
{
    if (size == 0)
        return {};
    return LibraryText(std::string(buffer, std::min(size - 1, NameCapacity)));
}

// "name[ID] @card": the identifier in upper-case hexadecimal, four digits at least.
std::string ItemText(const std::string& name, uint32_t deviceId, int32_t card)
{
    char id[16];
    std::snprintf(id, sizeof id, "%04X", static_cast<unsigned>(deviceId));
    return name + "[" + id + "] @" + std::to_string(card);
}

}   // namespace

void RegisterMainFormClasses()
{
    RegisterToolkitClasses();
    // Only ever the root of its own description, so the registry never creates one.
    if (!FindClassEntry(TMainForm::StaticClassName))
        RegisterClass<TMainForm, TForm>(CreatedInCodeOnly);
}

TMainForm::TMainForm(TComponent* owner, const TCardDriver& driver) : TForm(owner), FDriver(driver)
{
    RegisterMainFormClasses();
    InitFromDescription(DescriptionResource, &Bindings());
}

void TMainForm::FormCreate(TObject* Sender)
{
    int32_t count = FDriver.GetNumCards();
    for (int32_t card = 0; card < count; ++card) {
        char name[NameCapacity] = {};
        uint32_t size = NameCapacity;
        uint32_t deviceId = 0;
        if (FDriver.QueryCardInfo(static_cast<uint32_t>(card), &deviceId, nullptr, &size, name) == 0)
            continue;
        CardNumbers.push_back(card);
        CardCombo->Items()->Add(ItemText(CardName(name, size), deviceId, card));
    }
    if (CardNumbers.empty()) {
        ShowWhyNoCard(FDriver, Caption());
        return;
    }
    CardCombo->SetItemIndex(0);
    GoButton->SetEnabled(true);
    SetActiveControl(GoButton);
}

TCheckBox* TMainForm::MakeBox(int bit, TGroupBox* group, bool enabled)
{
    auto* box = new TCheckBox(this);
    box->SetEnabled(enabled);
    // Each new box starts far right, so the left alignment places it after
    // the boxes already in its group.
    box->SetBounds(9999, 16, 40, 16);
    box->SetCaption(std::to_string(bit));
    box->SetAlign(alLeft);
    box->SetParent(group);
    return box;
}

void TMainForm::GoButtonClick(TObject* Sender)
{
    int index = CardCombo->ItemIndex();
    if (index < 0 || index >= static_cast<int>(CardNumbers.size()))
        return;
    SelectedCard = CardNumbers[static_cast<size_t>(index)];
    CardCombo->SetEnabled(false);
    GoButton->SetEnabled(false);

    for (int n = 0; n < 16; ++n) {
        InputBoxes[n] = MakeBox(n, n < 8 ? InGroup0 : InGroup1, false);
        OutputBoxes[n] = MakeBox(n, n < 8 ? OutGroup0 : OutGroup1, true);
        OutputBoxes[n]->SetTag(n);
    }

    uint32_t card = static_cast<uint32_t>(SelectedCard);
    unsigned low = FDriver.RelInPortB(card, OutputsLow) & 0xFF;
    unsigned high = FDriver.RelInPortB(card, OutputsHigh) & 0xFF;
    OutputImage = static_cast<uint16_t>(low | high << 8);
    // Showing the present state must not write it back: the handler comes after.
    for (int n = 0; n < 16; ++n)
        OutputBoxes[n]->SetChecked((OutputImage >> n & 1) != 0);
    for (TCheckBox* box : OutputBoxes)
        box->OnClick = TNotifyEvent::Of<&TMainForm::OutCheckClick>(this);

    ReadTime->SetEnabled(true);
    ReadTimeTimer(ReadTime);
}

void TMainForm::ReadTimeTimer(TObject* Sender)
{
    uint32_t card = static_cast<uint32_t>(SelectedCard);
    unsigned low = FDriver.RelInPortB(card, InputsLow) & 0xFF;
    unsigned high = FDriver.RelInPortB(card, InputsHigh) & 0xFF;
    unsigned inputs = low | high << 8;
    for (int n = 0; n < 16; ++n)
        if (InputBoxes[n])
            InputBoxes[n]->SetChecked((inputs >> n & 1) != 0);
}

void TMainForm::OutCheckClick(TObject* Sender)
{
    auto* box = dynamic_cast<TComponent*>(Sender);
    if (!box || box->Tag() < 0 || box->Tag() > 15)
        return;
    int n = static_cast<int>(box->Tag());
    if (!OutputBoxes[n])
        return;
    if (OutputBoxes[n]->Checked())
        OutputImage = static_cast<uint16_t>(OutputImage | 1u << n);
    else
        OutputImage = static_cast<uint16_t>(OutputImage & ~(1u << n));
    uint32_t card = static_cast<uint32_t>(SelectedCard);
    FDriver.RelOutPortB(card, OutputsLow, OutputImage & 0xFFu);
    FDriver.RelOutPortB(card, OutputsHigh, static_cast<uint32_t>(OutputImage >> 8));
}

}   // namespace MainUnit
