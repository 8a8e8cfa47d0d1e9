// The few things SDL2 does not do for us on X11. Kept apart because the X11
// headers define macros that clash with ordinary names.
#pragma once

#include "platform/WinApi.h"

struct SDL_Window;
struct SDL_SysWMmsg;

namespace platform::x11 {

// Where an X pointer event (motion, press, release, crossing) put the
// pointer, read from the raw event SDL forwards when asked to.
struct PointerReport {
    bool Motion = false;
    POINT Root;
};
bool ReadPointerReport(const SDL_SysWMmsg& msg, PointerReport& report);

// Asks the X server where the pointer is; false when the window is not on X11.
bool QueryPointer(SDL_Window* anyWindow, POINT& screen);

// Whether the X input focus is on this window now (SDL learns of focus changes late).
bool HasInputFocus(SDL_Window* window);

// Raises a window without asking a window manager to activate it.
void RaiseWindow(SDL_Window* window);

}  // namespace platform::x11
