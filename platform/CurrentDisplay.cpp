// SPDX-License-Identifier: MIT
#include "platform/Display.h"
#include "platform/MessageLoop.h"

#include <stdexcept>

namespace platform {

namespace {

std::unique_ptr<Display>& Installed()
{
    static std::unique_ptr<Display> display;
    return display;
}

}   // namespace

void SetDisplay(std::unique_ptr<Display> display)
{
    Installed() = std::move(display);
    if (!Installed())
        return;
    // The window that owns a frame knows where its caption and borders are.
    Installed()->SetFrameHitTest([](WindowId id, POINT screen) -> int {
        HWND hwnd = WindowFromNative(id);
        if (!hwnd)
            return HTCLIENT;
        return static_cast<int>(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
    });
}

Display& CurrentDisplay()
{
    if (!Installed())
        throw std::logic_error("no display is installed");
    return *Installed();
}

bool HasDisplay() { return Installed() != nullptr; }

}   // namespace platform
