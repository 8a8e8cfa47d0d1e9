// SPDX-License-Identifier: MIT
// Turns display events into messages for the window's handle: pointer and
// keyboard input typed (WM_INPUT), the rest as window messages.
#include "platform/CodePage1252.h"
#include "platform/LoopState.h"
#include "platform/MessageLoop.h"

using namespace platform;

namespace {

// Appends to the loop's queue with a tick stamp. Nothing is dispatched here.
void Queue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Loop().Queue.push_back(StampedMessage(hwnd, message, wParam, lParam));
}

void QueueInput(HWND hwnd, const Input& input)
{
    // WM_INPUT carries nothing in wParam or lParam. The typed input travels in the message's input
    // member.
    MSG msg = StampedMessage(hwnd, WM_INPUT, 0, 0);
    msg.input = input;
    Loop().Queue.push_back(msg);
}

MouseInput PointerInput(const DisplayEvent& e, MouseInput::Action action)
{
    MouseInput input;
    input.What = action;
    input.At = POINT{e.X, e.Y};
    input.Screen = POINT{e.ScreenX, e.ScreenY};
    input.Modifiers = e.Modifiers;
    return input;
}

KeyInput KeyboardInput(const DisplayEvent& e, KeyInput::Action action)
{
    KeyInput input;
    input.What = action;
    input.Key = static_cast<WORD>(e.Key);
    input.Modifiers = e.Modifiers;
    return input;
}

}   // namespace

namespace platform {

void QueueDisplayEvent(const DisplayEvent& e)
{
    using Kind = DisplayEvent::Kind;
    using Mouse = MouseInput::Action;
    // Quit names no window, so it is queued with a null handle before the window lookup that would
    // drop it.
    if (e.Type == Kind::Quit) {
        Queue(nullptr, WM_QUIT, 0, 0);
        return;
    }
    if (e.Type == Kind::WorkAreaChanged) {
        // Windows is an ordered map, so top-level windows get WM_SETTINGCHANGE in ascending handle
        // order. Other windows get none.
        for (const auto& [handle, record] : Loop().Windows)
            if (record.TopLevel)
                Queue(reinterpret_cast<HWND>(handle), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        return;
    }
    HWND hwnd = WindowFromNative(e.Window);
    // Events for a native window that maps to no handle are dropped.
    if (!hwnd)
        return;
    switch (e.Type) {
    case Kind::MouseMove: QueueInput(hwnd, PointerInput(e, Mouse::Move)); break;
    case Kind::MouseDown:
    case Kind::MouseUp: {
        MouseInput input = PointerInput(e, e.Type == Kind::MouseDown ? Mouse::Press : Mouse::Release);
        input.Button = e.Button;
        // Every second press of a run is a double click, the way repeated clicking alternates.
        input.Double = e.Type == Kind::MouseDown && e.Button == 1 && e.Clicks >= 2 && e.Clicks % 2 == 0;
        QueueInput(hwnd, input);
        break;
    }
    case Kind::MouseWheel: {
        MouseInput input = PointerInput(e, Mouse::Wheel);
        // The display's Delta is passed on unchanged as the count of notches.
        input.WheelSteps = e.Delta;
        QueueInput(hwnd, input);
        break;
    }
    case Kind::MouseLeave: QueueInput(hwnd, PointerInput(e, Mouse::Leave)); break;
    case Kind::KeyDown: QueueInput(hwnd, KeyboardInput(e, KeyInput::Action::Down)); break;
    case Kind::KeyUp: QueueInput(hwnd, KeyboardInput(e, KeyInput::Action::Up)); break;
    case Kind::Text:
        // Queues one Char input per code page byte. Characters without one are left out, so a Text
        // event may queue nothing. Each input carries the event's Key and modifiers as given.
        for (char c : Utf8ToCodePage1252(e.Text)) {
            KeyInput input = KeyboardInput(e, KeyInput::Action::Char);
            input.Char = c;
            QueueInput(hwnd, input);
        }
        break;
    case Kind::Activated: Queue(hwnd, WM_ACTIVATE, WA_ACTIVE, 0); break;
    case Kind::Deactivated: Queue(hwnd, WM_ACTIVATE, WA_INACTIVE, 0); break;
    case Kind::CloseRequest: Queue(hwnd, WM_CLOSE, 0, 0); break;
    case Kind::Moved: Queue(hwnd, WM_MOVE, 0, MAKELPARAM(e.X, e.Y)); break;
    // Always reported as restored. The width goes in the low word of lParam and the height in the
    // high word.
    case Kind::Resized: Queue(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(e.Width, e.Height)); break;
    // These are handled before the switch and listed here so that every kind is named.
    case Kind::Quit:
    case Kind::WorkAreaChanged: break;
    }
}

}   // namespace platform
