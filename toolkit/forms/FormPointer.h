// SPDX-License-Identifier: MIT
// The pointer on one form: which control it is over, which control a press
// gave it to until the release, and a press on the frame being followed.
// Each form keeps its own; another window's pointer is that window's business.
#pragma once

#include "toolkit/forms/Controls.h"

struct TFormPointer {
    // A press on the frame: a caption button, or moving and sizing.
    struct TFramePress {
        int Area = HTNOWHERE;   // HTCAPTION, a sizing edge or a caption button
        bool Over = false;      // a caption button: the pointer is still on it
        POINT Start;            // the cursor on the screen at the press
        RECT StartBounds{};
    };

    // The control under the pointer; it got the mouse-enter notification.
    TComponentRef<TControl> Hover;
    // The control that took the press: it gets the moves and the release.
    TComponentRef<TControl> Capture;
    TFramePress FramePress;
    bool On = false;   // the last pointer input was not a leave
    bool RecheckPending = false;

    // A press on the frame or a control holds the pointer.
    bool Held() const { return FramePress.Area != HTNOWHERE || Capture; }
};
