// SPDX-License-Identifier: MIT
// Windows, stacking, activation and the clock of the in-memory screen.
#include "platform/headless/HeadlessState.h"

#include <algorithm>

namespace platform {

// Returns a pointer into the map, or null for an unknown id. Because the map is a std::map, the
// pointer stays valid while other windows are added; it becomes invalid only when this window is
// erased.
HeadlessDisplay::Window* HeadlessDisplay::State::Find(WindowId id)
{
    auto it = Windows.find(id);
    return it == Windows.end() ? nullptr : &it->second;
}

const HeadlessDisplay::Window* HeadlessDisplay::State::Find(WindowId id) const
{
    auto it = Windows.find(id);
    return it == Windows.end() ? nullptr : &it->second;
}

// Asks the stack for the top-most window it holds as shown whose rectangle contains p. Hidden and
// minimised windows are skipped because UpdateShown keeps the stack's shown flag in step.
WindowId HeadlessDisplay::State::WindowAt(POINT p) const
{
    return Stack.TopmostWhere([&](WindowId id) { return PtInRect(&Find(id)->Rect, p); });
}

// The stack counts a window as shown only when it is visible and not minimised. An unknown id is
// reported as not shown, so this must run after every change to either flag.
void HeadlessDisplay::State::UpdateShown(WindowId id)
{
    const Window* window = Find(id);
    Stack.SetShown(id, window && window->Visible && !window->Minimized);
}

// Activating the window that is already active sends nothing. Otherwise the old window gets
// Deactivated before the new one is raised and gets Activated. Passing 0 leaves no window active
// and sends only the deactivation.
void HeadlessDisplay::State::Activate(WindowId id)
{
    if (id == Active)
        return;
    if (Active != 0)
        Push(MakeEvent(DisplayEvent::Kind::Deactivated, Active));
    Active = id;
    if (id != 0) {
        Stack.Raise(id);
        Push(MakeEvent(DisplayEvent::Kind::Activated, id));
    }
}

// NextActive decides which window may take activation. When it yields 0 and a window was active,
// that window is only deactivated.
void HeadlessDisplay::State::ActivateTopmost() { Activate(Stack.NextActive()); }

// Each event carries the button and modifier flags as they stand when it is made, not when it is
// polled.
DisplayEvent HeadlessDisplay::State::MakeEvent(DisplayEvent::Kind kind, WindowId window) const
{
    DisplayEvent event;
    event.Type = kind;
    event.Window = window;
    event.Modifiers = Modifiers();
    return event;
}

// The work area is left unset, so WorkArea() follows the screen size until SetWorkArea is called.
HeadlessDisplay::HeadlessDisplay(int width, int height) : FState(std::make_unique<State>())
{
    FState->ScreenWidth = width;
    FState->ScreenHeight = height;
}

HeadlessDisplay::~HeadlessDisplay() = default;

// An unset work area follows the screen, so a resize is announced as a work-area change with
// Window 0. It is announced even when the size is unchanged.
void HeadlessDisplay::SetScreenSize(int width, int height)
{
    FState->ScreenWidth = width;
    FState->ScreenHeight = height;
    FState->Push(FState->MakeEvent(DisplayEvent::Kind::WorkAreaChanged, 0));
}

void HeadlessDisplay::SetWorkArea(const RECT& area)
{
    FState->WorkArea = area;
    FState->Push(FState->MakeEvent(DisplayEvent::Kind::WorkAreaChanged, 0));
}

RECT HeadlessDisplay::ScreenRect() const { return RECT{0, 0, FState->ScreenWidth, FState->ScreenHeight}; }

// Reads the screen size at call time, so a screen resized after construction also resizes an unset
// work area.
RECT HeadlessDisplay::WorkArea() const { return FState->WorkArea.value_or(ScreenRect()); }

WindowId HeadlessDisplay::CreateWindow(const NativeWindowStyle& style, const RECT& rect)
{
    // Ids start at 1 and are never reused because LastId only grows. This keeps 0 free to mean
    // none or the desktop.
    WindowId id = ++FState->LastId;
    Window window;
    window.Style = style;
    window.Rect = rect;
    FState->Windows.emplace(id, std::move(window));
    // The stack learns of the window with its style. The window starts hidden and stays out of
    // WindowAt until ShowWindow makes it shown.
    FState->Stack.Add(id, style);
    return id;
}

void HeadlessDisplay::DestroyWindow(WindowId id)
{
    State& s = *FState;
    Window* gone = s.Find(id);
    if (!gone)
        return;
    // Keeps the larger of the two buffers as the spare, so Present can reuse the memory of the
    // biggest recent picture.
    if (gone->Pixels.capacity() > s.SparePixels.capacity())
        s.SparePixels.swap(gone->Pixels);
    // The erase comes after the swap because gone points into the map entry being erased.
    s.Windows.erase(id);
    s.Stack.Remove(id);
    // Queued events for the window are dropped, so a poller never receives an id that IsWindow
    // rejects.
    std::erase_if(s.Events, [id](const DisplayEvent& e) { return e.Window == id; });
    if (s.Hover == id)
        s.Hover = 0;
    if (s.Grab == id)
        s.Grab = 0;
    if (s.LastPress && s.LastPress->Window == id)
        s.LastPress.reset();
    // Windows owned by the destroyed one lose their owner rather than being destroyed with it.
    for (auto& [other, window] : s.Windows)
        if (window.Owner == id)
            window.Owner = 0;
    if (s.Active == id) {
        // A destroyed window hears nothing more, not even its deactivation.
        s.Active = 0;
        // Active is cleared first so that Activate finds no old window to deactivate.
        s.ActivateTopmost();
    }
}

void HeadlessDisplay::ShowWindow(WindowId id, bool visible)
{
    State& s = *FState;
    Window* window = s.Find(id);
    // Returns early when the flag already matches, except for a visible, minimised window being
    // shown. For example, visible=true with Minimized=true passes on and restores it.
    if (!window || (window->Visible == visible && !(visible && window->Minimized)))
        return;
    window->Visible = visible;
    // Both showing and hiding clear the minimised flag.
    window->Minimized = false;
    s.UpdateShown(id);
    if (visible) {
        // A shown window goes on top even when it is a popup, but a popup never takes activation.
        s.Stack.Raise(id);
        if (!window->Style.Popup)
            s.Activate(id);
        return;
    }
    // The hovered window is sent its leave now, since no later mouse move will reach a hidden
    // window.
    if (s.Hover == id) {
        s.Push(s.MakeEvent(DisplayEvent::Kind::MouseLeave, id));
        s.Hover = 0;
    }
    // A grab on a hidden window ends without any event.
    if (s.Grab == id)
        s.Grab = 0;
    if (s.Active == id)
        s.ActivateTopmost();
}

// Only the stacking order changes; activation and the shown flag stay as they are.
void HeadlessDisplay::RaiseWindow(WindowId id) { FState->Stack.Raise(id); }

// Hidden windows and popups are ignored. A minimised window is restored before it is activated.
void HeadlessDisplay::ActivateWindow(WindowId id)
{
    Window* window = FState->Find(id);
    if (!window || !window->Visible || window->Style.Popup)
        return;
    window->Minimized = false;
    FState->UpdateShown(id);
    FState->Activate(id);
}

// Moves or resizes without any event and without touching the presented pixels. ComposeScreen
// paints UnpaintedColour where the new rectangle goes beyond the last picture.
void HeadlessDisplay::SetWindowBounds(WindowId id, const RECT& rect)
{
    if (Window* window = FState->Find(id))
        window->Rect = rect;
}

void HeadlessDisplay::SetWindowTitle(WindowId id, const std::string& title)
{
    if (Window* window = FState->Find(id))
        window->Title = title;
}

// The stack gets the new style too. A window that becomes a popup while active hands activation to
// the next candidate.
void HeadlessDisplay::SetWindowStyle(WindowId id, const NativeWindowStyle& style)
{
    Window* window = FState->Find(id);
    if (!window)
        return;
    window->Style = style;
    FState->Stack.SetStyle(id, style);
    if (style.Popup && FState->Active == id)
        FState->ActivateTopmost();
}

// Icons are ignored on this screen.
void HeadlessDisplay::SetWindowIcon(WindowId id, const uint32_t* pixels, int width, int height) {}

// The owner id is stored as given, without checking that such a window exists.
void HeadlessDisplay::SetWindowOwner(WindowId id, WindowId owner)
{
    if (Window* window = FState->Find(id))
        window->Owner = owner;
}

// Only a visible, unminimised window can be minimised. Visible stays true, so IsVisible still
// reports true while the stack treats the window as not shown.
void HeadlessDisplay::MinimizeWindow(WindowId id)
{
    Window* window = FState->Find(id);
    if (!window || !window->Visible || window->Minimized)
        return;
    window->Minimized = true;
    FState->UpdateShown(id);
    if (FState->Active == id)
        FState->ActivateTopmost();
}

// Hands out queued events first in, first out. Returns false without touching event when the queue
// is empty.
bool HeadlessDisplay::PollEvent(DisplayEvent& event)
{
    if (FState->Events.empty())
        return false;
    event = std::move(FState->Events.front());
    FState->Events.pop_front();
    return true;
}

// Events exist only after a call has queued them, and time moves only through AdvanceClock or
// SetClock, so there is nothing to wait for.
void HeadlessDisplay::WaitEvent(int timeoutMs) {}

void HeadlessDisplay::Wake() {}

// Virtual milliseconds, starting at 1000.
uint64_t HeadlessDisplay::NowMs() const { return FState->Clock; }

void HeadlessDisplay::AdvanceClock(uint64_t ms) { FState->Clock += ms; }

void HeadlessDisplay::SetClock(uint64_t ms) { FState->Clock = ms; }

std::string HeadlessDisplay::ClipboardText() const { return FState->Clipboard; }

void HeadlessDisplay::SetClipboardText(const std::string& text) { FState->Clipboard = text; }

void HeadlessDisplay::SetCursorShape(int cursorId) { FState->CursorShape = cursorId; }

int HeadlessDisplay::CursorShape() const { return FState->CursorShape; }

bool HeadlessDisplay::IsWindow(WindowId id) const { return FState->Find(id) != nullptr; }

bool HeadlessDisplay::IsVisible(WindowId id) const
{
    const Window* window = FState->Find(id);
    return window && window->Visible;
}

bool HeadlessDisplay::IsTopMost(WindowId id) const
{
    const Window* window = FState->Find(id);
    return window && window->Style.TopMost;
}

RECT HeadlessDisplay::WindowRect(WindowId id) const
{
    const Window* window = FState->Find(id);
    // An unknown id gives an all-zero rectangle.
    return window ? window->Rect : RECT{};
}

std::string HeadlessDisplay::WindowTitle(WindowId id) const
{
    const Window* window = FState->Find(id);
    return window ? window->Title : std::string();
}

WindowId HeadlessDisplay::Owner(WindowId id) const
{
    const Window* window = FState->Find(id);
    return window ? window->Owner : 0;
}

bool HeadlessDisplay::IsMinimized(WindowId id) const
{
    const Window* window = FState->Find(id);
    return window && window->Minimized;
}

WindowId HeadlessDisplay::ActiveWindow() const { return FState->Active; }

WindowId HeadlessDisplay::WindowAt(POINT screenPoint) const { return FState->WindowAt(screenPoint); }

// Returns a copy of the stack's order as it is at call time.
std::vector<WindowId> HeadlessDisplay::StackingOrder() const { return FState->Stack.Order(); }

}   // namespace platform
