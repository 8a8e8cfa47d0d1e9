// SPDX-License-Identifier: MIT
// The in-memory screen behind HeadlessDisplay, shared by its source files.
#pragma once

#include "platform/WindowStack.h"
#include "platform/headless/HeadlessDisplay.h"

#include <deque>
#include <optional>
#include <set>

namespace platform {

struct HeadlessDisplay::Window {
    NativeWindowStyle Style;
    RECT Rect;
    bool Visible = false;
    bool Minimized = false;   // out of sight until shown or activated again
    WindowId Owner = 0;
    std::string Title;
    std::vector<uint32_t> Pixels;
    int PixelsWidth = 0;
    int PixelsHeight = 0;
};

struct HeadlessDisplay::State {
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    std::optional<RECT> WorkArea;   // the whole screen unless set
    std::map<WindowId, Window> Windows;
    // The pixels of the last destroyed window, for the next one presented:
    // memory already touched costs no page faults to fill again.
    std::vector<uint32_t> SparePixels;
    TWindowStack Stack;
    WindowId LastId = 0;
    WindowId Active = 0;
    std::deque<DisplayEvent> Events;
    uint64_t Clock = 1000;
    std::string Clipboard;
    int CursorShape = IDC_ARROW;

    POINT Cursor;
    WindowId Hover = 0;   // the window that got the last move
    WindowId Grab = 0;    // the window that got the press while a button is held
    std::set<int> ButtonsDown;
    std::set<int> KeysDown;
    // The press a second one may pair with into a double click.
    struct Press {
        WindowId Window = 0;
        int Button = 0;
        POINT At;
        uint64_t TimeMs = 0;
    };
    std::optional<Press> LastPress;

    Window* Find(WindowId id);
    const Window* Find(WindowId id) const;

    WindowId WindowAt(POINT p) const;
    // A window comes into sight or goes out of it (hidden or minimised).
    void UpdateShown(WindowId id);

    // Deactivates the old active window, then activates the new one (0: none) and raises it.
    void Activate(WindowId id);
    // Activates the top-most visible window that can be active, or none.
    void ActivateTopmost();

    uint32_t Modifiers() const;
    char TypedBy(int virtualKey) const;
    DisplayEvent MakeEvent(DisplayEvent::Kind kind, WindowId window) const;
    DisplayEvent PointerEvent(DisplayEvent::Kind kind, WindowId window) const;
    void Push(DisplayEvent event) { Events.push_back(std::move(event)); }
};

}   // namespace platform
