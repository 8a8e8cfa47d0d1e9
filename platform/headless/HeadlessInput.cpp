// SPDX-License-Identifier: MIT
// Synthetic mouse and keyboard input on the in-memory screen.
#include "platform/headless/HeadlessState.h"

namespace platform {

namespace {

// Largest gap in clock milliseconds between two presses that still pair, inclusive. Presses at
// 1000 and 1500 pair; presses at 1000 and 1501 do not.
constexpr uint64_t DoubleClickMs = 500;

// Button 1 maps to the left flag and button 3 to the right. Any other button, including 2, adds no
// flag.
uint32_t ButtonFlag(int button)
{
    if (button == 1)
        return MK_LBUTTON;
    return button == 3 ? MK_RBUTTON : 0;
}

}   // namespace

// Built from the buttons and keys held at call time.
uint32_t HeadlessDisplay::State::Modifiers() const
{
    uint32_t modifiers = 0;
    for (int button : ButtonsDown)
        modifiers |= ButtonFlag(button);
    if (KeysDown.contains(VK_SHIFT))
        modifiers |= MK_SHIFT;
    if (KeysDown.contains(VK_CONTROL))
        modifiers |= MK_CONTROL;
    if (KeysDown.contains(VK_MENU))
        modifiers |= ModAlt;
    return modifiers;
}

// X and Y are relative to the window's top-left corner. For example, cursor (150,120) over a
// window with left 100 and top 100 gives X 50, Y 20. The window must exist.
DisplayEvent HeadlessDisplay::State::PointerEvent(DisplayEvent::Kind kind, WindowId window) const
{
    DisplayEvent event = MakeEvent(kind, window);
    const RECT& r = Find(window)->Rect;
    event.X = Cursor.x - r.left;
    event.Y = Cursor.y - r.top;
    event.ScreenX = Cursor.x;
    event.ScreenY = Cursor.y;
    return event;
}

POINT HeadlessDisplay::CursorPos() const { return FState->Cursor; }

bool HeadlessDisplay::KeyDown(int virtualKey) const { return FState->KeysDown.contains(virtualKey); }

void HeadlessDisplay::MoveMouse(int x, int y)
{
    State& s = *FState;
    // The cursor moves even during a grab, so CursorPos and later hit tests see the new point.
    s.Cursor = POINT{x, y};
    // While a button is held the window that got the press keeps the pointer.
    if (s.Grab != 0) {
        s.Push(s.PointerEvent(DisplayEvent::Kind::MouseMove, s.Grab));
        return;
    }
    WindowId under = s.WindowAt(s.Cursor);
    // The old window gets its leave before the new window gets its move. A move within the same
    // window sends no leave.
    if (under != s.Hover && s.Hover != 0)
        s.Push(s.MakeEvent(DisplayEvent::Kind::MouseLeave, s.Hover));
    s.Hover = under;
    if (under != 0)
        s.Push(s.PointerEvent(DisplayEvent::Kind::MouseMove, under));
}

void HeadlessDisplay::PressButton(int button)
{
    State& s = *FState;
    // A held grab decides the target; otherwise the window under the cursor does.
    WindowId target = s.Grab != 0 ? s.Grab : s.WindowAt(s.Cursor);
    if (s.Grab == 0 && target != s.Hover) {
        // A window appeared under a pointer that has not moved since.
        if (s.Hover != 0)
            s.Push(s.MakeEvent(DisplayEvent::Kind::MouseLeave, s.Hover));
        s.Hover = target;
    }
    // The button counts as held even over the desktop, so Modifiers and ReleaseButton still see
    // it.
    s.ButtonsDown.insert(button);
    if (target == 0)
        return;
    // Every press on a window sets the grab, including the second of two buttons held together.
    s.Grab = target;
    if (!s.Find(target)->Style.Popup)
        s.Activate(target);

    DisplayEvent press = s.PointerEvent(DisplayEvent::Kind::MouseDown, target);
    press.Button = button;
    const std::optional<State::Press>& last = s.LastPress;
    // Example: a left press at (10,10) at clock 1000, then another at the same point on the same
    // window at 1400, gives Clicks 2. At 1600 it gives 1 and becomes the new first press.
    bool pairs = last && last->Window == target && last->Button == button && last->At.x == s.Cursor.x &&
                 last->At.y == s.Cursor.y && s.Clock - last->TimeMs <= DoubleClickMs;
    press.Clicks = pairs ? 2 : 1;
    // A third press starts a new pair rather than making another double click.
    if (pairs)
        s.LastPress.reset();
    else
        s.LastPress = State::Press{target, button, s.Cursor, s.Clock};
    s.Push(press);
}

void HeadlessDisplay::ReleaseButton(int button)
{
    State& s = *FState;
    // Releasing a button that is not held sends nothing, so a doubled release is harmless.
    if (!s.ButtonsDown.erase(button))
        return;
    WindowId target = s.Grab != 0 ? s.Grab : s.WindowAt(s.Cursor);
    if (target != 0) {
        DisplayEvent release = s.PointerEvent(DisplayEvent::Kind::MouseUp, target);
        release.Button = button;
        s.Push(release);
    }
    // The grab lasts until the last held button comes up.
    if (!s.ButtonsDown.empty() || s.Grab == 0)
        return;
    // The grab ends: the pointer now belongs to whatever window is under it.
    WindowId grabbed = s.Grab;
    s.Grab = 0;
    WindowId under = s.WindowAt(s.Cursor);
    // Still over the grabbed window: Hover already names it, so no leave or move is needed.
    if (under == grabbed)
        return;
    s.Push(s.MakeEvent(DisplayEvent::Kind::MouseLeave, grabbed));
    s.Hover = under;
    if (under != 0)
        s.Push(s.PointerEvent(DisplayEvent::Kind::MouseMove, under));
}

// The character a letter or digit key types, as a desktop's keyboard types
// it: also with Alt held, not with Ctrl; 0 for any other key.
char HeadlessDisplay::State::TypedBy(int virtualKey) const
{
    // For example, 'A' gives 'a', and 'A' with Shift held. A digit gives itself without Shift and
    // 0 with Shift.
    if (KeysDown.contains(VK_CONTROL))
        return 0;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<char>(KeysDown.contains(VK_SHIFT) ? virtualKey : virtualKey - 'A' + 'a');
    if (virtualKey >= '0' && virtualKey <= '9' && !KeysDown.contains(VK_SHIFT))
        return static_cast<char>(virtualKey);
    return 0;
}

void HeadlessDisplay::TurnWheel(int steps)
{
    State& s = *FState;
    WindowId target = s.Grab != 0 ? s.Grab : s.WindowAt(s.Cursor);
    // A wheel turn over the desktop, or of zero notches, sends nothing.
    if (target == 0 || steps == 0)
        return;
    DisplayEvent wheel = s.PointerEvent(DisplayEvent::Kind::MouseWheel, target);
    wheel.Delta = steps;
    s.Push(wheel);
}

void HeadlessDisplay::PressKey(int virtualKey)
{
    State& s = *FState;
    // The key counts as held even with no active window, so later events carry its modifier.
    s.KeysDown.insert(virtualKey);
    if (s.Active == 0)
        return;
    DisplayEvent event = s.MakeEvent(DisplayEvent::Kind::KeyDown, s.Active);
    event.Key = virtualKey;
    s.Push(event);
    // The Text event always follows the KeyDown for the same key.
    if (char typed = s.TypedBy(virtualKey)) {
        DisplayEvent text = s.MakeEvent(DisplayEvent::Kind::Text, s.Active);
        text.Text = std::string(1, typed);
        s.Push(text);
    }
}

void HeadlessDisplay::ReleaseKey(int virtualKey)
{
    State& s = *FState;
    s.KeysDown.erase(virtualKey);
    if (s.Active == 0)
        return;
    DisplayEvent event = s.MakeEvent(DisplayEvent::Kind::KeyUp, s.Active);
    event.Key = virtualKey;
    s.Push(event);
}

void HeadlessDisplay::TypeText(const std::string& utf8)
{
    State& s = *FState;
    // The whole string goes out as one Text event, with no KeyDown or KeyUp.
    if (s.Active == 0 || utf8.empty())
        return;
    DisplayEvent event = s.MakeEvent(DisplayEvent::Kind::Text, s.Active);
    event.Text = utf8;
    s.Push(event);
}

// Only queues the request; the window stays until DestroyWindow is called.
void HeadlessDisplay::RequestClose(WindowId id)
{
    if (FState->Find(id))
        FState->Push(FState->MakeEvent(DisplayEvent::Kind::CloseRequest, id));
}

}   // namespace platform
