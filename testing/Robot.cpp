// SPDX-License-Identifier: MIT
#include "testing/Robot.h"

#include "platform/CodePage1252.h"
#include "platform/MessageLoop.h"
#include "toolkit/Toolkit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Depth-first search by name: the owner's own FindComponent is tried first, then each owned
// component's subtree in turn, so a match nearer the owner wins and nullptr comes back only when
// nothing at any depth matches.
TComponent* FindIn(TComponent* owner, const std::string& name)
{
    if (TComponent* c = owner->FindComponent(name))
        return c;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (TComponent* c = FindIn(owner->Components(i), name))
            return c;
    return nullptr;
}

}   // namespace

TRobot::TRobot(int screenWidth, int screenHeight)
{
    // The raw pointer is taken before the display is moved into the toolkit, which owns it from
    // then on. FDisplay stays valid until FinalizeToolkit runs in the destructor.
    auto display = std::make_unique<platform::HeadlessDisplay>(screenWidth, screenHeight);
    FDisplay = display.get();
    InitializeToolkit(std::move(display));
}

TRobot::~TRobot() { FinalizeToolkit(); }

void TRobot::Fail(const std::string& message)
{
    // ADD_FAILURE marks the running test failed, and the throw ends the action so the caller never
    // goes on with a null result.
    ADD_FAILURE() << message;
    throw std::runtime_error(message);
}

TComponent* TRobot::FindComponent(const std::string& name) const
{
    if (!Application)
        return nullptr;
    // Forms come first, in Screen order, each matched by its own name ignoring case and then
    // through what it owns. The application's tree is searched last.
    if (Screen)
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TCustomForm* form = Screen->Forms(i);
            if (SameText(form->Name(), name))
                return form;
            if (TComponent* c = FindIn(form, name))
                return c;
        }
    return FindIn(Application, name);
}

POINT TRobot::ScreenPointOf(TControl* control) const
{
    // The centre is found with integer halves, so a control 105 wide gives x = 52.
    return ScreenPointOf(control, control->Width() / 2, control->Height() / 2);
}

POINT TRobot::ScreenPointOf(TControl* control, int x, int y) const
{
    if (auto* form = dynamic_cast<TCustomForm*>(control))
        return form->ClientToScreen(POINT{x, y});
    return control->ClientToScreen(POINT{x, y});
}

void TRobot::MoveTo(int x, int y)
{
    // Each input event is settled with RunUntilIdle, so a test can check its effects on the very
    // next line.
    FDisplay->MoveMouse(x, y);
    RunUntilIdle();
}

void TRobot::Press(int button)
{
    FDisplay->PressButton(button);
    RunUntilIdle();
}

void TRobot::Release(int button)
{
    FDisplay->ReleaseButton(button);
    RunUntilIdle();
}

void TRobot::Click(int button)
{
    Press(button);
    Release(button);
}

void TRobot::DoubleClick(TControl* control)
{
    MoveOver(control);
    // Two full clicks at the control's centre, with no clock advance between them.
    Click();
    Click();
}

void TRobot::Wheel(int steps)
{
    FDisplay->TurnWheel(steps);
    RunUntilIdle();
}

void TRobot::Type(const std::string& text)
{
    // Characters are handled one at a time, so "\r\n" gives two Return presses. Other bytes are
    // sent as one-character text, converted from code page 1252 to UTF-8.
    for (char c : text) {
        switch (c) {
        case '\b': Key(VK_BACK); break;
        case '\r':
        case '\n': Key(VK_RETURN); break;
        case '\t': Key(VK_TAB); break;
        case '\x1b': Key(VK_ESCAPE); break;
        default:
            FDisplay->TypeText(platform::CodePage1252ToUtf8(std::string(1, c)));
            RunUntilIdle();
            break;
        }
    }
}

void TRobot::Key(WORD virtualKey, TShiftState modifiers)
{
    // Modifiers go down as Shift, Ctrl, Alt and come up in the reverse order after the key.
    if (modifiers.Contains(ssShift))
        FDisplay->PressKey(VK_SHIFT);
    if (modifiers.Contains(ssCtrl))
        FDisplay->PressKey(VK_CONTROL);
    if (modifiers.Contains(ssAlt))
        FDisplay->PressKey(VK_MENU);
    FDisplay->PressKey(virtualKey);
    // The key is handled while the modifiers are still held, as the toolkit
    // reads them from the keyboard state when the message arrives.
    RunUntilIdle();
    FDisplay->ReleaseKey(virtualKey);
    if (modifiers.Contains(ssAlt))
        FDisplay->ReleaseKey(VK_MENU);
    if (modifiers.Contains(ssCtrl))
        FDisplay->ReleaseKey(VK_CONTROL);
    if (modifiers.Contains(ssShift))
        FDisplay->ReleaseKey(VK_SHIFT);
    RunUntilIdle();
}

void TRobot::Paste(const std::string& text)
{
    // The clipboard is filled first, then Ctrl+V goes to whatever control has the focus.
    FDisplay->SetClipboardText(platform::CodePage1252ToUtf8(text));
    Key('V', TShiftState{ssCtrl});
}

void TRobot::RunUntilIdle()
{
    // Each round drains the queue and then runs idle handling, which may post more messages. The
    // loop stops once nothing is pending, and after 10000 rounds Fail throws so that a loop that
    // keeps posting ends the test.
    for (int round = 0; round < 10000; ++round) {
        while (Application->ProcessMessage()) {
        }
        Application->Idle();
        if (!platform::HasPendingMessages())
            return;
    }
    Fail("the message loop never went idle");
}

void TRobot::AdvanceClock(unsigned ms)
{
    // The target is fixed from the clock before anything runs. Each timer due at or before it
    // fires at its own time: with the clock at 100, ms = 50 and a timer at 120, the clock goes to
    // 120, then a timer due at 170 ends the loop and the clock is set to 150. The clock is only
    // moved forward.
    uint64_t target = FDisplay->NowMs() + ms;
    RunUntilIdle();
    for (;;) {
        uint64_t due = platform::NextTimerDueMs();
        if (due > target)
            break;
        if (due > FDisplay->NowMs())
            FDisplay->SetClock(due);
        RunUntilIdle();
    }
    FDisplay->SetClock(target);
    RunUntilIdle();
}

std::unique_ptr<TBitmap> TRobot::Snapshot(TCustomForm* form)
{
    RunUntilIdle();
    auto out = std::make_unique<TBitmap>();
    // The bitmap takes the form's outer size, and the display's picture may be smaller than that.
    out->SetSize(form->Width(), form->Height());
    platform::WindowId id = platform::NativeWindowOf(form->Handle());
    const auto& pixels = FDisplay->Pixels(id);
    int w = FDisplay->PixelsWidth(id), h = FDisplay->PixelsHeight(id);
    // A maximised window shows all but its sizing border.
    int inset = (form->Width() - w) / 2;
    for (int y = 0; y < h && inset + y < out->Height(); ++y)
        for (int x = 0; x < w && inset + x < out->Width(); ++x)
            out->ScanLine(inset + y)[inset + x] = pixels[static_cast<size_t>(y) * w + x];
    return out;
}

bool TRobot::SavePng(TCustomForm* form, const std::string& path)
{
    // The window is settled first so the file shows its current picture.
    RunUntilIdle();
    return FDisplay->SaveWindowPng(platform::NativeWindowOf(form->Handle()), path);
}
