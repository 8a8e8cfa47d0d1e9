// SPDX-License-Identifier: MIT
// The seam between the system layer and whatever shows the windows: a real
// desktop through SDL2, or an in-memory screen for tests. Above platform/ a
// display is only installed (and, in tests, driven); the message loop turns
// its events into typed input and window messages.
#pragma once

#include "platform/Input.h"
#include "platform/WinApi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

using WindowId = uint32_t;

struct DisplayEvent {
    enum class Kind {
        MouseMove,   // X, Y in the window's coordinates; ScreenX, ScreenY on the screen
        MouseDown,   // Button 1 left, 2 middle, 3 right; Clicks 2 for the second press of a double click
        MouseUp,
        MouseWheel,   // Delta: positive away from the user
        MouseLeave,   // the pointer left this window
        KeyDown,      // Key: a virtual key (VK_ or 'A'..'Z', '0'..'9')
        KeyUp,
        Text,        // Text: typed characters, UTF-8
        Activated,   // the window became the active one
        Deactivated,
        CloseRequest,      // the frame's close box or the window manager
        Moved,             // X, Y: new screen position of the window
        Resized,           // Width, Height: new size of the window
        WorkAreaChanged,   // for no window in particular: the screen or the work area changed
        Quit,              // the desktop session ends
    };
    Kind Type = Kind::MouseMove;
    WindowId Window = 0;
    int X = 0, Y = 0;
    int ScreenX = 0, ScreenY = 0;
    int Button = 0;
    int Clicks = 1;
    int Delta = 0;
    int Key = 0;
    uint32_t Modifiers = 0;   // MK_LBUTTON, MK_RBUTTON, MK_SHIFT, MK_CONTROL and ModAlt held
    std::string Text;
    int Width = 0, Height = 0;
};

class Display {
public:
    virtual ~Display() = default;

    virtual RECT ScreenRect() const = 0;
    virtual RECT WorkArea() const = 0;

    // Window rectangles are in screen coordinates and take in the whole window, frame included.
    virtual WindowId CreateWindow(const NativeWindowStyle& style, const RECT& rect) = 0;
    virtual void DestroyWindow(WindowId id) = 0;
    virtual void ShowWindow(WindowId id, bool visible) = 0;
    virtual void RaiseWindow(WindowId id) = 0;
    virtual void ActivateWindow(WindowId id) = 0;
    virtual void SetWindowBounds(WindowId id, const RECT& rect) = 0;
    virtual void SetWindowTitle(WindowId id, const std::string& title) = 0;
    virtual void SetWindowStyle(WindowId id, const NativeWindowStyle& style) = 0;
    virtual void SetWindowIcon(WindowId id, const uint32_t* pixels, int width, int height) = 0;
    // 0 as owner: the window stands on its own.
    virtual void SetWindowOwner(WindowId id, WindowId owner) = 0;
    virtual void MinimizeWindow(WindowId id) = 0;
    virtual void Present(WindowId id, const uint32_t* pixels, int width, int height, int stride) = 0;

    // Returns false when no event is waiting.
    virtual bool PollEvent(DisplayEvent& event) = 0;
    // Blocks at most timeoutMs (-1: until an event) for an event.
    virtual void WaitEvent(int timeoutMs) = 0;
    // Wakes a WaitEvent in progress (after a message is posted).
    virtual void Wake() = 0;

    virtual uint64_t NowMs() const = 0;
    virtual POINT CursorPos() const = 0;
    virtual bool KeyDown(int virtualKey) const = 0;

    virtual std::string ClipboardText() const = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

    virtual void SetCursorShape(int cursorId) {}
    // Which part of a window (an HT value) lies at a screen point. A display
    // that hands presses on captions and borders to a window manager asks it.
    using FrameHitTest = std::function<int(WindowId window, POINT screen)>;
    virtual void SetFrameHitTest(FrameHitTest hitTest) {}
};

// The display the system layer uses. Programs install the SDL2 display at
// start; tests install a headless one.
void SetDisplay(std::unique_ptr<Display> display);
Display& CurrentDisplay();
bool HasDisplay();

std::unique_ptr<Display> CreateSdlDisplay();

}   // namespace platform
