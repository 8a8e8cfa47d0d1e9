// SPDX-License-Identifier: MIT
// The calibration runner: one step per timer tick while calibrating, result
// lines in the product's lists, and the user's choice when every channel fails.
#include "controls/SetupSupporter.h"

#include <algorithm>

namespace {
// The display sets are counted with an 8-bit index.
constexpr size_t MaxDisplaySets = 256;
}   // namespace

int TSetupSupporter::DisplaySetCount() const
{
    return static_cast<int>(std::min(CalibDisplays.size(), MaxDisplaySets));
}

void TSetupSupporter::SetCalibrating(bool value)
{
    if (value == FCalibrating)
        return;
    FCalibrating = value;
    UpdateTimer();
}

void TSetupSupporter::ResetButtons()
{
    if (FChangeButtons)
        for (int i = 0; i < DisplaySetCount(); ++i) {
            TButton** place = CalibDisplays[i].RunButton;
            if (!place || !*place)
                continue;
            (*place)->OnClick = OnStartButtonClick;
            (*place)->SetCaption("Start");
        }
    SetCalibrating(false);
}

void TSetupSupporter::ShowChannelLine(uint8_t channel, const std::string& text)
{
    std::string line = "Channel " + std::to_string(channel) + "\t" + text;
    for (int i = 0; i < DisplaySetCount(); ++i) {
        TComboBox** place = CalibDisplays[i].ResultBox;
        if (place && *place)
            (*place)->Items()->SetString(channel, line);
    }
}

void TSetupSupporter::CalibrationStep()
{
    if (FOnBeginCalib)
        FOnBeginCalib(this);
    if (!OnGetCalibString) {
        // The timer stops first, so that no tick starts a step inside the box.
        SetCalibrating(false);
        Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                                "OnGetCalibString Not Assigned",
                                MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND | MB_TOPMOST);
        ResetButtons();
        return;
    }
    for (int i = 0; i < DisplaySetCount(); ++i) {
        TControl** place = CalibDisplays[i].HideOnStep;
        if (place && *place)
            (*place)->Hide();
    }
    bool itsAllBad = true;
    for (int channel = 0; channel < FChannels; ++channel) {
        std::string text = OnGetCalibString(this, static_cast<uint8_t>(channel), itsAllBad);
        ShowChannelLine(static_cast<uint8_t>(channel), text);
    }
    if (!itsAllBad)
        return;
    SetCalibrating(false);
    int answer = Application->MessageBox(
        "Total A/D failure. The card may not be installed, or it may be installed at a different base address.",
        "Total A/D failure", MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);
    if (answer == IDRETRY)
        SetCalibrating(true);
    else
        ResetButtons();
}
