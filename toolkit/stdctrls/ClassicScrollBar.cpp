// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/ClassicScrollBar.h"

#include "toolkit/look/ClassicLook.h"

namespace {

// The thumb is never drawn shorter than this, however large the range.
constexpr int MinThumbLength = 8;
// A held arrow or track steps once on the press, again after RepeatDelayMs, and then every
// RepeatIntervalMs.
constexpr UINT RepeatDelayMs = 350;
constexpr UINT RepeatIntervalMs = 50;
constexpr UINT_PTR RepeatTimerId = 1;

// Rectangles are built along the bar (a..b) and across it (the bar's thickness).
RECT Span(const RECT& bar, TScrollBarKind kind, int from, int to)
{
    return kind == sbVertical ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
}

int Start(const RECT& r, TScrollBarKind kind) { return kind == sbVertical ? r.top : r.left; }
int End(const RECT& r, TScrollBarKind kind) { return kind == sbVertical ? r.bottom : r.right; }

// An empty rectangle draws nothing; a pressed button gets a flat shadow frame and its glyph
// shifted by (1,1), an unpressed one a raised edge.
void DrawArrowButton(TCanvas* canvas, RECT r, TArrowDirection direction, bool pressed, bool enabled)
{
    if (IsRectEmpty(r))
        return;
    RECT glyph = r;
    canvas->Brush()->SetStyle(bsSolid);
    if (pressed) {
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(r);
        glyph = OffsetRect(r, 1, 1);
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    } else {
        DrawEdge(canvas, r, ekRaisedSoft);
    }
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(r);
    DrawArrow(canvas, glyph, direction, enabled);
}

}   // namespace

TScrollBarLayout LayoutScrollBar(const RECT& r, TScrollBarKind kind, const TScrollInfo& info)
{
    TScrollBarLayout layout;
    int start = Start(r, kind), end = End(r, kind);
    int thickness = kind == sbVertical ? r.right - r.left : r.bottom - r.top;
    // Each arrow is as long as the bar is thick, or half the bar's length when the bar is shorter
    // than two thicknesses.
    int arrow = std::min(thickness, (end - start) / 2);
    layout.LineUp = Span(r, kind, start, start + arrow);
    layout.LineDown = Span(r, kind, end - arrow, end);
    layout.Track = Span(r, kind, start + arrow, end - arrow);
    if (!info.Scrollable())
        return layout;
    int trackLength = end - start - 2 * arrow;
    int range = info.Max - info.Min + 1;
    // Example: a vertical bar 16 wide and 100 long has arrows of 16 and a track of 68; with Min 0,
    // Max 99 and Page 10, the thumb is 68*10/100 = 6, raised to 8 below. The product is taken in
    // 64 bits so that large ranges cannot overflow. A Page of zero gives a thumb as long as the
    // bar is thick.
    int thumb = info.Page > 0 ? static_cast<int>(static_cast<int64_t>(trackLength) * info.Page / range) : thickness;
    thumb = std::max(thumb, MinThumbLength);
    // When the thumb would fill the track, no thumb is placed.
    if (thumb >= trackLength)
        return layout;
    int position = std::clamp(info.Position, info.Min, info.MaxPosition());
    // Scrollable ensures MaxPosition is above Min, so the divisor is never zero; continuing the
    // example, MaxPosition is 90 and Position 45 gives an offset of 60*45/90 = 30, a thumb from 46
    // to 54.
    int offset = static_cast<int>(static_cast<int64_t>(trackLength - thumb) * (position - info.Min) /
                                  (info.MaxPosition() - info.Min));
    layout.Thumb = Span(r, kind, start + arrow + offset, start + arrow + offset + thumb);
    return layout;
}

TScrollBarPart ScrollBarPartAt(const TScrollBarLayout& layout, TScrollBarKind kind, POINT p)
{
    if (PtInRect(&layout.LineUp, p))
        return spLineUp;
    if (PtInRect(&layout.LineDown, p))
        return spLineDown;
    // Arrows are tested first; a point outside the track, or any point when there is no thumb,
    // hits nothing.
    if (!PtInRect(&layout.Track, p) || IsRectEmpty(layout.Thumb))
        return spNone;
    if (PtInRect(&layout.Thumb, p))
        return spThumb;
    int at = kind == sbVertical ? p.y : p.x;
    // Outside the thumb, the side is decided by the thumb's leading edge.
    return at < Start(layout.Thumb, kind) ? spPageUp : spPageDown;
}

void DrawScrollBar(TCanvas* canvas, const RECT& r, TScrollBarKind kind, const TScrollInfo& info, TScrollBarPart pressed)
{
    if (IsRectEmpty(r))
        return;
    TScrollBarLayout layout = LayoutScrollBar(r, kind, info);
    bool enabled = info.Scrollable();
    bool vertical = kind == sbVertical;
    DrawArrowButton(canvas, layout.LineUp, vertical ? adUp : adLeft, pressed == spLineUp, enabled);
    DrawArrowButton(canvas, layout.LineDown, vertical ? adDown : adRight, pressed == spLineDown, enabled);
    FillDither(canvas, layout.Track, clBtnHighlight, clBtnFace);
    if (IsRectEmpty(layout.Thumb))
        return;
    // Only the pressed side of the track, between its end and the thumb, is darkened.
    if (pressed == spPageUp)
        FillDither(canvas, Span(r, kind, Start(layout.Track, kind), Start(layout.Thumb, kind)), cl3DDkShadow,
                   clBtnShadow);
    if (pressed == spPageDown)
        FillDither(canvas, Span(r, kind, End(layout.Thumb, kind), End(layout.Track, kind)), cl3DDkShadow, clBtnShadow);
    RECT thumb = layout.Thumb;
    DrawEdge(canvas, thumb, ekRaisedSoft);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(thumb);
}

// ---- the tracker ----

TScrollBarTracker::TScrollBarTracker(TControl* control, TScrollBarKind kind) : FControl(control), FKind(kind) {}

TScrollBarTracker::~TScrollBarTracker()
{
    // Destroying the message window also ends any timer still running on it.
    if (FTimerWindow)
        DestroyWindow(FTimerWindow);
}

void TScrollBarTracker::SetBounds(const RECT& r)
{
    if (r.left == FBounds.left && r.top == FBounds.top && r.right == FBounds.right && r.bottom == FBounds.bottom)
        return;
    FBounds = r;
    FControl->Invalidate();
}

void TScrollBarTracker::SetInfo(const TScrollInfo& info)
{
    if (info == FInfo)
        return;
    FInfo = info;
    FControl->Invalidate();
}

bool TScrollBarTracker::Contains(int x, int y) const { return PtInRect(&FBounds, POINT{x, y}); }

void TScrollBarTracker::Paint(TCanvas* canvas)
{
    DrawScrollBar(canvas, FBounds, FKind, FInfo, FOverPart ? FPart : spNone);
}

bool TScrollBarTracker::MouseDown(int x, int y)
{
    if (!Contains(x, y))
        return false;
    FMouse = POINT{x, y};
    TScrollBarLayout layout = LayoutScrollBar(FBounds, FKind, FInfo);
    // A press inside a bar that cannot scroll, or inside a track without a thumb, is still
    // claimed; FPart stays spNone, so Tracking is false and later moves are ignored.
    FPart = FInfo.Scrollable() ? ScrollBarPartAt(layout, FKind, FMouse) : spNone;
    if (FPart == spNone)
        return true;
    FOverPart = true;
    FControl->Invalidate();
    if (FPart == spThumb) {
        // Keeps the grip point inside the thumb, so a drag does not make the thumb jump to the
        // mouse.
        FDragOffset = Along(x, y) - Start(layout.Thumb, FKind);
        return true;
    }
    // An arrow or page press steps at once; the timer then handles the repeats.
    Step();
    if (FPart != spNone) {
        if (!FTimerWindow)
            FTimerWindow = CreateMessageWindow([this](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
                if (msg == WM_TIMER) {
                    TimerFired();
                    return 0;
                }
                return DefWindowProc(h, msg, w, l);
            });
        SetTimer(FTimerWindow, RepeatTimerId, RepeatDelayMs);
    }
    return true;
}

void TScrollBarTracker::MouseMove(int x, int y)
{
    if (FPart == spNone)
        return;
    FMouse = POINT{x, y};
    TScrollBarLayout layout = LayoutScrollBar(FBounds, FKind, FInfo);
    if (FPart == spThumb) {
        int trackLength = End(layout.Track, FKind) - Start(layout.Track, FKind);
        int thumbLength = End(layout.Thumb, FKind) - Start(layout.Thumb, FKind);
        int room = trackLength - thumbLength;
        if (room <= 0)
            return;
        // Example: room 60, span 90 and offset 31 give (31*90*2+60)/120 = 47, which is 46.5
        // rounded up.
        int offset = std::clamp(Along(x, y) - FDragOffset - Start(layout.Track, FKind), 0, room);
        int span = FInfo.MaxPosition() - FInfo.Min;
        // Rounded to the nearest position, so that the thumb lands where it is dropped.
        Request(FInfo.Min + static_cast<int>((static_cast<int64_t>(offset) * span * 2 + room) / (2 * room)));
        return;
    }
    // On an arrow the mouse counts as over only while it is on that same arrow; for page presses
    // anywhere on the track counts, and Step itself stops once the thumb reaches the mouse.
    bool over = FPart == spLineUp || FPart == spLineDown ? ScrollBarPartAt(layout, FKind, FMouse) == FPart
                                                         : PtInRect(&layout.Track, FMouse);
    if (over != FOverPart) {
        FOverPart = over;
        FControl->Invalidate();
    }
}

void TScrollBarTracker::MouseUp(int x, int y)
{
    if (FPart == spNone)
        return;
    StopTimer();
    FPart = spNone;
    FOverPart = false;
    FControl->Invalidate();
    (void)x;
    (void)y;
}

// The position is clamped and reported only when it differs; FInfo is not changed here, so the bar
// moves only once the control answers with SetInfo.
void TScrollBarTracker::Request(int position)
{
    position = std::clamp(position, FInfo.Min, FInfo.MaxPosition());
    if (position != FInfo.Position && OnScroll)
        OnScroll(FControl, position);
}

void TScrollBarTracker::Step()
{
    // Page is at least 1, so page steps always move even when Page is zero.
    int page = std::max(1, FInfo.Page);
    switch (FPart) {
    case spLineUp: Request(FInfo.Position - FLineStep); break;
    case spLineDown: Request(FInfo.Position + FLineStep); break;
    case spPageUp:
    case spPageDown: {
        // The track repeats only until the thumb reaches the mouse.
        TScrollBarLayout layout = LayoutScrollBar(FBounds, FKind, FInfo);
        if (ScrollBarPartAt(layout, FKind, FMouse) != FPart)
            return;
        Request(FInfo.Position + (FPart == spPageUp ? -page : page));
        break;
    }
    default: break;
    }
}

void TScrollBarTracker::TimerFired()
{
    if (FPart == spNone || FPart == spThumb) {
        StopTimer();
        return;
    }
    // SetTimer with the same id replaces the first, longer delay with the repeat interval.
    SetTimer(FTimerWindow, RepeatTimerId, RepeatIntervalMs);
    // With the mouse off the pressed part, repeating pauses while the timer keeps running, so it
    // resumes when the mouse comes back.
    if (FOverPart)
        Step();
}

void TScrollBarTracker::StopTimer()
{
    // The window is kept so the next press can reuse it.
    if (FTimerWindow)
        KillTimer(FTimerWindow, RepeatTimerId);
}
