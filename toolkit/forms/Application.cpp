// SPDX-License-Identifier: MIT
#include "toolkit/forms/Forms.h"

#include <algorithm>
#include <unistd.h>

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

// Without a title of its own the application goes by its program's file name.
std::string ProgramName()
{
    char path[4096];
    // readlink writes no terminating zero, so the string is built from the returned length. On
    // failure the title is empty.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string full(path, static_cast<size_t>(n));
    // With no '/' in the path, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name
    // is kept.
    return full.substr(full.find_last_of('/') + 1);
}

}   // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner), FTitle(ProgramName())
{
    // The message window hands its messages to AppWndProc, which is how CM_RELEASE requests reach
    // the application.
    FHandle = CreateMessageWindow([this](HWND h, UINT msg, WPARAM w, LPARAM l) { return AppWndProc(h, msg, w, l); });
}

void TApplication::BeforeDestruction()
{
    // Forms go first, while the application they refer to still stands.
    while (Screen && Screen->FormCount() > 0) {
        // Forms are taken from the end. Each is removed from Screen before it is freed, so the
        // count shrinks and no freed form stays in the list.
        TCustomForm* form = Screen->Forms(Screen->FormCount() - 1);
        Screen->RemoveForm(form);
        form->Free();
    }
    Screen = nullptr;   // freed with the application's other components below
    TComponent::BeforeDestruction();
    if (FHandle) {
        DestroyWindow(FHandle);
        FHandle = nullptr;
    }
}

void TApplication::Run()
{
    if (FMainForm)
        FMainForm->Show();
    while (!FTerminated)
        HandleMessage();
}

void TApplication::Terminate()
{
    if (FTerminated)
        return;
    FTerminated = true;
    // A second call does nothing. The posted WM_QUIT wakes a loop blocked in WaitMessage, and
    // ProcessMessage then records exit code 0.
    PostQuitMessage(0);
}

bool TApplication::ProcessMessage()
{
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    // Any message arms the idle handler again.
    FIdleDone = false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        FExitCode = static_cast<int>(msg.wParam);
        return true;
    }
    try {
        DispatchMessage(&msg);
    } catch (...) {
        // HandleException rethrows the current exception, so it may only be called from inside a
        // catch block.
        HandleException(this);
    }
    return true;
}

void TApplication::ProcessMessages()
{
    while (ProcessMessage()) {
    }
}

void TApplication::HandleMessage()
{
    if (ProcessMessage())
        return;
    Idle();
    // After termination the wait is skipped, so Run's loop can see FTerminated and end.
    if (!FTerminated)
        WaitMessage();
}

void TApplication::Idle()
{
    if (FIdleDone)
        return;
    bool done = true;
    try {
        if (OnIdle)
            OnIdle(this, done);
    } catch (...) {
        HandleException(this);
    }
    // With Done left true the handler runs again only after the next message.
    FIdleDone = done;
}

void TApplication::HandleException(TObject* sender)
{
    // While an error from this sender is already being shown, for example by a message dispatched
    // inside the box's own loop, a second one is dropped instead of opening another box.
    if (Reporting(sender))
        return;
    FReporting.push_back(sender);
    // The guard pops the sender from the list even if showing the error throws.
    struct TReported {
        std::vector<const TObject*>& Sources;
        ~TReported() { Sources.pop_back(); }
    } reported{FReporting};
    try {
        // Rethrowing the exception in flight lets the catch clauses sort std::exception from
        // anything else.
        throw;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception("Unknown error"));
    }
}

bool TApplication::Reporting(const TObject* source) const
{
    return std::find(FReporting.begin(), FReporting.end(), source) != FReporting.end();
}

void TApplication::ShowException(const std::exception& e)
{
    std::string text = e.what();
    // A period is added unless the text is empty or already ends with one, so "Disk full" becomes
    // "Disk full.".
    if (!text.empty() && text.back() != '.')
        text += '.';
    MessageBox(text, FTitle, MB_OK | MB_ICONHAND);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags)
{
    // The box is owned by the active form, if there is one.
    HWND owner = Screen && Screen->ActiveForm() ? Screen->ActiveForm()->Handle() : nullptr;
    return ::MessageBox(owner, text.c_str(), caption.c_str(), flags);
}

void TApplication::SetDropDown(TCustomForm* popup, TNotifyEvent dismiss)
{
    // A different popup dismisses the current one first. The same popup only gets a new dismiss
    // handler.
    if (FDropDown && FDropDown != popup)
        CloseDropDown();
    FDropDown = popup;
    FDropDownDismiss = dismiss;
}

void TApplication::CloseDropDown()
{
    if (!FDropDown)
        return;
    // The state is copied and cleared before the handler runs, so the handler may open or close
    // another drop-down without this one being dismissed twice.
    TNotifyEvent dismiss = FDropDownDismiss;
    TCustomForm* popup = FDropDown.Get();
    FDropDown = nullptr;
    FDropDownDismiss = TNotifyEvent();
    if (dismiss)
        dismiss(popup);
}

void TApplication::FormDeactivated(TCustomForm* form)
{
    if (FDropDown && OwnerFormOf(FDropDown) == form)
        CloseDropDown();
}

bool TApplication::AcceptsInput(const TCustomForm* form) const
{
    if (FModalForms.empty())
        return true;
    // Only the innermost modal form, the last one pushed, takes input, together with the popups it
    // owns.
    const TCustomForm* modal = FModalForms.back();
    if (form == modal)
        return true;
    // The modal form's own drop-downs belong to it.
    return form && form->IsPopupWindow() && OwnerFormOf(form) == modal;
}

TApplication::TModalScope::TModalScope(TApplication* application, TCustomForm* form) : FApplication(application)
{
    FApplication->FModalForms.push_back(form);
}

// Modal loops nest as the calls that run them do: the scope's form is the last.
TApplication::TModalScope::~TModalScope() { FApplication->FModalForms.pop_back(); }

LRESULT TApplication::AppWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case CM_RELEASE: {
        auto* form = reinterpret_cast<TCustomForm*>(lParam);
        // Only a form still registered with Screen is freed, so a form already removed is not
        // freed a second time.
        if (Screen->HasForm(form))
            form->Free();
        return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// ---- screen ----

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }

int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

RECT TScreen::WorkAreaRect() const
{
    RECT r{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

TWinControl* TScreen::ActiveControl() const { return FActiveForm ? FActiveForm->ActiveControl() : nullptr; }

bool TScreen::HasForm(const TCustomForm* form) const
{
    return std::find(FForms.begin(), FForms.end(), form) != FForms.end();
}

void TScreen::AddForm(TCustomForm* form) { FForms.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form)
{
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
}

void TScreen::FormDeactivated(TCustomForm* form)
{
    if (FActiveForm == form)
        FActiveForm = nullptr;
}

// The offsets run 0, 24, ..., 168 and then wrap: the ninth call gives 0 again.
int TScreen::NextCascadeOffset() { return 24 * (FCascade++ % 8); }
