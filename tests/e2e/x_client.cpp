// SPDX-License-Identifier: MIT
#include "tests/e2e/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

// Opens its own connection to the display named by the environment, replaces the property with one
// 32-bit WINDOW item and closes the connection, which also sends the buffered request. The atom is
// created if it does not exist yet. It returns false only when no display opens; X errors are not
// reported back.
bool SetRootWindowProperty(const std::string& name, unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Window value = window;
    XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, name.c_str(), False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&value), 1);
    XCloseDisplay(display);
    return true;
}

// Makes a 1x1 window and destroys it at once, so the returned id was once a real window and now
// names none. It returns 0 when no display opens.
unsigned long GoneWindowId()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return window;
}

// Closes only a connection that Show opened. Closing the connection also ends the window it made.
TOtherWindow::~TOtherWindow()
{
    if (FDisplay)
        XCloseDisplay(static_cast<Display*>(FDisplay));
}

// Keeps the connection in FDisplay so that the window lives as long as this object does.
bool TOtherWindow::Show(const std::string& title, int x, int y, int width, int height)
{
    auto* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    FDisplay = display;
    int screen = DefaultScreen(display);
    FWindow = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, width, height, 0,
                                  BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, FWindow, title.c_str());
    // Where the window manager is asked to put it, and that it takes the focus when clicked.
    XSizeHints place{};
    place.flags = USPosition | USSize;
    place.x = x;
    place.y = y;
    place.width = width;
    place.height = height;
    XSetWMNormalHints(display, FWindow, &place);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display, FWindow, &hints);
    XMapRaised(display, FWindow);
    // There is no event loop to send the requests, so without this flush they would stay buffered
    // and the window would not appear.
    XFlush(display);
    return true;
}

std::string TOtherWindow::Id() const { return std::to_string(FWindow); }

}   // namespace e2e
