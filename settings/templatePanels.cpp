// SPDX-License-Identifier: MIT
// The configuration panels: the base address in an edit box and seven
// address jumpers, the interrupt level in a list and eleven jumpers, and
// sixteen filter jumpers mirrored by sixteen check boxes. Each handler keeps
// one side in step with the other.
#include "settings/template.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace Template {

std::array<TTwoJumper*, 7> TMainForm::BaseJumpers{};
std::array<TLabel*, 7> TMainForm::BaseLabels{};
std::array<TTwoJumper*, 11> TMainForm::IRQJumpers{};
std::array<TTwoJumper*, 16> TMainForm::FilterJumpers{};
std::array<TCheckBox*, 16> TMainForm::FilterChecks{};

namespace {

constexpr int FirstAddressBit = 3;
constexpr int LastAddressBit = 9;
constexpr int32_t AddressMask = 0x3F8;   // bits 3 to 9

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads text as the hexadecimal digits of a non-negative 32-bit signed
// integer: one or more digits of either case and nothing else, at most
// 0x7FFFFFFF (leading zeros do not count).
bool TryHexToInt32(const std::string& text, int32_t& value)
{
    if (text.empty())
        return false;
    uint32_t result = 0;
    for (char c : text) {
        int digit = HexDigitValue(c);
        if (digit < 0 || result > (0x7FFFFFFFu - static_cast<uint32_t>(digit)) / 16)
            return false;
        result = result * 16 + static_cast<uint32_t>(digit);
    }
    value = static_cast<int32_t>(result);
    return true;
}

// Upper-case hexadecimal digits, no leading zeros, no prefix.
std::string HexText(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}

}   // namespace

void TMainForm::ForgetPanelControls()
{
    BaseJumpers.fill(nullptr);
    BaseLabels.fill(nullptr);
    IRQJumpers.fill(nullptr);
    FilterJumpers.fill(nullptr);
    FilterChecks.fill(nullptr);
}

// ---- base address ----

void TMainForm::BasePanelEnter(TObject* Sender)
{
    if (BaseJumpers[0])
        return;
    for (int bit = FirstAddressBit; bit <= LastAddressBit; ++bit) {
        size_t k = static_cast<size_t>(bit - FirstAddressBit);
        int top = 16 * (bit - 1);

        auto* jumper = new TTwoJumper(this);
        BaseJumpers[k] = jumper;
        jumper->SetOrientation(otDown);
        jumper->SetTag(bit);
        jumper->SetLeft(96);
        jumper->SetTop(top);
        jumper->SetParent(BasePanel);
        // The address 300, as the edit box starts.
        jumper->SetClosed(bit <= 7);
        jumper->OnClick = TNotifyEvent::Of<&TMainForm::BaseJumperClick>(this);

        auto* label = new TLabel(this);
        BaseLabels[k] = label;
        label->SetAutoSize(false);
        label->SetLayout(tlCenter);
        label->SetLeft(132);
        label->SetTop(top);
        label->SetCaption(std::to_string(bit));
        label->SetParent(BasePanel);
    }
}

void TMainForm::BaseJumperClick(TObject* Sender)
{
    // An open jumper is a 1 bit.
    int32_t value = 0;
    for (TTwoJumper* jumper : BaseJumpers)
        if (!jumper->Closed())
            value += int32_t{1} << jumper->Tag();
    BaseEdit->SetText(HexText(value));
    BaseEdit->SetSelStart(0);
    BaseEdit->SetSelLength(3);
}

void TMainForm::BaseEditKeyPress(TObject* Sender, char& Key)
{
    if (Key == '\b' || (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'F'))
        return;
    if (Key >= 'a' && Key <= 'f')
        Key = static_cast<char>(Key - 'a' + 'A');
    else
        Key = 0;
}

void TMainForm::BaseEditChange(TObject* Sender)
{
    int32_t value = 0;
    if (!TryHexToInt32(BaseEdit->Text(), value))
        return;
    value &= AddressMask;
    // A text not yet in normal form changes again, and that run finds it so.
    BaseEdit->SetText(HexText(value));
    for (int bit = LastAddressBit; bit >= FirstAddressBit; --bit)
        if (TTwoJumper* jumper = BaseJumpers[static_cast<size_t>(bit - FirstAddressBit)])
            jumper->SetClosed(((value >> bit) & 1) == 0);
}

// ---- interrupt level ----

void TMainForm::IRQPanelEnter(TObject* Sender)
{
    if (IRQJumpers[0])
        return;
    IRQJumpers = {IRQ0, IRQ1, IRQ2, IRQ3, IRQ4, IRQ5, IRQ6, IRQ7, IRQ8, IRQ9, IRQ10};
    for (size_t k = 0; k < IRQJumpers.size(); ++k)
        IRQJumpers[k]->SetTag(static_cast<intptr_t>(k + 1));
    IRQBox->SetItemIndex(0);
}

void TMainForm::IRQJumperClick(TObject* Sender)
{
    auto* jumper = dynamic_cast<TTwoJumper*>(Sender);
    if (!jumper)
        return;
    // Its level when the click closed it, "None" when it opened it.
    IRQBox->SetItemIndex(static_cast<int>(jumper->Tag()) * (jumper->Closed() ? 1 : 0));
    // Selecting from code raises no change of the list.
    IRQBoxChange(this);
}

void TMainForm::IRQBoxChange(TObject* Sender)
{
    int selected = IRQBox->ItemIndex();
    for (size_t i = 1; i <= IRQJumpers.size(); ++i)
        if (TTwoJumper* jumper = IRQJumpers[i - 1])
            jumper->SetClosed(static_cast<int>(i) == selected);
}

// ---- input filters ----

void TMainForm::FilterPanelEnter(TObject* Sender)
{
    if (FilterJumpers[0])
        return;
    FilterJumpers = {FJ0, FJ1, FJ2, FJ3, FJ4, FJ5, FJ6, FJ7, FJ8, FJ9, FJ10, FJ11, FJ12, FJ13, FJ14, FJ15};
    FilterChecks = {FilterCheck0,  FilterCheck1,  FilterCheck2,  FilterCheck3, FilterCheck4,  FilterCheck5,
                    FilterCheck6,  FilterCheck7,  FilterCheck8,  FilterCheck9, FilterCheck10, FilterCheck11,
                    FilterCheck12, FilterCheck13, FilterCheck14, FilterCheck15};
    for (size_t n = 0; n < FilterJumpers.size(); ++n) {
        FilterJumpers[n]->SetTag(static_cast<intptr_t>(n));
        FilterChecks[n]->SetTag(static_cast<intptr_t>(n));
    }
}

void TMainForm::FilterCheckClick(TObject* Sender)
{
    auto* box = dynamic_cast<TComponent*>(Sender);
    size_t n = box ? static_cast<size_t>(box->Tag()) : FilterJumpers.size();
    if (n < FilterJumpers.size() && FilterJumpers[n])
        FilterJumpers[n]->SetClosed(FilterChecks[n]->Checked());
}

void TMainForm::TwoJumperClick(TObject* Sender)
{
    // Changing the box from code clicks it, which sets the jumper to the
    // state it already has.
    auto* jumper = dynamic_cast<TComponent*>(Sender);
    size_t n = jumper ? static_cast<size_t>(jumper->Tag()) : FilterChecks.size();
    if (n < FilterChecks.size() && FilterChecks[n])
        FilterChecks[n]->SetChecked(FilterJumpers[n]->Closed());
}

}   // namespace Template
