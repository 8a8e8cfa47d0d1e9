// SPDX-License-Identifier: MIT
// The few things SDL2 does not do for us on X11. Kept apart because the X11
// headers define macros that clash with ordinary names.
#pragma once

#include "platform/WinApi.h"

#include <string>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace platform::x11 {

// Where an X pointer event (motion, press, release, crossing) put the
// pointer, read from the raw event SDL forwards when asked to.
bool ReadPointerPlace(const SDL_SysWMmsg& msg, POINT& root);

// Asks the X server where the pointer is; false when the window is not on X11.
bool QueryPointer(SDL_Window* anyWindow, POINT& screen);

// Whether the X server sent something not yet read, waiting at most
// timeoutMs for it (0: not at all, -1: without limit), without reading the
// connection. Also true when the window is not on X11 or a signal
// interrupted the wait, so that SDL looks. It cannot see what a reply
// brought along with it (see NextRequestNumber).
bool AwaitInput(SDL_Window* anyWindow, int timeoutMs);

// The number the next request to the X server gets: when it changed since
// SDL last read the connection, a request was sent (to be flushed yet), and
// its reply may have brought events along that no wait on the connection sees.
unsigned long NextRequestNumber(SDL_Window* anyWindow);

// Whether the window and all its ancestors are mapped, so that it can take
// the focus: a window manager may map a window before the frame around it.
bool WindowIsViewable(SDL_Window* window);

// Whether the X input focus is on this window now (SDL learns of focus changes late).
bool HasInputFocus(SDL_Window* window);

// Raises a window without asking a window manager to activate it.
void RaiseWindow(SDL_Window* window);

// Shows or hides a drop-down past SDL, which on a server without a window
// manager gives every window it shows the input focus. The focus stays with
// the active window, and so do the keys held meanwhile: SDL would report them
// released there and pressed again in the drop-down. SDL hears of the change
// from the server's notifications.
void MapPopup(SDL_Window* window, bool mapped);

// Asks to hear of changes of the screen's size and of the work area, which
// then arrive as raw events that IsScreenChange recognises.
bool WatchScreenChanges(SDL_Window* anyWindow);
bool IsScreenChange(const SDL_SysWMmsg& msg);

// Whether a window manager runs, by the check window it names on the root window.
bool WindowManagerRuns(SDL_Window* anyWindow);

// Whether a window manager runs that moves and sizes windows for their
// owners (_NET_WM_MOVERESIZE).
bool WindowManagerMovesWindows(SDL_Window* anyWindow);

// The X resources the desktop set on the screen (lines like "Xft.dpi:\t192"), or nothing.
std::string ResourceDatabase();

// Makes a window transient for its owner (nullptr: for nobody).
void SetOwner(SDL_Window* window, SDL_Window* owner);

// Tells the window manager that the window fills the work area, or no longer does.
void SetMaximizedState(SDL_Window* window, bool maximized);

}   // namespace platform::x11
