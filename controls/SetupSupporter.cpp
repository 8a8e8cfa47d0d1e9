// SPDX-License-Identifier: MIT
// The supporter component: its hidden timer window and the
// tick that shows the help window or runs a calibration step.
#include "controls/SetupSupporter.h"
#include "toolkit/forms/Forms.h"

namespace {
constexpr UINT_PTR SupporterTimerId = 1;
constexpr UINT SupporterTimerMs = 100;
}   // namespace

TSetupSupporter::TSetupSupporter(TComponent* owner) : TComponent(owner)
{
    FTimerWindow = CreateMessageWindow([this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        TMessage message{msg, wParam, lParam, 0};
        TimerWndProc(message);
        return message.Result;
    });
}

TSetupSupporter::~TSetupSupporter()
{
    FCalibrating = false;
    try {
        UpdateTimer();
    } catch (const EOutOfResources&) {
        // The window goes now, and a refused timer has nothing left to stop.
    }
    if (FTimerWindow) {
        DestroyWindow(FTimerWindow);
        FTimerWindow = nullptr;
    }
    // A supporter that goes before the first idle moment must not stay hooked.
    if (Application && Application->OnIdle == TIdleEvent::Of<&TSetupSupporter::IdleStart>(this))
        Application->OnIdle = TIdleEvent();
}

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent value)
{
    FOnBeginCalib = value;
    UpdateTimer();
}

void TSetupSupporter::IdleStart(TObject* Sender, bool& Done)
{
    if (auto* application = dynamic_cast<TApplication*>(Sender))
        application->OnIdle = TIdleEvent();
    BuildWindows();
}

void TSetupSupporter::DisplayPCIClick(TObject* Sender)
{
    if (FPCIForm)
        FPCIForm->Show();
}

void TSetupSupporter::CloseButtonClick(TObject* Sender)
{
    auto* button = dynamic_cast<TControl*>(Sender);
    if (button && button->Parent())
        button->Parent()->Hide();
}

void TSetupSupporter::TimerWndProc(TMessage& message)
{
    if (message.Msg != WM_TIMER) {
        message.Result = DefWindowProc(FTimerWindow, message.Msg, message.WParam, message.LParam);
        return;
    }
    message.Result = 0;
    if (Application->Reporting(this))
        return;
    try {
        TimerTick();
    } catch (...) {
        Application->HandleException(this);
    }
}

void TSetupSupporter::TimerTick()
{
    if (FHelpPending) {
        if (FHelpForm)
            FHelpForm->Show();
        FHelpPending = false;
        UpdateTimer();
        return;
    }
    CalibrationStep();
}

void TSetupSupporter::UpdateTimer()
{
    KillTimer(FTimerWindow, SupporterTimerId);
    if (FCalibrating || FHelpPending)
        if (SetTimer(FTimerWindow, SupporterTimerId, SupporterTimerMs) == 0)
            throw EOutOfResources("Not enough timers available");
}
