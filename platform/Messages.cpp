// SPDX-License-Identifier: MIT
// The message queue: sending, posting, taking and dispatching messages.
#include "platform/LoopState.h"
#include "platform/MessageLoop.h"

#include <algorithm>
#include <climits>

using namespace platform;

namespace {

// A zero minimum and maximum means no filter, so every message passes; otherwise both ends are
// inclusive, e.g. WM_PAINT to WM_PAINT admits only paint messages.
bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
    if (filterMin == 0 && filterMax == 0)
        return true;
    return message >= filterMin && message <= filterMax;
}

bool Matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    // A null window filter matches every message, including thread messages posted with no window.
    return (hwnd == nullptr || msg.hwnd == hwnd) && InRange(msg.message, filterMin, filterMax);
}

bool TakeQueued(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove)
{
    auto& queue = Loop().Queue;
    // The first matching message in arrival order is taken; messages that do not match stay where
    // they are, so a filtered peek leaves the order of the rest unchanged.
    auto it = std::find_if(queue.begin(), queue.end(),
                           [&](const MSG& m) { return Matches(m, hwnd, filterMin, filterMax); });
    if (it == queue.end())
        return false;
    *out = *it;
    if (remove)
        queue.erase(it);
    return true;
}

bool TakePaint(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove)
{
    // Paint marks hold no message, so the filter is tested against WM_PAINT itself before any mark
    // is looked at.
    if (!InRange(WM_PAINT, filterMin, filterMax))
        return false;
    auto& marks = Loop().PaintMarks;
    auto it = std::find_if(marks.begin(), marks.end(), [&](HWND h) { return hwnd == nullptr || h == hwnd; });
    if (it == marks.end())
        return false;
    *out = StampedMessage(*it, WM_PAINT, 0, 0);
    if (remove)
        marks.erase(it);
    return true;
}

bool TakeTimer(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove)
{
    if (!InRange(WM_TIMER, filterMin, filterMax))
        return false;
    TimerRecord* timer = DueTimer(hwnd);
    if (!timer)
        return false;
    *out = StampedMessage(timer->Window, WM_TIMER, timer->Id, 0);
    // Without PM_REMOVE the timer keeps its due time, so the next peek sees the same WM_TIMER
    // again. With it, a timer of interval 100 that was due at 1000 and is taken at 1350 is next
    // due at 1450.
    if (remove) {
        // Rescheduled from now, so a late loop gets one message, not one per missed period.
        timer->DueMs = ClockNowMs() + timer->IntervalMs;
        // A fresh sequence number puts this timer behind any other with the same due time, since
        // EarlierThan breaks ties by sequence.
        timer->Sequence = ++Loop().TimerSequence;
    }
    return true;
}

}   // namespace

namespace platform {

MSG StampedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // The time comes from GetTickCount, the display's clock cut to 32 bits; the input member keeps
    // its default.
    msg.time = GetTickCount();
    return msg;
}

void PumpDisplayEvents()
{
    if (!HasDisplay())
        return;
    Display& display = CurrentDisplay();
    DisplayEvent event;
    // Every waiting display event is drained into the queue, so each takes its place in arrival
    // order among posted messages.
    while (display.PollEvent(event))
        QueueDisplayEvent(event);
}

void ForgetWindowMessages(HWND hwnd)
{
    auto& loop = Loop();
    std::erase_if(loop.Queue, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    // Timers are not touched here; DestroyWindow drops them separately through ForgetWindowTimers.
    std::erase(loop.PaintMarks, hwnd);
}

bool HasPendingMessages()
{
    PumpDisplayEvents();
    const auto& loop = Loop();
    // With no timer, NextTimerDueMs gives UINT64_MAX, so the timer test fails.
    return !loop.Queue.empty() || !loop.PaintMarks.empty() || NextTimerDueMs() <= ClockNowMs();
}

}   // namespace platform

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (!record || !record->Proc || !*record->Proc)
        return 0;
    // The procedure is held through a copy of the shared pointer, so it stays alive if it replaces
    // itself with SetWindowProc or destroys its window while it runs.
    std::shared_ptr<WNDPROC> proc = record->Proc;
    return (*proc)(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A null window is allowed and makes a thread message, as PostQuitMessage does; an unknown
    // handle is refused.
    if (hwnd != nullptr && !FindWindowRecord(hwnd))
        return FALSE;
    Loop().Queue.push_back(StampedMessage(hwnd, msg, wParam, lParam));
    // This wakes a display blocked in WaitEvent, so the new message is seen without waiting for
    // the next display event.
    if (HasDisplay())
        CurrentDisplay().Wake();
    return TRUE;
}

void PostQuitMessage(int exitCode) { PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

// Every message gets 0. WM_CLOSE in particular destroys nothing: the toolkit
// decides what closing a form means (hide it, or end the program).
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A window that draws no frame of its own is client area throughout.
    return msg == WM_NCHITTEST ? HTCLIENT : 0;
}

void InvalidateWindow(HWND hwnd)
{
    if (!FindWindowRecord(hwnd))
        return;
    auto& marks = Loop().PaintMarks;
    // A window that is already marked is not added again, so several invalidations before the
    // paint is taken yield one WM_PAINT.
    if (std::find(marks.begin(), marks.end(), hwnd) == marks.end())
        marks.push_back(hwnd);
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg)
        return FALSE;
    PumpDisplayEvents();
    bool remove = (removeFlags & PM_REMOVE) != 0;
    // The order of the three calls sets the priority: queued messages, then paint, then timers. A
    // timer is seen only when no queued message or paint mark matches.
    if (TakeQueued(msg, hwnd, filterMin, filterMax, remove) || TakePaint(msg, hwnd, filterMin, filterMax, remove) ||
        TakeTimer(msg, hwnd, filterMin, filterMax, remove))
        return TRUE;
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    // Messages without a window, such as WM_QUIT or a windowless timer, are not delivered.
    if (!msg || msg->hwnd == nullptr)
        return 0;
    if (msg->message != WM_INPUT)
        return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    const WindowRecord* record = FindWindowRecord(msg->hwnd);
    if (!record || !record->Input || !*record->Input)
        return 0;
    std::shared_ptr<INPUTPROC> input = record->Input;
    (*input)(msg->hwnd, msg->input);
    return 0;
}

// The display's wait returns at once when its own events are waiting, so
// they need not be fetched first.
BOOL WaitMessage()
{
    const auto& loop = Loop();
    // The call returns at once without a display or while anything is already waiting, so the wait
    // never blocks on work the loop could do now.
    if (!HasDisplay() || !loop.Queue.empty() || !loop.PaintMarks.empty() || NextTimerDueMs() <= ClockNowMs())
        return TRUE;
    uint64_t due = NextTimerDueMs();
    int timeout = -1;
    if (due != UINT64_MAX) {
        uint64_t now = ClockNowMs();
        // The wait lasts until the earliest timer, clamped to INT_MAX: due 1500 at now 1200 gives
        // 300. If the clock has passed the due time since the check above, 0 is used instead of an
        // unsigned wraparound. The timeout stays -1 when no timer runs.
        timeout = static_cast<int>(std::min<uint64_t>(due > now ? due - now : 0, INT_MAX));
    }
    CurrentDisplay().WaitEvent(timeout);
    return TRUE;
}
