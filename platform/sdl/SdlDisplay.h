// SPDX-License-Identifier: MIT
// Real windows on the desktop through SDL2. Private to platform/sdl.
#pragma once

#include "platform/Display.h"
#include "platform/WindowStack.h"
#include "platform/sdl/DisplayScale.h"

#include <SDL.h>

#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <vector>

struct SDL_SysWMmsg;

namespace platform {

class SdlDisplay : public Display {
public:
    SdlDisplay();
    ~SdlDisplay() override;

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
    void SetFrameHitTest(FrameHitTest hitTest) override;

private:
    struct NativeWindow {
        SDL_Window* Handle = nullptr;
        NativeWindowStyle Style;
        RECT Rect;   // on the screen in toolkit pixels, as last set or reported
        WindowId Owner = 0;
        // Positions and sizes we asked for, in screen pixels, whose events have not come back yet.
        std::deque<POINT> PendingMoves;
        std::deque<POINT> PendingSizes;
        bool Visible = false;
        std::string Title;
        std::vector<uint32_t> Pixels;   // the last presented picture, for exposes and resizes
        int PixelsWidth = 0;
        int PixelsHeight = 0;
        std::vector<uint32_t> Icon;
        int IconWidth = 0;
        int IconHeight = 0;
    };

    // Windows.
    NativeWindow* Find(WindowId id);
    const NativeWindow* Find(WindowId id) const;
    WindowId FromSdl(uint32_t sdlWindowId) const;
    void OpenHandle(NativeWindow& window);
    void CloseHandle(NativeWindow& window);
    void ApplyIcon(NativeWindow& window);
    void ApplyOwner(NativeWindow& window);
    // Hands presses on captions and borders to the window manager, when there is one.
    static SDL_HitTestResult HitTest(SDL_Window* handle, const SDL_Point* area, void* display);
    SDL_HitTestResult HitTestAt(SDL_Window* handle, POINT screen);
    void Blit(NativeWindow& window);
    // Shows an area of the window's picture, in toolkit pixels.
    void Blit(NativeWindow& window, const RECT& area);
    // Puts back above the others what nobody else keeps there: the popups,
    // and without a window manager the stay-on-top windows.
    void Restack();

    // Our own idea of the active window, kept in step with the input focus.
    // `setFocus` is false when the focus already moved and we only follow it.
    void Activate(WindowId id, bool setFocus = true);
    void ActivateTopmost();
    void FocusActive();
    void SetInputFocus(NativeWindow& window);

    // Events.
    bool NextSdlEvent(SDL_Event& event, int timeoutMs);
    SDL_Window* AnyHandle() const;
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void TranslateFocusLoss(WindowId id);
    void TranslateMotion(const SDL_MouseMotionEvent& e);
    void TranslateButton(const SDL_MouseButtonEvent& e);
    void TranslateRawPointer(const SDL_SysWMmsg& msg);
    void PushMove(WindowId id, POINT screen);
    bool Contains(WindowId id, POINT screen) const;
    bool OnWindowEdge(WindowId id, int x, int y) const;
    // The top-most of our visible windows at a screen point, by our own stacking.
    WindowId WindowAt(POINT screen) const;
    POINT WindowOrigin(WindowId id) const;
    DisplayEvent MakeEvent(DisplayEvent::Kind kind, WindowId window) const;
    // A pointer event at a screen point, in the window's client coordinates.
    DisplayEvent PointerEvent(DisplayEvent::Kind kind, WindowId window, POINT screen) const;
    void Leave(WindowId id);
    WindowId KeyTarget(uint32_t sdlWindowId) const;
    uint32_t Modifiers() const;
    void Push(DisplayEvent event) { FEvents.push_back(std::move(event)); }

    TDisplayScale FScale;
    std::vector<uint32_t> FScaled;   // a picture enlarged for a surface of another pixel format
    std::map<WindowId, NativeWindow> FWindows;
    TWindowStack FStack;
    WindowId FLastId = 0;
    WindowId FActive = 0;
    std::deque<DisplayEvent> FEvents;
    uint32_t FWakeEventType = 0;
    unsigned long FRequestAtPump = 0;                  // the X request number when SDL last read the connection
    std::chrono::steady_clock::time_point FLastLook;   // when the connection was last asked for input
    // The pointer, in screen pixels, as the X server reported it with the last raw pointer event.
    // SDL clamps positions to the window and, without a capture, loses the
    // window of a release outside it; the raw reports tell the truth.
    POINT FCursor;
    bool FHaveRawPointer = false;
    bool FPointerInside = false;    // over one of our windows
    WindowId FHover = 0;            // the window that got the last move
    WindowId FGrab = 0;             // the window that got the press while a button is held
    bool FGrabLeft = false;         // the pointer left it during the grab
    uint32_t FButtons = 0;          // MK_ flags of the buttons held
    bool FFocusOnRelease = false;   // the active window takes the input focus once the buttons are up
    bool FFocusOnExpose = false;    // the active window was not viewable when it was to take the focus
    struct LastMove {
        WindowId Window = 0;
        POINT At{};
    };
    LastMove FLastMove;        // the last move reported, until the pointer leaves
    std::set<int> FKeysDown;   // virtual keys

    FrameHitTest FFrameHitTest;
    // The last press that the window manager took over (a caption drag): a
    // second press there soon after is a double click, which stays ours.
    struct HandedPress {
        WindowId Window = 0;
        POINT At;
        uint64_t TimeMs = 0;
    };
    HandedPress FHandedPress;
    bool FNextPressDoubles = false;
    std::map<int, SDL_Cursor*> FCursors;
    bool FWatchingRoot = false;
};

}   // namespace platform
