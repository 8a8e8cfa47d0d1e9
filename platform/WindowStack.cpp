// SPDX-License-Identifier: MIT
#include "platform/WindowStack.h"

#include <algorithm>

namespace platform {

TWindowStack::TEntry* TWindowStack::Find(WindowId id)
{
    // The non-const overload reuses the const search and drops const from its result.
    return const_cast<TEntry*>(static_cast<const TWindowStack*>(this)->Find(id));
}

const TWindowStack::TEntry* TWindowStack::Find(WindowId id) const
{
    auto it = std::find_if(FEntries.begin(), FEntries.end(), [id](const TEntry& e) { return e.Id == id; });
    return it == FEntries.end() ? nullptr : &*it;
}

// Appended at the end, the new entry lies above all earlier ones of its layer once shown; it
// starts hidden.
void TWindowStack::Add(WindowId id, const NativeWindowStyle& style) { FEntries.push_back(TEntry{id, style, false}); }

void TWindowStack::Remove(WindowId id)
{
    std::erase_if(FEntries, [id](const TEntry& e) { return e.Id == id; });
}

void TWindowStack::Raise(WindowId id)
{
    auto it = std::find_if(FEntries.begin(), FEntries.end(), [id](const TEntry& e) { return e.Id == id; });
    // The rotation moves the entry to the end and keeps the others' relative order: raising A in
    // [A, B, C] gives [B, C, A].
    if (it != FEntries.end())
        std::rotate(it, it + 1, FEntries.end());
}

void TWindowStack::SetStyle(WindowId id, const NativeWindowStyle& style)
{
    if (TEntry* entry = Find(id))
        entry->Style = style;
}

void TWindowStack::SetShown(WindowId id, bool shown)
{
    if (TEntry* entry = Find(id))
        entry->Shown = shown;
}

std::vector<WindowId> TWindowStack::Order() const
{
    std::vector<const TEntry*> shown;
    for (const TEntry& e : FEntries)
        if (e.Shown)
            shown.push_back(&e);
    // The stable sort groups the layers in enum order, Normal then StayOnTop then Popup, while
    // keeping the raised order within each layer.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const TEntry* a, const TEntry* b) { return StackLayer(a->Style) < StackLayer(b->Style); });
    std::vector<WindowId> order;
    for (const TEntry* e : shown)
        order.push_back(e->Id);
    return order;
}

WindowId TWindowStack::TopmostWhere(const std::function<bool(WindowId)>& at) const
{
    std::vector<WindowId> order = Order();
    // Searching from the end visits the top-most window first.
    auto it = std::find_if(order.rbegin(), order.rend(), at);
    return it == order.rend() ? 0 : *it;
}

WindowId TWindowStack::NextActive() const
{
    // Find never returns null here, because Order lists only existing entries.
    return TopmostWhere([this](WindowId id) { return StackLayer(Find(id)->Style) != TStackLayer::Popup; });
}

std::vector<WindowId> TWindowStack::KeptAboveByDisplay(bool windowManagerRuns) const
{
    std::vector<WindowId> kept;
    for (WindowId id : Order())
        if (DisplayKeepsAbove(Find(id)->Style, windowManagerRuns))
            kept.push_back(id);
    return kept;
}

}   // namespace platform
