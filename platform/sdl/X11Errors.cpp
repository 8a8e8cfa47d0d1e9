// SPDX-License-Identifier: MIT
#include "platform/sdl/X11Errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace platform::x11 {

namespace {

// How many TExpectGoneWindows live; Xlib's handlers take no context of ours.
int ExpectingGoneWindows = 0;

int LostServer(::Display* display)
{
    std::fprintf(stderr, "%s: lost the connection to the X server %s\n", program_invocation_short_name,
                 display ? DisplayString(display) : "");
    _exit(1);
}

// A window manager reparents, maps and destroys windows on its own time: one
// of its windows may be gone when we ask about it, and one of ours may be
// mapped but not yet viewable (its frame still unmapped) when we focus it, or
// no longer a sibling of the window we stack it against.
bool CausedByTiming(const XErrorEvent& error)
{
    if (error.error_code == BadWindow)
        return true;
    return error.error_code == BadMatch &&
           (error.request_code == X_SetInputFocus || error.request_code == X_ConfigureWindow);
}

int ProtocolError(::Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && ExpectingGoneWindows > 0)
        return 0;
    char text[160];
    XGetErrorText(display, error->error_code, text, sizeof text);
    const bool ignored = CausedByTiming(*error);
    std::fprintf(stderr, "%s: X error: %s (request %d, window 0x%lx)%s\n", program_invocation_short_name, text,
                 error->request_code, error->resourceid, ignored ? ", ignored" : "");
    if (!ignored)
        _exit(1);
    return 0;
}

}   // namespace

void HandleErrors()
{
    // A request written to a server that has gone fails, and the failure
    // reaches LostServer, instead of ending the program silently by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(LostServer);
    XSetErrorHandler(ProtocolError);
}

TExpectGoneWindows::TExpectGoneWindows() { ++ExpectingGoneWindows; }

TExpectGoneWindows::~TExpectGoneWindows() { --ExpectingGoneWindows; }

}   // namespace platform::x11
