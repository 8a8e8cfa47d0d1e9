// SPDX-License-Identifier: MIT
#include "platform/sdl/DisplayProblem.h"

#include <cstdlib>

namespace platform::x11 {

namespace {

// Returns an empty string when the variable is unset, so a variable that is set but empty also
// counts as naming no display.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}   // namespace

bool DisplayNamed() { return !Environment("DISPLAY").empty(); }

std::string UnopenedDisplayMessage()
{
    const std::string display = Environment("DISPLAY");
    if (!display.empty())
        return "cannot open the X display '" + display + "'";
    // WAYLAND_DISPLAY is consulted only when DISPLAY is empty; a named display that fails to open
    // gets the plain message even on Wayland.
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    if (!wayland.empty())
        return "no X display: DISPLAY is not set; on this Wayland desktop ('" + wayland +
               "') the program needs the X11 compatibility layer (Xwayland)";
    return "no X display: DISPLAY is not set";
}

}   // namespace platform::x11
