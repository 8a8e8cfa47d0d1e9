// SPDX-License-Identifier: MIT
// The tests' own client of the X server, for what xdotool and xprop cannot do:
// a root property of the type a window manager writes, and a plain window of
// another program that can take the focus from ours. Xlib stays behind this
// header, whose macros would clash with the tests' names.
#pragma once

#include <string>

namespace e2e {

// Names a window in a property of the root window, with the type WINDOW, as a
// window manager names its check window in _NET_SUPPORTING_WM_CHECK.
bool SetRootWindowProperty(const std::string& name, unsigned long window);

// The id of a window that was made and is gone again.
unsigned long GoneWindowId();

// A plain white window with a title, on the current display while it lives.
class TOtherWindow {
public:
    TOtherWindow() = default;
    TOtherWindow(const TOtherWindow&) = delete;
    TOtherWindow& operator=(const TOtherWindow&) = delete;
    ~TOtherWindow();

    bool Show(const std::string& title, int x, int y, int width, int height);
    // Its id as xdotool writes it, in decimal.
    std::string Id() const;

private:
    void* FDisplay = nullptr;
    unsigned long FWindow = 0;
};

}   // namespace e2e
