// SPDX-License-Identifier: MIT
// The setup supporter: a non-visual component that a settings program puts on
// its main window. Once the message loop first runs idle it builds, in code,
// the header label, the help window, the technical-support window and, for a
// product with a card-string event, the installed-cards window. Its one
// 100 ms timer shows the help window once and drives the calibration steps.
#pragma once

#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <cstdint>
#include <string>
#include <vector>

using TPCIEvent = TEvent<std::string(TObject* Sender, int32_t CardIndex)>;
using TCalibEvent = TEvent<std::string(TObject* Sender, uint8_t Channel, bool& ItsAllBad)>;

// One set of calibration displays. Each member points at the place where the
// using program keeps its reference to the control, so the control is looked
// up only when it is used. An empty place is skipped.
struct TCalibDisplay {
    TComboBox** ResultBox = nullptr;   // item n shows the line of channel n
    TButton** RunButton = nullptr;     // put back to "Start" when the buttons are reset
    TControl** HideOnStep = nullptr;   // hidden at every step
    void* Spare = nullptr;             // the using program's own; never read here
};

class THelpForm : public TForm {
public:
    explicit THelpForm(TComponent* owner) : TForm(owner) {}
    const char* ClassName() const override { return "THelpForm"; }

    TRichEdit* HelpRich = nullptr;
    TLabel* HelpLabel = nullptr;
    TButton* CloseButton = nullptr;   // declared for the window's shape; never created
    TButton* StartButton = nullptr;

    // Hides the window and opens the first highlight of the main window's board image.
    void StartButtonClick(TObject* Sender);
};

class TTechForm : public TForm {
public:
    explicit TTechForm(TComponent* owner) : TForm(owner) {}
    const char* ClassName() const override { return "TTechForm"; }

    TMemo* TechMemo = nullptr;
    TButton* CloseButton = nullptr;
};

class TPCIForm : public TForm {
public:
    explicit TPCIForm(TComponent* owner) : TForm(owner) {}
    const char* ClassName() const override { return "TPCIForm"; }

    TMemo* PCIMemo = nullptr;
    TButton* CloseButton = nullptr;
};

class TSetupSupporter : public TComponent {
public:
    explicit TSetupSupporter(TComponent* owner);
    static constexpr const char* StaticClassName = "TSetupSupporter";
    const char* ClassName() const override { return StaticClassName; }

    // ---- published properties
    const std::string& CompanyName() const { return FCompanyName; }
    void SetCompanyName(const std::string& value) { FCompanyName = value; }
    const std::string& CardNameA() const { return FCardNameA; }
    void SetCardNameA(const std::string& value) { FCardNameA = value; }
    const std::string& CardNameB() const { return FCardNameB; }
    void SetCardNameB(const std::string& value) { FCardNameB = value; }
    bool UseCardNameB() const { return FUseCardNameB; }
    void SetUseCardNameB(bool value) { FUseCardNameB = value; }
    const std::string& CallHow() const { return FCallHow; }
    void SetCallHow(const std::string& value) { FCallHow = value; }
    bool MultiPort() const { return FMultiPort; }
    void SetMultiPort(bool value) { FMultiPort = value; }
    uint8_t Channels() const { return FChannels; }
    void SetChannels(uint8_t value) { FChannels = value; }
    bool ChangeButtons() const { return FChangeButtons; }
    void SetChangeButtons(bool value) { FChangeButtons = value; }
    bool bSeries() const { return FbSeries; }
    void SetbSeries(bool value) { FbSeries = value; }
    TNotifyEvent OnBeginCalib() const { return FOnBeginCalib; }
    // Stores the callback and brings the timer in line with the state.
    void SetOnBeginCalib(TNotifyEvent value);

    // Switches the installed-cards window, its menu entry and the card search on.
    TPCIEvent OnGetCardString;
    TCalibEvent OnGetCalibString;
    TNotifyEvent OnStopButtonClick;    // stored with the form only
    TNotifyEvent OnStartButtonClick;   // handed to every RunButton when the buttons are reset

    // Supplied whole by the using program; at most the first 256 sets are served.
    std::vector<TCalibDisplay> CalibDisplays;

    // ---- state and the windows built (owned by the main window)
    bool HelpPending() const { return FHelpPending; }
    bool Calibrating() const { return FCalibrating; }
    HWND TimerWindow() const { return FTimerWindow; }
    TLabel* HeaderLabel() const { return FHeaderLabel; }
    TPCIForm* PCIForm() const { return FPCIForm; }
    THelpForm* HelpForm() const { return FHelpForm; }
    TTechForm* TechForm() const { return FTechForm; }

    // The application's idle handler for the first idle moment: unhooks
    // itself from Sender (the application) and builds the windows.
    void IdleStart(TObject* Sender, bool& Done);
    void BuildWindows();
    void DisplayPCIClick(TObject* Sender);
    // Hides the window that holds the clicked button.
    void CloseButtonClick(TObject* Sender);

    void TimerWndProc(TMessage& message);
    void TimerTick();
    // Timer 1 runs at 100 ms exactly while Calibrating or HelpPending is set.
    void UpdateTimer();

    void SetCalibrating(bool value);
    void ResetButtons();
    void ShowChannelLine(uint8_t channel, const std::string& text);

    // The texts the windows show, from the present property values.
    std::string CardName() const { return FUseCardNameB ? FCardNameB : FCardNameA; }
    std::string SeriesSuffix() const { return FbSeries ? " Series" : ""; }
    std::string HelpDocument() const;
    std::string SupportText() const;

    static void DescribeProperties(TPropertyTable& table);

protected:
    ~TSetupSupporter() override;

private:
    void BuildHeaderLabel(TCustomForm* mainForm);
    void BuildHelpForm(TCustomForm* mainForm);
    void BuildTechForm(TCustomForm* mainForm);
    void BuildPCIForm(TCustomForm* mainForm);
    void AddDisplayPCIEntry(TCustomForm* mainForm);
    bool SearchCards();
    void CalibrationStep();
    int DisplaySetCount() const;

    std::string FCompanyName;
    std::string FCardNameA;
    std::string FCardNameB;
    bool FUseCardNameB = false;
    std::string FCallHow;
    bool FMultiPort = false;
    uint8_t FChannels = 8;
    bool FChangeButtons = true;
    bool FbSeries = true;
    bool FHelpPending = false;
    bool FCalibrating = false;
    HWND FTimerWindow = nullptr;
    TNotifyEvent FOnBeginCalib;
    TLabel* FHeaderLabel = nullptr;
    TPCIForm* FPCIForm = nullptr;
    THelpForm* FHelpForm = nullptr;
    TTechForm* FTechForm = nullptr;
};
