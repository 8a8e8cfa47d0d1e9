// Turns display events into window messages for the window's handle.
#include "platform/CodePage1252.h"
#include "platform/LoopState.h"
#include "platform/MessageLoop.h"

using namespace platform;

namespace {

// Repeat count 1; a key release also sets the previous-state and transition bits.
constexpr LPARAM KeyDownBits = 1;
constexpr LPARAM KeyUpBits = static_cast<LPARAM>(0xC0000001u);
constexpr int WheelDelta = 120;

WPARAM MouseKeys(const DisplayEvent& e) { return e.Modifiers & (MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL); }

void Queue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Loop().Queue.push_back(StampedMessage(hwnd, message, wParam, lParam));
}

UINT ButtonMessage(const DisplayEvent& e)
{
    bool down = e.Type == DisplayEvent::Kind::MouseDown;
    if (e.Button == 1) {
        // Every second press of a run is a double click, the way repeated clicking alternates.
        if (down && e.Clicks >= 2 && e.Clicks % 2 == 0)
            return WM_LBUTTONDBLCLK;
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
    if (e.Button == 3)
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    return WM_NULL;
}

UINT KeyMessage(const DisplayEvent& e)
{
    bool down = e.Type == DisplayEvent::Kind::KeyDown;
    bool system = (e.Modifiers & ModAlt) != 0 || e.Key == VK_MENU || e.Key == VK_F10;
    if (system)
        return down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    return down ? WM_KEYDOWN : WM_KEYUP;
}

}   // namespace

namespace platform {

void QueueDisplayEvent(const DisplayEvent& e)
{
    using Kind = DisplayEvent::Kind;
    if (e.Type == Kind::Quit) {
        Queue(nullptr, WM_QUIT, 0, 0);
        return;
    }
    if (e.Type == Kind::WorkAreaChanged) {
        for (const auto& [handle, record] : Loop().Windows)
            if (record.TopLevel)
                Queue(reinterpret_cast<HWND>(handle), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        return;
    }
    HWND hwnd = WindowFromNative(e.Window);
    if (!hwnd)
        return;
    switch (e.Type) {
    case Kind::MouseMove: Queue(hwnd, WM_MOUSEMOVE, MouseKeys(e), MAKELPARAM(e.X, e.Y)); break;
    case Kind::MouseDown:
    case Kind::MouseUp:
        if (UINT message = ButtonMessage(e))
            Queue(hwnd, message, MouseKeys(e), MAKELPARAM(e.X, e.Y));
        break;
    case Kind::MouseWheel: {
        // The wheel message carries the cursor in screen coordinates.
        WPARAM delta = static_cast<uint16_t>(static_cast<int16_t>(e.Delta * WheelDelta));
        Queue(hwnd, WM_MOUSEWHEEL, (delta << 16) | MouseKeys(e), MAKELPARAM(e.ScreenX, e.ScreenY));
        break;
    }
    case Kind::MouseLeave: Queue(hwnd, WM_MOUSELEAVE, 0, 0); break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        Queue(hwnd, KeyMessage(e), static_cast<WPARAM>(e.Key), e.Type == Kind::KeyDown ? KeyDownBits : KeyUpBits);
        break;
    case Kind::Text:
        for (char c : Utf8ToCodePage1252(e.Text))
            Queue(hwnd, WM_CHAR, static_cast<unsigned char>(c), 1);
        break;
    case Kind::Activated: Queue(hwnd, WM_ACTIVATE, WA_ACTIVE, 0); break;
    case Kind::Deactivated: Queue(hwnd, WM_ACTIVATE, WA_INACTIVE, 0); break;
    case Kind::CloseRequest: Queue(hwnd, WM_CLOSE, 0, 0); break;
    case Kind::Moved: Queue(hwnd, WM_MOVE, 0, MAKELPARAM(e.X, e.Y)); break;
    case Kind::Resized: Queue(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(e.Width, e.Height)); break;
    case Kind::Quit:
    case Kind::WorkAreaChanged: break;
    }
}

}   // namespace platform
