// SPDX-License-Identifier: MIT
#include "platform/sdl/X11Bridge.h"
#include "platform/sdl/X11Errors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <poll.h>
#include <vector>

namespace platform::x11 {

namespace {

// Every caller's fallback hangs on this: false for a null window or a window not on X11, otherwise
// info holds the X display and window.
bool X11Info(SDL_Window* window, SDL_SysWMinfo& info)
{
    if (!window)
        return false;
    // SDL_GetWindowWMInfo checks the version filled in here and fails without it.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}   // namespace

bool ReadPointerPlace(const SDL_SysWMmsg& msg, POINT& root)
{
    if (msg.subsystem != SDL_SYSWM_X11)
        return false;
    // Only the root coordinates are taken, which are screen coordinates whatever window the event
    // came through; any other event type leaves root untouched.
    const XEvent& e = msg.msg.x11.event;
    switch (e.type) {
    case MotionNotify: root = POINT{e.xmotion.x_root, e.xmotion.y_root}; return true;
    case ButtonPress:
    case ButtonRelease: root = POINT{e.xbutton.x_root, e.xbutton.y_root}; return true;
    case EnterNotify:
    case LeaveNotify: root = POINT{e.xcrossing.x_root, e.xcrossing.y_root}; return true;
    default: return false;
    }
}

bool QueryPointer(SDL_Window* anyWindow, POINT& screen)
{
    SDL_SysWMinfo info;
    if (!X11Info(anyWindow, info))
        return false;
    ::Display* display = info.info.x11.display;
    ::Window root, child;
    int rootX, rootY, winX, winY;
    unsigned int mask;
    // Asked against the root window, so the root coordinates hold wherever the pointer is; a false
    // result means the pointer is on another screen, and CursorPos then tries its next window.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY, &mask))
        return false;
    screen = POINT{rootX, rootY};
    return true;
}

bool AwaitInput(SDL_Window* anyWindow, int timeoutMs)
{
    SDL_SysWMinfo info;
    if (!X11Info(anyWindow, info))
        return true;
    ::Display* display = info.info.x11.display;
    // QueuedAlready counts events Xlib has already read into its queue, without reading or
    // flushing; their bytes have left the socket, so poll would never wake for them.
    if (XEventsQueued(display, QueuedAlready) > 0)
        return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    // poll gives 0 on timeout, -1 on an error or an interrupting signal, and more than 0 when the
    // connection is readable; only the timeout counts as nothing sent. timeoutMs goes through
    // unchanged, so -1 waits without limit.
    return poll(&connection, 1, timeoutMs) != 0;
}

unsigned long NextRequestNumber(SDL_Window* anyWindow)
{
    SDL_SysWMinfo info;
    // 0 when the window is not on X11; NextSdlEvent compares this with the number it saved at its
    // last pump.
    return X11Info(anyWindow, info) ? XNextRequest(info.info.x11.display) : 0;
}

bool WindowIsViewable(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // Without X11 the nearest answer is SDL's own shown flag.
    if (!X11Info(window, info))
        return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
    XWindowAttributes attributes;
    // IsViewable also needs every ancestor mapped, unlike IsMapped below, which accepts a mapped
    // window inside an unmapped frame.
    return XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) &&
           attributes.map_state == IsViewable;
}

bool HasInputFocus(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!X11Info(window, info))
        return window && SDL_GetKeyboardFocus() == window;
    ::Window focus;
    int revertTo;
    // XGetInputFocus waits for the server's reply, so the answer is the focus now, not what SDL
    // last reported.
    XGetInputFocus(info.info.x11.display, &focus, &revertTo);
    return focus == info.info.x11.window;
}

void RaiseWindow(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) {
        SDL_RaiseWindow(window);
        return;
    }
    // No reply follows this request to push it out, so it is flushed at once.
    XRaiseWindow(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
}

void MapPopup(SDL_Window* window, bool mapped)
{
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) {
        mapped ? SDL_ShowWindow(window) : SDL_HideWindow(window);
        return;
    }
    if (mapped)
        XMapRaised(info.info.x11.display, info.info.x11.window);
    else
        XUnmapWindow(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
}

}   // namespace platform::x11

namespace platform::x11 {

namespace {

Atom AtomNamed(::Display* display, const char* name) { return XInternAtom(display, name, False); }

// The atoms of a property holding a list of them, or nothing.
std::vector<Atom> AtomList(::Display* display, ::Window window, Atom property)
{
    std::vector<Atom> atoms;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // At most 1024 items are read; with format 32 Xlib returns an array of long, which matches
    // Atom's size, so the cast lines the entries up.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32) {
        auto* list = reinterpret_cast<Atom*>(data);
        atoms.assign(list, list + count);
    }
    if (data)
        XFree(data);
    return atoms;
}

// The window a property names, or None.
::Window WindowProperty(::Display* display, ::Window window, Atom property)
{
    ::Window result = None;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // Length 1 and count == 1: the property must name exactly one window.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        result = *reinterpret_cast<::Window*>(data);
    if (data)
        XFree(data);
    return result;
}

bool IsMapped(::Display* display, ::Window window)
{
    XWindowAttributes attributes;
    // Anything but IsUnmapped counts, so a window mapped inside a frame not yet shown is already
    // the window manager's.
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsUnmapped;
}

}   // namespace

bool WatchScreenChanges(SDL_Window* anyWindow)
{
    SDL_SysWMinfo info;
    if (!X11Info(anyWindow, info))
        return false;
    ::Display* display = info.info.x11.display;
    ::Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes))
        return false;
    // XSelectInput replaces this client's mask on the window, so the mask SDL already chose on the
    // root is kept and the two masks are added: property changes for the work area and configure
    // events for the screen's size.
    XSelectInput(display, root, attributes.your_event_mask | PropertyChangeMask | StructureNotifyMask);
    return true;
}

bool IsScreenChange(const SDL_SysWMmsg& msg)
{
    if (msg.subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& e = msg.msg.x11.event;
    ::Display* display = e.xany.display;
    // Both kinds of change are recognised only on the root window.
    if (e.xany.window != DefaultRootWindow(display))
        return false;
    if (e.type == ConfigureNotify)
        return true;
    // Interned at the first PropertyNotify and kept for every later call, so later checks cost no
    // round trip.
    static Atom workArea = None;
    if (e.type != PropertyNotify)
        return false;
    if (workArea == None)
        workArea = AtomNamed(display, "_NET_WORKAREA");
    return e.xproperty.atom == workArea;
}

bool WindowManagerRuns(SDL_Window* anyWindow)
{
    SDL_SysWMinfo info;
    if (!X11Info(anyWindow, info))
        return false;
    ::Display* display = info.info.x11.display;
    // A running manager names a window of its own that names itself again.
    // One that ended or was replaced may have left its name on the root
    // window, of a window that is gone.
    TExpectGoneWindows gone;
    Atom check = AtomNamed(display, "_NET_SUPPORTING_WM_CHECK");
    ::Window manager = WindowProperty(display, DefaultRootWindow(display), check);
    // If the named window is gone, its lookup fails with a BadWindow that is dropped and returns
    // None, which never equals manager.
    return manager != None && WindowProperty(display, manager, check) == manager;
}

bool WindowManagerMovesWindows(SDL_Window* anyWindow)
{
    if (!WindowManagerRuns(anyWindow))
        return false;
    SDL_SysWMinfo info;
    // WindowManagerRuns just succeeded with the same window, so this fills info.
    X11Info(anyWindow, info);
    ::Display* display = info.info.x11.display;
    std::vector<Atom> supported = AtomList(display, DefaultRootWindow(display), AtomNamed(display, "_NET_SUPPORTED"));
    // _NET_SUPPORTED on the root window lists every hint the running manager supports.
    return std::find(supported.begin(), supported.end(), AtomNamed(display, "_NET_WM_MOVERESIZE")) != supported.end();
}

std::string ResourceDatabase()
{
    // Asked before any window exists, so on a short connection of our own.
    ::Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    // The string belongs to the display, so it is copied before the connection closes.
    const char* resources = XResourceManagerString(display);
    std::string result = resources ? resources : "";
    XCloseDisplay(display);
    return result;
}

void SetOwner(SDL_Window* window, SDL_Window* owner)
{
    SDL_SysWMinfo info, ownerInfo;
    if (!X11Info(window, info))
        return;
    ::Display* display = info.info.x11.display;
    // A null owner or one not on X11 removes the hint altogether.
    if (owner && X11Info(owner, ownerInfo))
        XSetTransientForHint(display, info.info.x11.window, ownerInfo.info.x11.window);
    else
        XDeleteProperty(display, info.info.x11.window, XA_WM_TRANSIENT_FOR);
    XFlush(display);
}

void SetMaximizedState(SDL_Window* window, bool maximized)
{
    SDL_SysWMinfo info;
    if (!X11Info(window, info))
        return;
    ::Display* display = info.info.x11.display;
    ::Window xwindow = info.info.x11.window;
    Atom state = AtomNamed(display, "_NET_WM_STATE");
    Atom vertical = AtomNamed(display, "_NET_WM_STATE_MAXIMIZED_VERT");
    Atom horizontal = AtomNamed(display, "_NET_WM_STATE_MAXIMIZED_HORZ");
    if (IsMapped(display, xwindow)) {
        // A mapped window's state belongs to the window manager: ask it.
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = xwindow;
        e.xclient.message_type = state;
        e.xclient.format = 32;
        e.xclient.data.l[0] = maximized ? 1 : 0;   // add or remove
        e.xclient.data.l[1] = static_cast<long>(vertical);
        e.xclient.data.l[2] = static_cast<long>(horizontal);
        e.xclient.data.l[3] = 1;   // from an ordinary application
        // Sent to the root window with the substructure masks, the message reaches the window
        // manager, which changes the state itself.
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
        // Before mapping, the property is written directly and the manager reads it when the
        // window is mapped; both atoms are removed first so maximizing twice does not list them
        // twice.
        std::vector<Atom> atoms = AtomList(display, xwindow, state);
        std::erase_if(atoms, [&](Atom a) { return a == vertical || a == horizontal; });
        if (maximized) {
            atoms.push_back(vertical);
            atoms.push_back(horizontal);
        }
        XChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    }
    // Neither branch waits for a reply, so the request is flushed here.
    XFlush(display);
}

}   // namespace platform::x11
