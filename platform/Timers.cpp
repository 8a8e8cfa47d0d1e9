// SPDX-License-Identifier: MIT
// Timers on the display's clock.
#include "platform/LoopState.h"
#include "platform/MessageLoop.h"

#include <algorithm>
#include <chrono>

using namespace platform;

namespace {

// A zero interval would make a timer due forever and starve everything else.
constexpr uint64_t MinimumIntervalMs = 10;

std::vector<TimerRecord>::iterator FindTimer(HWND hwnd, UINT_PTR id)
{
    auto& timers = Loop().Timers;
    return std::find_if(timers.begin(), timers.end(),
                        [&](const TimerRecord& t) { return t.Window == hwnd && t.Id == id; });
}

bool EarlierThan(const TimerRecord& a, const TimerRecord& b)
{
    return a.DueMs != b.DueMs ? a.DueMs < b.DueMs : a.Sequence < b.Sequence;
}

}   // namespace

namespace platform {

uint64_t ClockNowMs()
{
    if (HasDisplay())
        return CurrentDisplay().NowMs();
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint64_t NextTimerDueMs()
{
    const auto& timers = Loop().Timers;
    auto it = std::min_element(timers.begin(), timers.end(), EarlierThan);
    return it == timers.end() ? UINT64_MAX : it->DueMs;
}

TimerRecord* DueTimer(HWND hwnd)
{
    uint64_t now = ClockNowMs();
    TimerRecord* best = nullptr;
    for (TimerRecord& timer : Loop().Timers) {
        if (timer.DueMs > now || (hwnd != nullptr && timer.Window != hwnd))
            continue;
        if (!best || EarlierThan(timer, *best))
            best = &timer;
    }
    return best;
}

void ForgetWindowTimers(HWND hwnd)
{
    std::erase_if(Loop().Timers, [hwnd](const TimerRecord& t) { return t.Window == hwnd; });
}

}   // namespace platform

// A timer without a window gets an id of its own; its WM_TIMER carries no window,
// so DispatchMessage drops it and only a loop that looks at it sees it.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, void* unused)
{
    auto& loop = Loop();
    if (hwnd == nullptr) {
        if (id != 0)
            return 0;
        id = ++loop.LastThreadTimerId;
    } else if (id == 0 || !FindWindowRecord(hwnd)) {
        return 0;
    }
    uint64_t interval = std::max<uint64_t>(elapseMs, MinimumIntervalMs);
    auto it = FindTimer(hwnd, id);
    if (it == loop.Timers.end()) {
        loop.Timers.push_back(TimerRecord{hwnd, id, 0, 0, 0});
        it = std::prev(loop.Timers.end());
    }
    it->IntervalMs = interval;
    it->DueMs = ClockNowMs() + interval;
    it->Sequence = ++loop.TimerSequence;
    if (HasDisplay())
        CurrentDisplay().Wake();
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto& timers = Loop().Timers;
    auto it = FindTimer(hwnd, id);
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}

DWORD GetTickCount() { return static_cast<DWORD>(ClockNowMs()); }
