// SPDX-License-Identifier: MIT
// Why no X display could be opened, said in terms of the environment the
// program was started in.
#pragma once

#include <string>

namespace platform::x11 {

// Whether DISPLAY names a display to try.
bool DisplayNamed();

// One line naming the display that was tried, or saying that none was named
// (and, on a Wayland desktop, that the X11 compatibility layer is needed).
std::string UnopenedDisplayMessage();

}   // namespace platform::x11
