// SPDX-License-Identifier: MIT
// The stacking of a display's windows: three layers (StayOnTop.h), and in a
// layer the window raised last above the others. Both displays keep their
// windows' order here, so that the headless display stacks, hit-tests and
// passes the activation on exactly as the real one does.
#pragma once

#include "platform/Display.h"
#include "platform/StayOnTop.h"

#include <functional>
#include <vector>

namespace platform {

class TWindowStack {
public:
    // A new window comes above the others of its layer, not yet shown.
    void Add(WindowId id, const NativeWindowStyle& style);
    void Remove(WindowId id);
    // To the top of its layer.
    void Raise(WindowId id);
    void SetStyle(WindowId id, const NativeWindowStyle& style);
    // A window out of sight (hidden or minimised) takes no place in the order.
    void SetShown(WindowId id, bool shown);

    // The shown windows, bottom first.
    std::vector<WindowId> Order() const;
    // The top-most shown window for which `at` holds (it lies at a point), or 0.
    WindowId TopmostWhere(const std::function<bool(WindowId)>& at) const;
    // The window that takes the activation when the active one goes: the
    // top-most shown window that is not a popup, or 0.
    WindowId NextActive() const;
    // The shown windows the display itself keeps above the others (with or
    // without a window manager that does it), bottom first.
    std::vector<WindowId> KeptAboveByDisplay(bool windowManagerRuns) const;

private:
    struct TEntry {
        WindowId Id = 0;
        NativeWindowStyle Style;
        bool Shown = false;
    };
    TEntry* Find(WindowId id);
    const TEntry* Find(WindowId id) const;
    std::vector<TEntry> FEntries;   // in the order raised, bottom first, layers mixed
};

}   // namespace platform
