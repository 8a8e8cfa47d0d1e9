// SPDX-License-Identifier: MIT
// Windows of the SDL2 display: creation, stacking, activation and pictures.
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/ChangedArea.h"
#include "platform/sdl/DisplayProblem.h"
#include "platform/sdl/SessionBus.h"
#include "platform/sdl/X11Bridge.h"
#include "platform/sdl/X11Errors.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

// Every window draws its own frame, so the window manager is asked for none.
Uint32 CreationFlags(const NativeWindowStyle& style)
{
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    // Every secondary window is a tool window, and only main windows are tasks
    // of the desktop's task bar.
    if (style.Popup)
        flags |= SDL_WINDOW_POPUP_MENU;
    else if (style.ToolWindow)
        flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
    if (style.Resizable && !style.Popup)
        flags |= SDL_WINDOW_RESIZABLE;
    if (style.TopMost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (style.Maximized && !style.Popup)
        flags |= SDL_WINDOW_MAXIMIZED;
    return flags;
}

SDL_HitTestResult HitTestResult(int area)
{
    switch (area) {
    case HTCAPTION: return SDL_HITTEST_DRAGGABLE;
    case HTTOPLEFT: return SDL_HITTEST_RESIZE_TOPLEFT;
    case HTTOP: return SDL_HITTEST_RESIZE_TOP;
    case HTTOPRIGHT: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HTRIGHT: return SDL_HITTEST_RESIZE_RIGHT;
    case HTBOTTOMRIGHT: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case HTBOTTOM: return SDL_HITTEST_RESIZE_BOTTOM;
    case HTBOTTOMLEFT: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HTLEFT: return SDL_HITTEST_RESIZE_LEFT;
    default: return SDL_HITTEST_NORMAL;
    }
}

SDL_SystemCursor SystemCursor(int cursorId)
{
    switch (cursorId) {
    case IDC_SIZENWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case IDC_SIZENESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case IDC_SIZEWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS: return SDL_SYSTEM_CURSOR_SIZENS;
    default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// A double click as the desktop counts it.
constexpr uint64_t DoubleClickMs = 500;
constexpr int DoubleClickRadius = 2;

int Width(const RECT& r) { return std::max(1, static_cast<int>(r.right - r.left)); }

int Height(const RECT& r) { return std::max(1, static_cast<int>(r.bottom - r.top)); }

void Expect(std::deque<POINT>& pending, POINT value)
{
    // Changes the server never confirms must not pile up.
    constexpr size_t Limit = 8;
    if (pending.size() == Limit)
        pending.pop_front();
    pending.push_back(value);
}

RECT FromSdlRect(const SDL_Rect& r) { return RECT{r.x, r.y, r.x + r.w, r.y + r.h}; }

}   // namespace

std::unique_ptr<Display> CreateSdlDisplay() { return std::make_unique<SdlDisplay>(); }

SdlDisplay::SdlDisplay()
{
    // A texture framebuffer makes SDL recreate windows behind our back, and
    // automatic capture invents crossing events between our own windows.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // Closing the last window is the toolkit's business, not a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A double click as the desktop counts it: within half a second, a couple of pixels apart at most.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, std::to_string(DoubleClickMs).c_str());
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, std::to_string(DoubleClickRadius).c_str());
    // A window manager moves the focus to the window clicked before the press
    // arrives, and SDL would drop a press that follows a focus change closely.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SIGTERM and SIGINT keep their default action and end the program at
    // once, whatever it is doing; it keeps nothing that an ending loses.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The desktop's screen saver is the user's: SDL would hold it off from
    // its event pump, which a quiet program does not run.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    KeepSessionBusUnstarted();
    // The display is X11 (XWayland on a Wayland desktop): the pointer
    // handling reads raw X events and windows are placed by absolute
    // position. SDL_VIDEODRIVER in the environment must not choose another
    // driver, nor may SDL fall back to an invisible dummy display when the X
    // server does not answer at once: a server that is still starting gets a
    // few more tries.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    // With no display named there is nothing to wait for.
    const int attempts = x11::DisplayNamed() ? 5 : 1;
    int tries = 0;
    while (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (++tries == attempts)
            throw std::runtime_error(x11::UnopenedDisplayMessage());
        SDL_Delay(200);
    }
    // Xlib would call exit() on a lost connection or any protocol error, and
    // exit handlers would then wait on the dead server, or spin.
    x11::HandleErrors();
    FScale = TDisplayScale(ChooseDisplayScale(std::getenv("GDK_SCALE"), x11::ResourceDatabase()));
    FWakeEventType = SDL_RegisterEvents(1);
    // The raw X events tell where the pointer really is (see FCursor).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_StartTextInput();
}

SdlDisplay::~SdlDisplay()
{
    for (auto& [id, window] : FWindows)
        CloseHandle(window);
    for (auto& [id, cursor] : FCursors)
        SDL_FreeCursor(cursor);
    SDL_Quit();
}

RECT SdlDisplay::ScreenRect() const
{
    SDL_Rect r;
    if (SDL_GetDisplayBounds(0, &r) != 0)
        return RECT{};
    return FScale.AreaToToolkit(FromSdlRect(r));
}

RECT SdlDisplay::WorkArea() const
{
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
        return ScreenRect();
    return FScale.AreaToToolkit(FromSdlRect(r));
}

SdlDisplay::NativeWindow* SdlDisplay::Find(WindowId id)
{
    auto it = FWindows.find(id);
    return it == FWindows.end() ? nullptr : &it->second;
}

const SdlDisplay::NativeWindow* SdlDisplay::Find(WindowId id) const
{
    auto it = FWindows.find(id);
    return it == FWindows.end() ? nullptr : &it->second;
}

WindowId SdlDisplay::FromSdl(uint32_t sdlWindowId) const
{
    for (const auto& [id, window] : FWindows) {
        if (window.Handle && SDL_GetWindowID(window.Handle) == sdlWindowId)
            return id;
    }
    return 0;
}

void SdlDisplay::OpenHandle(NativeWindow& window)
{
    const RECT r = FScale.ToScreen(window.Rect);
    window.Handle = SDL_CreateWindow(window.Title.c_str(), r.left, r.top, Width(r), Height(r),
                                     CreationFlags(window.Style));
    if (!window.Handle)
        throw std::runtime_error(std::string("cannot create a window: ") + SDL_GetError());
    // Setting the minimum size raises the window on X11, so it happens while hidden.
    if (window.Style.MinWidth > 0 || window.Style.MinHeight > 0)
        SDL_SetWindowMinimumSize(window.Handle, FScale.ToScreen(std::max(1, window.Style.MinWidth)),
                                 FScale.ToScreen(std::max(1, window.Style.MinHeight)));
    if (!window.Style.Popup)
        SDL_SetWindowHitTest(window.Handle, &SdlDisplay::HitTest, this);
    ApplyIcon(window);
    ApplyOwner(window);
    if (!FWatchingRoot)
        FWatchingRoot = x11::WatchScreenChanges(window.Handle);
}

void SdlDisplay::CloseHandle(NativeWindow& window)
{
    if (window.Handle)
        SDL_DestroyWindow(window.Handle);
    window.Handle = nullptr;
}

WindowId SdlDisplay::CreateWindow(const NativeWindowStyle& style, const RECT& rect)
{
    WindowId id = ++FLastId;
    NativeWindow window;
    window.Style = style;
    window.Rect = rect;
    OpenHandle(window);
    FWindows.emplace(id, std::move(window));
    FStack.Add(id, style);
    return id;
}

void SdlDisplay::DestroyWindow(WindowId id)
{
    NativeWindow* window = Find(id);
    if (!window)
        return;
    bool hadFocus = x11::HasInputFocus(window->Handle);
    CloseHandle(*window);
    FWindows.erase(id);
    for (auto& [other, w] : FWindows)
        if (w.Owner == id) {
            w.Owner = 0;
            ApplyOwner(w);
        }
    if (FHandedPress.Window == id)
        FHandedPress = HandedPress{};
    FStack.Remove(id);
    std::erase_if(FEvents, [id](const DisplayEvent& e) { return e.Window == id; });
    if (FGrab == id)
        FGrab = 0;
    if (FHover == id)
        FHover = 0;
    if (FActive == id) {
        // A destroyed window hears nothing more, not even its deactivation.
        FActive = 0;
        ActivateTopmost();
    } else if (hadFocus) {
        FocusActive();
    }
}

void SdlDisplay::ShowWindow(WindowId id, bool visible)
{
    NativeWindow* window = Find(id);
    if (!window || window->Visible == visible)
        return;
    window->Visible = visible;
    FStack.SetShown(id, visible);
    if (visible) {
        if (window->Style.Popup)
            x11::MapPopup(window->Handle, true);
        else
            SDL_ShowWindow(window->Handle);
        FStack.Raise(id);
        Blit(*window);
        if (!window->Style.Popup)
            Activate(id);
        Restack();
        return;
    }
    bool hadFocus = x11::HasInputFocus(window->Handle);
    if (window->Style.Popup)
        x11::MapPopup(window->Handle, false);
    else
        SDL_HideWindow(window->Handle);
    if (FGrab == id)
        FGrab = 0;
    Leave(id);
    if (FActive == id)
        ActivateTopmost();
    else if (hadFocus)
        FocusActive();
}

void SdlDisplay::Restack()
{
    for (WindowId id : FStack.KeptAboveByDisplay(x11::WindowManagerRuns(AnyHandle())))
        x11::RaiseWindow(FWindows.at(id).Handle);
}

void SdlDisplay::RaiseWindow(WindowId id)
{
    NativeWindow* window = Find(id);
    if (!window)
        return;
    FStack.Raise(id);
    x11::RaiseWindow(window->Handle);
    Restack();
}

void SdlDisplay::Activate(WindowId id, bool setFocus)
{
    if (id == FActive)
        return;
    if (FActive != 0)
        Push(MakeEvent(DisplayEvent::Kind::Deactivated, FActive));
    FActive = id;
    if (id == 0)
        return;
    FStack.Raise(id);
    if (setFocus)
        FocusActive();   // restacks too
    else
        Restack();
    Push(MakeEvent(DisplayEvent::Kind::Activated, id));
}

void SdlDisplay::ActivateTopmost() { Activate(FStack.NextActive()); }

// Without a window manager the input focus moves only when somebody sets it.
// Raising the active window must not bury the stay-on-top ones.
void SdlDisplay::FocusActive()
{
    NativeWindow* window = Find(FActive);
    if (!window || !window->Visible)
        return;
    // SDL answers a change of input focus by ungrabbing the pointer, which
    // would end the press's implicit grab: a drag that activated its window
    // would lose its moves. The focus follows on release.
    if (FButtons != 0) {
        x11::RaiseWindow(window->Handle);
        FFocusOnRelease = true;
    } else {
        SDL_RaiseWindow(window->Handle);
        SetInputFocus(*window);
    }
    Restack();
}

// A window manager may map a window before the frame around it, and X refuses
// the focus to a window that is not viewable: then the window takes it on its
// first expose.
void SdlDisplay::SetInputFocus(NativeWindow& window)
{
    FFocusOnExpose = !x11::WindowIsViewable(window.Handle);
    if (!FFocusOnExpose)
        SDL_SetWindowInputFocus(window.Handle);
}

void SdlDisplay::ActivateWindow(WindowId id)
{
    const NativeWindow* window = Find(id);
    if (!window || !window->Visible || window->Style.Popup)
        return;
    if (id == FActive)
        FocusActive();
    else
        Activate(id);
}

void SdlDisplay::SetWindowBounds(WindowId id, const RECT& rect)
{
    NativeWindow* window = Find(id);
    if (!window)
        return;
    const RECT old = window->Rect;
    window->Rect = rect;
    const RECT shown = FScale.ToScreen(rect);
    if (old.left != rect.left || old.top != rect.top) {
        Expect(window->PendingMoves, POINT{shown.left, shown.top});
        SDL_SetWindowPosition(window->Handle, shown.left, shown.top);
    }
    if (Width(old) != Width(rect) || Height(old) != Height(rect)) {
        Expect(window->PendingSizes, POINT{Width(shown), Height(shown)});
        SDL_SetWindowSize(window->Handle, Width(shown), Height(shown));
    }
}

void SdlDisplay::SetWindowTitle(WindowId id, const std::string& title)
{
    NativeWindow* window = Find(id);
    if (!window)
        return;
    window->Title = title;
    SDL_SetWindowTitle(window->Handle, title.c_str());
}

void SdlDisplay::SetWindowStyle(WindowId id, const NativeWindowStyle& style)
{
    NativeWindow* window = Find(id);
    if (!window)
        return;
    NativeWindowStyle old = window->Style;
    window->Style = style;
    FStack.SetStyle(id, style);
    if (old.Popup != style.Popup || old.ToolWindow != style.ToolWindow) {
        // The window type is fixed when X11 maps a window: make a new one.
        bool visible = window->Visible;
        CloseHandle(*window);
        OpenHandle(*window);
        window->Visible = false;
        FStack.SetShown(id, false);
        if (visible)
            ShowWindow(id, true);
        if (style.Popup && FActive == id)
            ActivateTopmost();
        else if (FActive == id)
            FocusActive();   // the new handle needs the focus the old one had
        return;
    }
    if (old.TopMost != style.TopMost) {
        SDL_SetWindowAlwaysOnTop(window->Handle, style.TopMost ? SDL_TRUE : SDL_FALSE);
        Restack();
    }
    if (old.Resizable != style.Resizable)
        SDL_SetWindowResizable(window->Handle, style.Resizable ? SDL_TRUE : SDL_FALSE);
    if (old.MinWidth != style.MinWidth || old.MinHeight != style.MinHeight)
        SDL_SetWindowMinimumSize(window->Handle, FScale.ToScreen(std::max(1, style.MinWidth)),
                                 FScale.ToScreen(std::max(1, style.MinHeight)));
    if (old.Maximized != style.Maximized)
        x11::SetMaximizedState(window->Handle, style.Maximized);
}

void SdlDisplay::SetWindowIcon(WindowId id, const uint32_t* pixels, int width, int height)
{
    NativeWindow* window = Find(id);
    if (!window || !pixels || width <= 0 || height <= 0)
        return;
    window->Icon.assign(pixels, pixels + static_cast<size_t>(width) * height);
    window->IconWidth = width;
    window->IconHeight = height;
    ApplyIcon(*window);
}

void SdlDisplay::ApplyIcon(NativeWindow& window)
{
    if (window.Icon.empty())
        return;
    // Pictures whose fourth byte is zero everywhere carry no transparency.
    bool hasAlpha = std::any_of(window.Icon.begin(), window.Icon.end(), [](uint32_t p) { return (p >> 24) != 0; });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        window.Icon.data(), window.IconWidth, window.IconHeight, 32, window.IconWidth * 4,
        hasAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_XRGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window.Handle, surface);
    SDL_FreeSurface(surface);
}

void SdlDisplay::SetWindowOwner(WindowId id, WindowId owner)
{
    NativeWindow* window = Find(id);
    if (!window || owner == id)
        return;
    window->Owner = Find(owner) ? owner : 0;
    ApplyOwner(*window);
}

void SdlDisplay::ApplyOwner(NativeWindow& window)
{
    const NativeWindow* owner = Find(window.Owner);
    x11::SetOwner(window.Handle, owner ? owner->Handle : nullptr);
}

void SdlDisplay::MinimizeWindow(WindowId id)
{
    if (NativeWindow* window = Find(id))
        SDL_MinimizeWindow(window->Handle);
}

void SdlDisplay::SetCursorShape(int cursorId)
{
    SDL_Cursor*& cursor = FCursors[cursorId];
    if (!cursor)
        cursor = SDL_CreateSystemCursor(SystemCursor(cursorId));
    if (cursor && cursor != SDL_GetCursor())
        SDL_SetCursor(cursor);
}

void SdlDisplay::SetFrameHitTest(FrameHitTest hitTest) { FFrameHitTest = std::move(hitTest); }

SDL_HitTestResult SdlDisplay::HitTest(SDL_Window* handle, const SDL_Point* area, void* display)
{
    auto* self = static_cast<SdlDisplay*>(display);
    int x = 0, y = 0;
    SDL_GetWindowPosition(handle, &x, &y);
    return self->HitTestAt(handle, POINT{x + area->x, y + area->y});
}

// SDL asks on every left press. Without a window manager to take the press,
// it stays with the window, whose owner then moves or sizes it itself.
SDL_HitTestResult SdlDisplay::HitTestAt(SDL_Window* handle, POINT screen)
{
    WindowId id = FromSdl(SDL_GetWindowID(handle));
    const NativeWindow* window = Find(id);
    if (!window || window->Style.Maximized || !FFrameHitTest || !x11::WindowManagerMovesWindows(handle))
        return SDL_HITTEST_NORMAL;
    int area = FFrameHitTest(id, FScale.ToToolkit(screen));
    SDL_HitTestResult result = HitTestResult(area);
    uint64_t now = SDL_GetTicks64();
    const HandedPress& last = FHandedPress;
    if (area == HTCAPTION && last.Window == id && now - last.TimeMs <= DoubleClickMs &&
        std::abs(screen.x - last.At.x) <= DoubleClickRadius && std::abs(screen.y - last.At.y) <= DoubleClickRadius) {
        FHandedPress = HandedPress{};
        FNextPressDoubles = true;
        return SDL_HITTEST_NORMAL;
    }
    if (result != SDL_HITTEST_NORMAL)
        FHandedPress = HandedPress{id, screen, now};
    return result;
}

void SdlDisplay::Present(WindowId id, const uint32_t* pixels, int width, int height, int stride)
{
    NativeWindow* window = Find(id);
    if (!window || !pixels || width <= 0 || height <= 0)
        return;
    RECT changed = KeepPicture(window->Pixels, window->PixelsWidth, window->PixelsHeight, pixels, width, height,
                               stride);
    Blit(*window, changed);
}

void SdlDisplay::Blit(NativeWindow& window) { Blit(window, RECT{0, 0, window.PixelsWidth, window.PixelsHeight}); }

void SdlDisplay::Blit(NativeWindow& window, const RECT& area)
{
    if (!window.Visible || window.Pixels.empty() || area.right <= area.left || area.bottom <= area.top)
        return;
    // The surface may be replaced after any resize or update: fetch it for every frame.
    SDL_Surface* surface = SDL_GetWindowSurface(window.Handle);
    if (!surface)
        return;
    const int scale = FScale.Factor();
    SDL_Rect shown{area.left * scale, area.top * scale, (area.right - area.left) * scale,
                   (area.bottom - area.top) * scale};
    if (!SDL_IntersectRect(&shown, &surface->clip_rect, &shown))
        return;
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    if (surface->format->format == SDL_PIXELFORMAT_XRGB8888) {
        ScalePixels(window.Pixels.data(), window.PixelsWidth, area, scale, static_cast<uint32_t*>(surface->pixels),
                    surface->pitch, surface->w, surface->h);
    } else {
        // Enlarged first, then converted to the surface's own format.
        FScaled.resize(static_cast<size_t>(surface->w) * surface->h);
        ScalePixels(window.Pixels.data(), window.PixelsWidth, area, scale, FScaled.data(), surface->w * 4, surface->w,
                    surface->h);
        auto* target = static_cast<unsigned char*>(surface->pixels) + static_cast<ptrdiff_t>(shown.y) * surface->pitch +
                       shown.x * surface->format->BytesPerPixel;
        SDL_ConvertPixels(shown.w, shown.h, SDL_PIXELFORMAT_XRGB8888,
                          FScaled.data() + static_cast<size_t>(shown.y) * surface->w + shown.x, surface->w * 4,
                          surface->format->format, target, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window.Handle, &shown, 1);
}

uint64_t SdlDisplay::NowMs() const { return SDL_GetTicks64(); }

std::string SdlDisplay::ClipboardText() const
{
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::string result(text);
    SDL_free(text);
    return result;
}

void SdlDisplay::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}   // namespace platform
