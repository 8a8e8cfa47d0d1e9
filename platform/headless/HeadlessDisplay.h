// SPDX-License-Identifier: MIT
// An in-memory screen for tests, benchmarks and screenshot tools: window
// stacking with a stay-on-top layer, activation rules, a virtual clock that
// moves only when told to, synthetic input, and PNG snapshots. Nothing sleeps.
#pragma once

#include "platform/Display.h"

#include <map>
#include <vector>

namespace platform {

class HeadlessDisplay : public Display {
public:
    explicit HeadlessDisplay(int width = 1024, int height = 768);
    ~HeadlessDisplay() override;

    // Screen set-up. The work area defaults to the whole screen. A change is
    // announced to the windows as a desktop would announce it.
    void SetScreenSize(int width, int height);
    void SetWorkArea(const RECT& area);

    // Synthetic input, in screen coordinates. Moving the mouse sends a leave
    // to the window it left and a move to the window under the new point.
    // A press activates the window under the cursor (unless it is a popup);
    // a second press at the same point within 500 ms of the clock is a double click.
    void MoveMouse(int x, int y);
    void PressButton(int button = 1);
    void ReleaseButton(int button = 1);
    // Notches of the wheel (positive away from the user), for the window under the pointer.
    void TurnWheel(int steps);
    // A letter or digit key also types its character, as on a desktop (but
    // not with Ctrl held).
    void PressKey(int virtualKey);     // key down
    void ReleaseKey(int virtualKey);   // key up
    void TypeText(const std::string& utf8);
    void RequestClose(WindowId id);   // as the frame's close box would

    void AdvanceClock(uint64_t ms);
    void SetClock(uint64_t ms);

    // Inspection.
    bool IsWindow(WindowId id) const;
    bool IsVisible(WindowId id) const;
    bool IsTopMost(WindowId id) const;
    RECT WindowRect(WindowId id) const;   // the window's rectangle on the screen
    WindowId Owner(WindowId id) const;
    bool IsMinimized(WindowId id) const;
    int CursorShape() const;   // as last set; IDC_ARROW at first
    std::string WindowTitle(WindowId id) const;
    WindowId ActiveWindow() const;                 // 0 when none
    WindowId WindowAt(POINT screenPoint) const;    // top-most visible window there, 0 for the desktop
    std::vector<WindowId> StackingOrder() const;   // visible windows, bottom first
    // The last presented picture of a window (width x height, stride = width).
    const std::vector<uint32_t>& Pixels(WindowId id) const;
    int PixelsWidth(WindowId id) const;
    int PixelsHeight(WindowId id) const;
    bool SaveWindowPng(WindowId id, const std::string& path) const;
    // The whole screen with every visible window in stacking order.
    std::vector<uint32_t> ComposeScreen() const;
    bool SaveScreenPng(const std::string& path) const;

    // Display.
    RECT ScreenRect() const override;
    RECT WorkArea() const override;
    WindowId CreateWindow(const NativeWindowStyle& style, const RECT& rect) override;
    void DestroyWindow(WindowId id) override;
    void ShowWindow(WindowId id, bool visible) override;
    void RaiseWindow(WindowId id) override;
    void ActivateWindow(WindowId id) override;
    void SetWindowBounds(WindowId id, const RECT& rect) override;
    void SetWindowTitle(WindowId id, const std::string& title) override;
    void SetWindowStyle(WindowId id, const NativeWindowStyle& style) override;
    void SetWindowIcon(WindowId id, const uint32_t* pixels, int width, int height) override;
    void SetWindowOwner(WindowId id, WindowId owner) override;
    void MinimizeWindow(WindowId id) override;
    void Present(WindowId id, const uint32_t* pixels, int width, int height, int stride) override;
    bool PollEvent(DisplayEvent& event) override;
    void WaitEvent(int timeoutMs) override;
    void Wake() override;
    uint64_t NowMs() const override;
    POINT CursorPos() const override;
    bool KeyDown(int virtualKey) const override;
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;
    void SetCursorShape(int cursorId) override;

private:
    struct Window;
    // Implementation details are the implementer's; keep them private.
    struct State;
    std::unique_ptr<State> FState;
};

}   // namespace platform
