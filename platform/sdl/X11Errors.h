// SPDX-License-Identifier: MIT
// What X errors do to the program. Xlib's own handlers end it through exit(),
// whose clean-up then talks to a server that is gone, or spins.
#pragma once

namespace platform::x11 {

// Installs the program's handlers once SDL has opened the display. A lost
// connection ends the program at once with one line on standard error. A
// protocol error that a window manager's timing can cause (a window of another
// program gone, or one of ours not yet viewable when it is focused or
// restacked) is logged and ignored; any other ends the program at once.
void HandleErrors();

// While one lives, reading a window that is gone is expected and not logged:
// for windows of other programs, which may go away at any time.
class TExpectGoneWindows {
public:
    TExpectGoneWindows();
    ~TExpectGoneWindows();
    TExpectGoneWindows(const TExpectGoneWindows&) = delete;
    TExpectGoneWindows& operator=(const TExpectGoneWindows&) = delete;
};

}   // namespace platform::x11
