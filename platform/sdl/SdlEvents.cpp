// SPDX-License-Identifier: MIT
// SDL events as display events, the cursor position and the keyboard state.
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/X11Bridge.h"

#include <algorithm>
#include <chrono>
#include <SDL_syswm.h>

namespace platform {

namespace {

uint32_t ButtonFlag(int button)
{
    if (button == SDL_BUTTON_LEFT)
        return MK_LBUTTON;
    return button == SDL_BUTTON_RIGHT ? MK_RBUTTON : 0;
}

// Whether a reported position or size is the echo of one we asked for; an
// echo also confirms every request made before it. Anything else comes from
// outside (the window manager, the user) and forgets what we were waiting for.
bool Confirms(std::deque<POINT>& pending, POINT reported)
{
    auto it = std::find_if(pending.begin(), pending.end(),
                           [&](POINT p) { return p.x == reported.x && p.y == reported.y; });
    if (it == pending.end()) {
        pending.clear();
        return false;
    }
    pending.erase(pending.begin(), it + 1);
    return true;
}

}   // namespace

bool SdlDisplay::PollEvent(DisplayEvent& event)
{
    SDL_Event sdlEvent;
    while (FEvents.empty() && NextSdlEvent(sdlEvent, 0))
        Translate(sdlEvent);
    if (FEvents.empty())
        return false;
    event = std::move(FEvents.front());
    FEvents.pop_front();
    return true;
}

void SdlDisplay::WaitEvent(int timeoutMs)
{
    if (!FEvents.empty())
        return;
    SDL_Event sdlEvent;
    if (NextSdlEvent(sdlEvent, timeoutMs))
        Translate(sdlEvent);
}

// SDL reads the X connection only when it may hold something: a request
// went out since SDL last read it (SDL flushes the request, and a reply may
// have brought events along), or the server sent something. SDL's own pump
// reads on every look, a dozen system calls and failed reads that a quiet
// loop would pay several times on every timer tick.
//
// After a request SDL reads before anything is taken from its queue, as its
// own polling does: a change SDL reported at once (a new size) is then
// replaced by the server's echo of it instead of coming twice. Otherwise
// SDL's queue holds only what it made itself (the wake-up) and comes first.
// A look without waiting asks the connection at most once a millisecond: a
// loop looks several times in a row before it waits, and the wait looks anyway.
bool SdlDisplay::NextSdlEvent(SDL_Event& event, int timeoutMs)
{
    SDL_Window* any = AnyHandle();
    if (!any) {
        if (timeoutMs == 0)
            return SDL_PollEvent(&event) != 0;
        return (timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs)) != 0;
    }
    if (x11::NextRequestNumber(any) == FRequestAtPump) {
        using Clock = std::chrono::steady_clock;
        constexpr auto LookInterval = std::chrono::milliseconds(1);
        if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            return true;
        if (timeoutMs == 0 && Clock::now() - FLastLook < LookInterval)
            return false;
        bool sent = x11::AwaitInput(any, timeoutMs);
        FLastLook = Clock::now();
        if (!sent)
            return false;
    }
    SDL_PumpEvents();
    FRequestAtPump = x11::NextRequestNumber(any);
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

SDL_Window* SdlDisplay::AnyHandle() const
{
    for (const auto& [id, window] : FWindows)
        if (window.Handle)
            return window.Handle;
    return nullptr;
}

void SdlDisplay::Wake()
{
    SDL_Event wake;
    SDL_zero(wake);
    wake.type = FWakeEventType;
    SDL_PushEvent(&wake);
}

POINT SdlDisplay::CursorPos() const
{
    if (FPointerInside)
        return FScale.ToToolkit(FCursor);
    // Outside our windows no event tells us where the pointer is: ask the server.
    POINT p = FCursor;
    for (const auto& [id, window] : FWindows) {
        if (x11::QueryPointer(window.Handle, p))
            break;
    }
    return FScale.ToToolkit(p);
}

bool SdlDisplay::KeyDown(int virtualKey) const { return FKeysDown.contains(virtualKey); }

uint32_t SdlDisplay::Modifiers() const
{
    uint32_t modifiers = FButtons;
    if (FKeysDown.contains(VK_SHIFT))
        modifiers |= MK_SHIFT;
    if (FKeysDown.contains(VK_CONTROL))
        modifiers |= MK_CONTROL;
    if (FKeysDown.contains(VK_MENU))
        modifiers |= ModAlt;
    return modifiers;
}

DisplayEvent SdlDisplay::MakeEvent(DisplayEvent::Kind kind, WindowId window) const
{
    DisplayEvent event;
    event.Type = kind;
    event.Window = window;
    event.Modifiers = Modifiers();
    return event;
}

POINT SdlDisplay::WindowOrigin(WindowId id) const
{
    POINT origin;
    if (const NativeWindow* window = Find(id))
        SDL_GetWindowPosition(window->Handle, &origin.x, &origin.y);
    return origin;
}

bool SdlDisplay::Contains(WindowId id, POINT screen) const
{
    const NativeWindow* window = Find(id);
    if (!window)
        return false;
    POINT origin = WindowOrigin(id);
    int width = 0, height = 0;
    SDL_GetWindowSize(window->Handle, &width, &height);
    RECT shown{origin.x, origin.y, origin.x + width, origin.y + height};
    return PtInRect(&shown, screen);
}

bool SdlDisplay::OnWindowEdge(WindowId id, int x, int y) const
{
    const NativeWindow* window = Find(id);
    if (!window)
        return true;
    int width = 0, height = 0;
    SDL_GetWindowSize(window->Handle, &width, &height);
    return x <= 0 || y <= 0 || x >= width - 1 || y >= height - 1;
}

WindowId SdlDisplay::WindowAt(POINT screen) const
{
    return FStack.TopmostWhere([&](WindowId id) { return Contains(id, screen); });
}

DisplayEvent SdlDisplay::PointerEvent(DisplayEvent::Kind kind, WindowId window, POINT screen) const
{
    DisplayEvent event = MakeEvent(kind, window);
    POINT origin = WindowOrigin(window);
    event.X = FScale.ToToolkit(screen.x - origin.x);
    event.Y = FScale.ToToolkit(screen.y - origin.y);
    // Measured from where the toolkit believes the window is, so that both agree on the pixel.
    event.ScreenX = FScale.ToToolkit(origin.x) + event.X;
    event.ScreenY = FScale.ToToolkit(origin.y) + event.Y;
    return event;
}

void SdlDisplay::Leave(WindowId id)
{
    if (FHover != id)
        return;
    Push(MakeEvent(DisplayEvent::Kind::MouseLeave, id));
    FHover = 0;
    FLastMove = LastMove{};
}

// A move to where the window last heard the pointer is none: SDL reports one
// after a change of focus, and a release may have reported it already.
void SdlDisplay::PushMove(WindowId id, POINT screen)
{
    if (id == FLastMove.Window && screen.x == FLastMove.At.x && screen.y == FLastMove.At.y)
        return;
    FLastMove = LastMove{id, screen};
    Push(PointerEvent(DisplayEvent::Kind::MouseMove, id, screen));
}

// Keys typed while a popup holds the focus belong to the active window.
WindowId SdlDisplay::KeyTarget(uint32_t sdlWindowId) const
{
    WindowId id = FromSdl(sdlWindowId);
    const NativeWindow* window = Find(id);
    if (window && !window->Style.Popup)
        return id;
    return FActive;
}

void SdlDisplay::Translate(const SDL_Event& e)
{
    using Kind = DisplayEvent::Kind;
    switch (e.type) {
    case SDL_MOUSEMOTION: TranslateMotion(e.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(e.button); break;
    case SDL_SYSWMEVENT:
        if (!e.syswm.msg)
            break;
        if (x11::IsScreenChange(*e.syswm.msg))
            Push(MakeEvent(Kind::WorkAreaChanged, 0));
        else
            TranslateRawPointer(*e.syswm.msg);
        break;
    case SDL_MOUSEWHEEL:
        if (WindowId id = FromSdl(e.wheel.windowID)) {
            int delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (delta == 0)
                break;
            DisplayEvent wheel = PointerEvent(Kind::MouseWheel, id, FCursor);
            wheel.Delta = delta;
            Push(wheel);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        int key = VirtualKeyFromSdl(e.key.keysym.sym);
        if (key == 0)
            break;
        bool down = e.type == SDL_KEYDOWN;
        if (down)
            FKeysDown.insert(key);
        else
            FKeysDown.erase(key);
        if (WindowId id = KeyTarget(e.key.windowID)) {
            DisplayEvent event = MakeEvent(down ? Kind::KeyDown : Kind::KeyUp, id);
            event.Key = key;
            Push(event);
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (WindowId id = KeyTarget(e.text.windowID)) {
            DisplayEvent event = MakeEvent(Kind::Text, id);
            event.Text = e.text.text;
            Push(event);
        }
        break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(e.window); break;
    case SDL_QUIT: Push(MakeEvent(Kind::Quit, 0)); break;
    default: break;
    }
}

void SdlDisplay::TranslateMotion(const SDL_MouseMotionEvent& e)
{
    // During a grab the raw reports carry the moves, also those outside the window.
    if (FGrab != 0)
        return;
    WindowId id = FromSdl(e.windowID);
    if (!id)
        return;
    POINT origin = WindowOrigin(id);
    POINT screen{origin.x + e.x, origin.y + e.y};
    // A move SDL made up from a crossing is clamped to the window's edge and is
    // not where the pointer is; the raw reports know better. Moves inside the
    // window are real even when SDL reports them before the raw report arrives.
    if (FHaveRawPointer && (screen.x != FCursor.x || screen.y != FCursor.y) && OnWindowEdge(id, e.x, e.y))
        return;
    FCursor = screen;
    FPointerInside = true;
    FHover = id;
    PushMove(id, screen);
}

void SdlDisplay::TranslateButton(const SDL_MouseButtonEvent& e)
{
    using Kind = DisplayEvent::Kind;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    WindowId id = FGrab != 0 ? FGrab : FromSdl(e.windowID);
    if (down)
        FButtons |= ButtonFlag(e.button);
    else
        FButtons &= ~ButtonFlag(e.button);
    if (!id)
        return;
    POINT screen = FCursor;
    if (!FHaveRawPointer) {
        POINT origin = WindowOrigin(id);
        screen = POINT{origin.x + e.x, origin.y + e.y};
        FCursor = screen;
    }
    if (down) {
        if (FGrab == 0) {
            FGrab = id;
            FGrabLeft = false;
        }
        FHover = id;
        // Without a window manager a click moves no focus: activate as a desktop would.
        if (!Find(id)->Style.Popup)
            Activate(id);
        DisplayEvent press = PointerEvent(Kind::MouseDown, id, screen);
        press.Button = e.button;
        press.Clicks = e.clicks;
        // SDL never saw the first press, which the window manager took.
        if (FNextPressDoubles && e.button == SDL_BUTTON_LEFT)
            press.Clicks = 2;
        FNextPressDoubles = false;
        Push(press);
        return;
    }
    DisplayEvent release = PointerEvent(Kind::MouseUp, id, screen);
    release.Button = e.button;
    Push(release);
    if (FButtons == 0 && FFocusOnRelease) {
        FFocusOnRelease = false;
        FocusActive();
    }
    if (FButtons != 0 || FGrab == 0)
        return;
    // The grab ends; the window hears of a leave it was not told about.
    WindowId grabbed = FGrab;
    FGrab = 0;
    bool outside = FHaveRawPointer ? !Contains(grabbed, screen) : FGrabLeft;
    if (!outside)
        return;
    Leave(grabbed);
    // SDL does not always report the window the pointer was released over.
    if (WindowId under = FHaveRawPointer ? WindowAt(screen) : 0) {
        FHover = under;
        PushMove(under, screen);
    }
}

void SdlDisplay::TranslateRawPointer(const SDL_SysWMmsg& msg)
{
    if (!x11::ReadPointerPlace(msg, FCursor))
        return;
    FHaveRawPointer = true;
    // A window moved under the held pointer turns its moves into crossings:
    // any report of a new place is a move for the grab.
    if (FGrab != 0)
        PushMove(FGrab, FCursor);
}

void SdlDisplay::TranslateWindowEvent(const SDL_WindowEvent& e)
{
    using Kind = DisplayEvent::Kind;
    WindowId id = FromSdl(e.windowID);
    NativeWindow* window = Find(id);
    if (!window)
        return;
    switch (e.event) {
    case SDL_WINDOWEVENT_ENTER: FPointerInside = true; break;
    case SDL_WINDOWEVENT_LEAVE:
        FPointerInside = false;
        // While a button is held the window keeps the pointer; it hears of the leave on release.
        if (FGrab == id)
            FGrabLeft = true;
        else
            Leave(id);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // SDL reports focus changes late; one the server has overtaken is stale.
        if (!window->Style.Popup && x11::HasInputFocus(window->Handle))
            Activate(id, false);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST: TranslateFocusLoss(id); break;
    case SDL_WINDOWEVENT_CLOSE: Push(MakeEvent(Kind::CloseRequest, id)); break;
    case SDL_WINDOWEVENT_MOVED:
        if (!Confirms(window->PendingMoves, POINT{e.data1, e.data2})) {
            int width = window->Rect.right - window->Rect.left, height = window->Rect.bottom - window->Rect.top;
            POINT at = FScale.ToToolkit(POINT{e.data1, e.data2});
            window->Rect = RECT{at.x, at.y, at.x + width, at.y + height};
            DisplayEvent moved = MakeEvent(Kind::Moved, id);
            moved.X = at.x;
            moved.Y = at.y;
            Push(moved);
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (!Confirms(window->PendingSizes, POINT{e.data1, e.data2})) {
            int width = FScale.SizeToToolkit(e.data1), height = FScale.SizeToToolkit(e.data2);
            window->Rect.right = window->Rect.left + width;
            window->Rect.bottom = window->Rect.top + height;
            DisplayEvent resized = MakeEvent(Kind::Resized, id);
            resized.Width = width;
            resized.Height = height;
            Push(resized);
        }
        Blit(*window);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Blit(*window);
        if (FFocusOnExpose && id == FActive)
            SetInputFocus(*window);
        break;
    default: break;
    }
}

// Focus moving to one of our own windows is handled where it arrives (popups
// do not count); only focus leaving the program deactivates.
void SdlDisplay::TranslateFocusLoss(WindowId id)
{
    if (id != FActive)
        return;
    for (const auto& [other, window] : FWindows) {
        if (window.Visible && x11::HasInputFocus(window.Handle))
            return;
    }
    Push(MakeEvent(DisplayEvent::Kind::Deactivated, id));
    FActive = 0;
}

}   // namespace platform
