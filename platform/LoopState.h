// SPDX-License-Identifier: MIT
// The one message loop of the process: window handles, the queue, paint marks
// and timers. Shared by the files that implement the window and message calls;
// nothing outside platform/ includes it.
#pragma once

#include "platform/Display.h"
#include "platform/WinApi.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

struct WindowRecord {
    // Shared so that a procedure replaced or destroyed while it runs stays alive until it returns.
    std::shared_ptr<WNDPROC> Proc;
    std::shared_ptr<INPUTPROC> Input;
    bool TopLevel = false;
    WindowId Native = 0;
};

struct TimerRecord {
    HWND Window = nullptr;
    UINT_PTR Id = 0;
    uint64_t IntervalMs = 0;
    uint64_t DueMs = 0;
    uint64_t Sequence = 0;   // breaks ties between timers due at the same time
};

struct LoopState {
    std::map<uintptr_t, WindowRecord> Windows;
    std::unordered_map<WindowId, HWND> ByNative;
    uintptr_t LastHandle = 0x10000;
    std::deque<MSG> Queue;
    std::vector<HWND> PaintMarks;   // in the order they were marked, each window once
    std::vector<TimerRecord> Timers;
    uint64_t TimerSequence = 0;
    UINT_PTR LastThreadTimerId = 0;
    MessageBoxHandler BoxHandler;
};

LoopState& Loop();

WindowRecord* FindWindowRecord(HWND hwnd);
// The display's clock, or a monotonic one when no display is installed.
uint64_t ClockNowMs();
// A message stamped with the tick count.
MSG StampedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Moves every pending display event into the queue as messages.
void PumpDisplayEvents();
void QueueDisplayEvent(const DisplayEvent& event);

// Removes everything the loop holds for a window that goes away.
void ForgetWindowMessages(HWND hwnd);
void ForgetWindowTimers(HWND hwnd);

// The timer that is due now and would be delivered next (nullptr when none);
// restricted to one window unless hwnd is null.
TimerRecord* DueTimer(HWND hwnd);

}   // namespace platform
