// SPDX-License-Identifier: MIT
// Who keeps windows above the others. Windows stand in three layers, bottom
// first: ordinary windows, stay-on-top windows, popups (menus and drop-down
// lists). A window manager keeps the stay-on-top windows it manages above the
// others, from the state they announce (_NET_WM_STATE_ABOVE on X11), and may
// hand the focus to a window that raises itself, so there the display leaves
// them alone. Popups are managed by nobody, and where no window manager runs
// nobody keeps any window above: there the display raises them itself, in a
// way that moves no focus.
#pragma once

#include "platform/WinApi.h"

namespace platform {

enum class TStackLayer { Normal, StayOnTop, Popup };

TStackLayer StackLayer(const NativeWindowStyle& style);

// Whether the display itself puts a window of this style back above the
// others whenever another window was raised.
bool DisplayKeepsAbove(const NativeWindowStyle& style, bool windowManagerRuns);

}   // namespace platform
