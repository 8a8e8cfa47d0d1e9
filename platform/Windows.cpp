// SPDX-License-Identifier: MIT
// Window handles: message-only windows and top-level windows shown by the display.
#include "platform/LoopState.h"
#include "platform/MessageLoop.h"

using namespace platform;

namespace {

HWND NewHandle()
{
    // Handles are never reused, so a stale one stays invalid.
    auto& loop = Loop();
    // Each new handle is 0x10 above the last, and the counter only grows.
    loop.LastHandle += 0x10;
    return reinterpret_cast<HWND>(loop.LastHandle);
}

// The display window behind a top-level handle, or 0 when there is nothing to forward to.
WindowId ForwardTarget(HWND hwnd)
{
    const WindowRecord* record = FindWindowRecord(hwnd);
    // Message-only windows, unknown handles and a missing display all give 0, so every forwarding
    // call below does nothing for them.
    if (!record || !record->TopLevel || !HasDisplay())
        return 0;
    return record->Native;
}

}   // namespace

namespace platform {

LoopState& Loop()
{
    // A function-local static, created on first use and shared by every file that calls Loop.
    static LoopState state;
    return state;
}

WindowRecord* FindWindowRecord(HWND hwnd)
{
    auto& windows = Loop().Windows;
    // Windows are keyed by the handle's integer value.
    auto it = windows.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == windows.end() ? nullptr : &it->second;
}

WindowId NativeWindowOf(HWND hwnd)
{
    const WindowRecord* record = FindWindowRecord(hwnd);
    return record && record->TopLevel ? record->Native : 0;
}

HWND WindowFromNative(WindowId id)
{
    auto& byNative = Loop().ByNative;
    auto it = byNative.find(id);
    return it == byNative.end() ? nullptr : it->second;
}

void ResetMessageLoop()
{
    // Handles stay unique across resets so that one kept from before stays invalid.
    uintptr_t lastHandle = Loop().LastHandle;
    // Assigning a default state drops every record, queue, mark, timer and handler at once;
    // LastHandle is restored right after.
    Loop() = LoopState{};
    Loop().LastHandle = lastHandle;
}

}   // namespace platform

HWND CreateMessageWindow(WNDPROC proc)
{
    HWND hwnd = NewHandle();
    WindowRecord record;
    record.Proc = std::make_shared<WNDPROC>(std::move(proc));
    Loop().Windows.emplace(reinterpret_cast<uintptr_t>(hwnd), std::move(record));
    return hwnd;
}

HWND CreateTopLevelWindow(WNDPROC proc, const NativeWindowStyle& style, const RECT& screenRect)
{
    if (!HasDisplay())
        return nullptr;
    // A display id of 0 means the display made no window; then no handle is created and nullptr is
    // returned.
    WindowId native = CurrentDisplay().CreateWindow(style, screenRect);
    if (native == 0)
        return nullptr;
    HWND hwnd = NewHandle();
    WindowRecord record;
    record.Proc = std::make_shared<WNDPROC>(std::move(proc));
    record.TopLevel = true;
    record.Native = native;
    auto& loop = Loop();
    loop.Windows.emplace(reinterpret_cast<uintptr_t>(hwnd), std::move(record));
    // The reverse map lets WindowFromNative find the handle for a display event's window id.
    loop.ByNative[native] = hwnd;
    return hwnd;
}

// No WM_DESTROY is sent: the toolkit destroys its handles from destructors,
// where calling back into the object would reach a half-destroyed control.
BOOL DestroyWindow(HWND hwnd)
{
    auto& loop = Loop();
    auto it = loop.Windows.find(reinterpret_cast<uintptr_t>(hwnd));
    if (it == loop.Windows.end())
        return FALSE;
    // The record is moved out before erasing, so its Native id is still known for the display
    // below, and the handle is already invalid for any call that follows.
    WindowRecord record = std::move(it->second);
    loop.Windows.erase(it);
    // Queued messages and paint marks for the handle are dropped, then its timers, so nothing
    // later arrives for it.
    ForgetWindowMessages(hwnd);
    ForgetWindowTimers(hwnd);
    if (record.TopLevel) {
        loop.ByNative.erase(record.Native);
        if (HasDisplay())
            CurrentDisplay().DestroyWindow(record.Native);
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) ? TRUE : FALSE; }

void SetWindowProc(HWND hwnd, WNDPROC proc)
{
    if (WindowRecord* record = FindWindowRecord(hwnd))
        record->Proc = std::make_shared<WNDPROC>(std::move(proc));
}

void SetWindowInputProc(HWND hwnd, INPUTPROC proc)
{
    if (WindowRecord* record = FindWindowRecord(hwnd))
        record->Input = std::make_shared<INPUTPROC>(std::move(proc));
}

void ShowNativeWindow(HWND hwnd, bool visible)
{
    if (WindowId id = ForwardTarget(hwnd))
        CurrentDisplay().ShowWindow(id, visible);
}

void RaiseNativeWindow(HWND hwnd)
{
    if (WindowId id = ForwardTarget(hwnd))
        CurrentDisplay().RaiseWindow(id);
}

void SetNativeWindowBounds(HWND hwnd, const RECT& screenRect)
{
    if (WindowId id = ForwardTarget(hwnd))
        CurrentDisplay().SetWindowBounds(id, screenRect);
}

void SetNativeWindowTitle(HWND hwnd, const std::string& title)
{
    if (WindowId id = ForwardTarget(hwnd))
        CurrentDisplay().SetWindowTitle(id, title);
}

void SetNativeWindowStyle(HWND hwnd, const NativeWindowStyle& style)
{
    if (WindowId id = ForwardTarget(hwnd))
        CurrentDisplay().SetWindowStyle(id, style);
}

void SetNativeWindowIcon(HWND hwnd, const uint32_t* pixels, int width, int height)
{
    if (WindowId id = ForwardTarget(hwnd))
        CurrentDisplay().SetWindowIcon(id, pixels, width, height);
}

void SetNativeWindowOwner(HWND hwnd, HWND owner)
{
    // An owner that is null or not top-level gives 0, the same as passing nullptr.
    if (WindowId id = ForwardTarget(hwnd))
        CurrentDisplay().SetWindowOwner(id, ForwardTarget(owner));
}

void MinimizeNativeWindow(HWND hwnd)
{
    if (WindowId id = ForwardTarget(hwnd))
        CurrentDisplay().MinimizeWindow(id);
}

void ActivateNativeWindow(HWND hwnd)
{
    if (WindowId id = ForwardTarget(hwnd))
        CurrentDisplay().ActivateWindow(id);
}

void PresentNativeWindow(HWND hwnd, const uint32_t* pixels, int width, int height, int stride)
{
    if (WindowId id = ForwardTarget(hwnd))
        CurrentDisplay().Present(id, pixels, width, height, stride);
}

void SetCursorShape(int cursorId)
{
    // The cursor shape belongs to no window, so it needs only a display.
    if (HasDisplay())
        CurrentDisplay().SetCursorShape(cursorId);
}
