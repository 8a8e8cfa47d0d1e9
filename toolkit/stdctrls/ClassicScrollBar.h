// SPDX-License-Identifier: MIT
// Scroll bars drawn inside a control (memos, lists): where the arrows, the
// track and the thumb lie, how they are painted, and the mouse handling that
// turns presses, held buttons and thumb drags into new positions.
#pragma once

#include "toolkit/forms/Controls.h"

#include <algorithm>

constexpr int ScrollBarSize = 16;   // the bar's thickness and the length of its arrow buttons

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollBarPart { spNone, spLineUp, spLineDown, spPageUp, spPageDown, spThumb };

// The range Min..Max of which Page units are visible, the first of them at Position.
struct TScrollInfo {
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Position = 0;

    int MaxPosition() const { return std::max(Min, Max - std::max(Page, 1) + 1); }
    bool Scrollable() const { return MaxPosition() > Min; }
    bool operator==(const TScrollInfo&) const = default;
};

struct TScrollBarLayout {
    RECT LineUp;     // the arrow at the top or left
    RECT LineDown;   // the arrow at the bottom or right
    RECT Track;
    RECT Thumb;   // empty when the bar cannot scroll or the track is too short
};

TScrollBarLayout LayoutScrollBar(const RECT& r, TScrollBarKind kind, const TScrollInfo& info);
TScrollBarPart ScrollBarPartAt(const TScrollBarLayout& layout, TScrollBarKind kind, POINT p);
// A bar that cannot scroll is drawn disabled: grey arrows and no thumb.
void DrawScrollBar(TCanvas* canvas, const RECT& r, TScrollBarKind kind, const TScrollInfo& info,
                   TScrollBarPart pressed);

using TScrollEvent = TEvent<void(TObject* Sender, int Position)>;

// One scroll bar inside a control. The control places it, tells it what it
// shows, paints it and hands it the mouse; the bar reports the position the
// user asks for through OnScroll (Sender is the control), and the control
// answers with SetInfo. A held arrow or track repeats.
class TScrollBarTracker {
public:
    TScrollBarTracker(TControl* control, TScrollBarKind kind);
    ~TScrollBarTracker();
    TScrollBarTracker(const TScrollBarTracker&) = delete;
    TScrollBarTracker& operator=(const TScrollBarTracker&) = delete;

    // In the control's client coordinates; an empty rectangle hides the bar.
    void SetBounds(const RECT& r);
    const RECT& Bounds() const { return FBounds; }
    void SetInfo(const TScrollInfo& info);
    const TScrollInfo& Info() const { return FInfo; }
    // Units an arrow moves.
    void SetLineStep(int value) { FLineStep = std::max(1, value); }

    bool Contains(int x, int y) const;
    void Paint(TCanvas* canvas);

    // True when the press is the bar's: it then takes the moves and the release.
    bool MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    bool Tracking() const { return FPart != spNone; }

    TScrollEvent OnScroll;

private:
    void Step();
    void TimerFired();
    void StopTimer();
    int Along(int x, int y) const { return FKind == sbVertical ? y : x; }
    void Request(int position);

    TControl* FControl;
    TScrollBarKind FKind;
    RECT FBounds{};
    TScrollInfo FInfo;
    int FLineStep = 1;
    TScrollBarPart FPart = spNone;   // what the press went to
    bool FOverPart = false;          // the mouse is still over it
    POINT FMouse{};
    int FDragOffset = 0;   // from the thumb's leading edge to the mouse
    HWND FTimerWindow = nullptr;
};
