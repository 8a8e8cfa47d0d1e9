#include "X11Bridge.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::x11 {

namespace {

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info)
{
    if (!window)
        return false;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool ReadPointerReport(const SDL_SysWMmsg& msg, PointerReport& report)
{
    if (msg.subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& e = msg.msg.x11.event;
    switch (e.type) {
    case MotionNotify:
        report = PointerReport{true, POINT{e.xmotion.x_root, e.xmotion.y_root}};
        return true;
    case ButtonPress:
    case ButtonRelease:
        report = PointerReport{false, POINT{e.xbutton.x_root, e.xbutton.y_root}};
        return true;
    case EnterNotify:
    case LeaveNotify:
        report = PointerReport{false, POINT{e.xcrossing.x_root, e.xcrossing.y_root}};
        return true;
    default:
        return false;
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
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY, &mask))
        return false;
    screen = POINT{rootX, rootY};
    return true;
}

bool HasInputFocus(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!X11Info(window, info))
        return window && SDL_GetKeyboardFocus() == window;
    ::Window focus;
    int revertTo;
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
    XRaiseWindow(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
}

}  // namespace platform::x11
