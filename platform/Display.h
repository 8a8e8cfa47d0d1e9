// The seam between the system layer and whatever shows the windows: a real
// desktop through SDL2, or an in-memory screen for tests. Nothing above
// platform/ talks to a Display directly; WinApi.h turns its events into
// window messages.
#pragma once

#include "WinApi.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

using WindowId = uint32_t;

struct DisplayEvent {
    enum class Kind {
        MouseMove,     // X, Y in the window's client coordinates; ScreenX, ScreenY on the screen
        MouseDown,     // Button 1 left, 2 middle, 3 right; Clicks 2 for the second press of a double click
        MouseUp,
        MouseWheel,    // Delta: positive away from the user
        MouseLeave,    // the pointer left this window
        KeyDown,       // Key: a virtual key (VK_ or 'A'..'Z', '0'..'9')
        KeyUp,
        Text,          // Text: typed characters, UTF-8
        Activated,     // the window became the active one
        Deactivated,
        CloseRequest,  // the frame's close box or the window manager
        Moved,         // X, Y: new screen position of the client area
        Resized,       // Width, Height: new client size
        Quit,          // the desktop session ends
    };
    Kind Type = Kind::MouseMove;
    WindowId Window = 0;
    int X = 0, Y = 0;
    int ScreenX = 0, ScreenY = 0;
    int Button = 0;
    int Clicks = 1;
    int Delta = 0;
    int Key = 0;
    uint32_t Modifiers = 0;   // MK_SHIFT, MK_CONTROL as in mouse messages; 0x10 Alt
    std::string Text;
    int Width = 0, Height = 0;
};

constexpr uint32_t ModAlt = 0x10;

class Display {
public:
    virtual ~Display() = default;

    virtual RECT ScreenRect() const = 0;
    virtual RECT WorkArea() const = 0;

    // Client rectangles are in screen coordinates.
    virtual WindowId CreateWindow(const NativeWindowStyle& style, const RECT& clientRect) = 0;
    virtual void DestroyWindow(WindowId id) = 0;
    virtual void ShowWindow(WindowId id, bool visible) = 0;
    virtual void RaiseWindow(WindowId id) = 0;
    virtual void ActivateWindow(WindowId id) = 0;
    virtual void SetWindowBounds(WindowId id, const RECT& clientRect) = 0;
    virtual void SetWindowTitle(WindowId id, const std::string& title) = 0;
    virtual void SetWindowStyle(WindowId id, const NativeWindowStyle& style) = 0;
    virtual void SetWindowIcon(WindowId id, const uint32_t* pixels, int width, int height) = 0;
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
};

// The display the system layer uses. Programs install the SDL2 display at
// start; tests install a headless one.
void SetDisplay(std::unique_ptr<Display> display);
Display& CurrentDisplay();
bool HasDisplay();

std::unique_ptr<Display> CreateSdlDisplay();

}  // namespace platform
