// SPDX-License-Identifier: MIT
// What a test driver needs to step the message loop by hand: when the next
// timer falls due on the display's clock, whether anything is waiting, and a
// way to start every test from an empty loop. Also the link between a
// top-level window handle and the display window that shows it.
#pragma once

#include "platform/Display.h"
#include "platform/WinApi.h"

#include <cstdint>

namespace platform {

// Due time of the earliest timer on the display's clock; UINT64_MAX when none runs.
uint64_t NextTimerDueMs();

// True when PeekMessage would return something now: display events (moved
// into the queue by this call), posted messages, paint marks or a due timer.
bool HasPendingMessages();

// Forgets every window handle, queued message, paint mark, timer and the
// message box handler, without telling the display (which a test usually
// replaces at the same time).
void ResetMessageLoop();

// The display window behind a top-level window (0 for message windows and
// unknown handles), and the other way round (nullptr when none).
WindowId NativeWindowOf(HWND hwnd);
HWND WindowFromNative(WindowId id);

}   // namespace platform
