// SPDX-License-Identifier: MIT
#include "toolkit/forms/Controls.h"

#include <algorithm>

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

void TWinControl::BeforeDestruction()
{
    // Children go with their parent, whoever owns them.
    while (!FWinControls.empty() || !FControls.empty()) {
        // Windowed children are taken first, newest first, then plain controls. RemoveControl
        // takes each one out of the lists before Free, so a child already being destroyed is only
        // detached.
        TControl* c = !FWinControls.empty() ? static_cast<TControl*>(FWinControls.back()) : FControls.back();
        RemoveControl(c);
        if (!c->IsDestroying())
            c->Free();
    }
    TControl::BeforeDestruction();
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        throw EListError("Control index out of bounds (" + std::to_string(index) + ")");
    // One index covers both lists, plain controls first. For example, with 2 plain and 3 windowed
    // children, index 3 is FWinControls[1].
    size_t i = static_cast<size_t>(index);
    if (i < FControls.size())
        return FControls[i];
    return FWinControls[i - FControls.size()];
}

void TWinControl::InsertControl(TControl* control)
{
    control->FParent = this;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        // A windowed child with a negative tab order gets the current count of windowed siblings,
        // which places it last.
        if (w->FTabOrder < 0)
            w->FTabOrder = static_cast<int>(FWinControls.size());
        FWinControls.push_back(w);
    } else {
        FControls.push_back(control);
    }
}

void TWinControl::RemoveControl(TControl* control)
{
    if (control->FParent != this)
        return;
    // Focus is given up while the control is still in the tree.
    control->GiveUpFocus();
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    FWinControls.erase(std::remove(FWinControls.begin(), FWinControls.end(), control), FWinControls.end());
    control->FParent = nullptr;
    // Only an aligned control affects the layout of the others, so siblings are realigned only in
    // that case.
    if (control->Align() != alNone)
        AlignControls();
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    // True for the control itself or for any control whose chain of parents reaches this one.
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(POINT p, bool allowDisabled, bool deep) const
{
    // A child is hit when it is visible, is enabled (unless allowDisabled) and p lies in its
    // bounds, in this control's client coordinates.
    auto hit = [&](const TControl* c) {
        RECT bounds = c->BoundsRect();
        return c->Visible() && (allowDisabled || c->Enabled()) && PtInRect(&bounds, p);
    };
    // Windowed children are searched before plain ones, each list back to front, so the child
    // added last wins where children overlap.
    for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it) {
        TWinControl* w = *it;
        if (!hit(w))
            continue;
        // A deep search shifts p by the child's Left and Top. If nothing inside the child is hit,
        // the windowed child itself is returned.
        if (deep)
            if (TControl* inner = w->ControlAtPos(POINT{p.x - w->Left(), p.y - w->Top()}, allowDisabled, true))
                return inner;
        return w;
    }
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (hit(*it))
            return *it;
    return nullptr;
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return FTabOrder;
    // The result is the position among siblings sorted by their stored numbers, so gaps or
    // duplicates left by loading still give 0..n-1. The stable sort keeps insertion order for
    // equal numbers.
    std::vector<TWinControl*> siblings = Parent()->FWinControls;
    std::stable_sort(siblings.begin(), siblings.end(),
                     [](TWinControl* a, TWinControl* b) { return a->FTabOrder < b->FTabOrder; });
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void TWinControl::SetTabOrder(int value)
{
    // While a description loads the numbers are taken as they come; the order
    // sorts itself out when the tab list is read.
    if (!Parent() || IsLoading()) {
        FTabOrder = value;
        return;
    }
    std::vector<TWinControl*> siblings = Parent()->FWinControls;
    std::stable_sort(siblings.begin(), siblings.end(),
                     [](TWinControl* a, TWinControl* b) { return a->FTabOrder < b->FTabOrder; });
    // Moves this control to the clamped position and renumbers every sibling from 0. For example,
    // with A0 B1 C2, setting C to 0 gives C0 A1 B2, and setting it to 10 puts it last.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    size_t position = static_cast<size_t>(std::clamp(value, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), this);
    for (size_t i = 0; i < siblings.size(); ++i)
        siblings[i]->FTabOrder = static_cast<int>(i);
}

std::vector<TWinControl*> TWinControl::TabList() const
{
    // Depth-first: each visible, enabled child is listed if it has a tab stop, followed by its own
    // tab list. A hidden or disabled child keeps its whole subtree out.
    std::vector<TWinControl*> children = FWinControls;
    std::stable_sort(children.begin(), children.end(),
                     [](TWinControl* a, TWinControl* b) { return a->FTabOrder < b->FTabOrder; });
    std::vector<TWinControl*> out;
    for (TWinControl* c : children) {
        if (!c->Visible() || !c->Enabled())
            continue;
        if (c->FTabStop)
            out.push_back(c);
        std::vector<TWinControl*> inner = c->TabList();
        out.insert(out.end(), inner.begin(), inner.end());
    }
    return out;
}

// On a shown window, visible and enabled up to it.
bool TWinControl::CanFocus() const
{
    // The walk starts at this control itself, not at its parent.
    if (!Host())
        return false;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const
{
    TControlHost* host = Host();
    return host && host->ActiveControl() == this;
}

void TWinControl::SetFocus()
{
    TControlHost* host = Host();
    // Without a host the call is silently ignored; with a host, a control that cannot take focus
    // throws.
    if (!host)
        return;
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    host->TakeFocus(this);
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::KeyDown(WORD& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TWinControl::Resize()
{
    // The loops run over copies of the lists, so changes to them during AnchorTo do not disturb
    // iteration.
    int w = ClientWidth(), h = ClientHeight();
    // While loading, neither anchoring nor aligning runs; Loaded performs the alignment
    // afterwards.
    if (!IsLoading()) {
        for (TControl* c : std::vector<TControl*>(FControls))
            if (c->Align() == alNone)
                c->AnchorTo(w, h);
        for (TWinControl* c : std::vector<TWinControl*>(FWinControls))
            if (c->Align() == alNone)
                c->AnchorTo(w, h);
        AlignControls();
    }
    TControl::Resize();
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    // Runs after the base Loaded, because AlignControls returns at once while IsLoading is true.
    AlignControls();
}

void TWinControl::AlignControls()
{
    // FAligning stops reentry when a child's SetBounds leads back here.
    if (FAligning || IsLoading())
        return;
    FAligning = true;
    // Space is taken in a fixed order: top, bottom, left, right, then client-aligned controls
    // share what is left.
    RECT r = AlignRect();
    auto collect = [this](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* c : FControls)
            if (c->Visible() && c->Align() == align)
                list.push_back(c);
        for (TWinControl* c : FWinControls)
            if (c->Visible() && c->Align() == align)
                list.push_back(c);
        return list;
    };
    try {
        auto tops = collect(alTop);
        // Top-aligned controls are stacked in the order of their current Top, each keeping its
        // height at full width. For example, heights 20 and 30 starting at 0 land at 0 and 20 and
        // leave r.top at 50.
        std::stable_sort(tops.begin(), tops.end(), [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
        for (TControl* c : tops) {
            c->SetBounds(r.left, r.top, r.right - r.left, c->Height());
            r.top += c->Height();
        }
        auto bottoms = collect(alBottom);
        // Sorted by bottom edge, lowest first, so the lowest control stays at the bottom and the
        // rest stack upward.
        std::stable_sort(bottoms.begin(), bottoms.end(),
                         [](TControl* a, TControl* b) { return a->Top() + a->Height() > b->Top() + b->Height(); });
        for (TControl* c : bottoms) {
            c->SetBounds(r.left, r.bottom - c->Height(), r.right - r.left, c->Height());
            r.bottom -= c->Height();
        }
        auto lefts = collect(alLeft);
        std::stable_sort(lefts.begin(), lefts.end(), [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
        for (TControl* c : lefts) {
            // Left- and right-aligned controls span only the height left between the top and
            // bottom bands, clamped at 0.
            c->SetBounds(r.left, r.top, c->Width(), std::max(0, static_cast<int>(r.bottom - r.top)));
            r.left += c->Width();
        }
        auto rights = collect(alRight);
        std::stable_sort(rights.begin(), rights.end(),
                         [](TControl* a, TControl* b) { return a->Left() + a->Width() > b->Left() + b->Width(); });
        for (TControl* c : rights) {
            c->SetBounds(r.right - c->Width(), r.top, c->Width(), std::max(0, static_cast<int>(r.bottom - r.top)));
            r.right -= c->Width();
        }
        // Every client-aligned control gets the same remaining rectangle, clamped at zero size
        // when the sides overlap.
        for (TControl* c : collect(alClient))
            c->SetBounds(r.left, r.top, std::max(0, static_cast<int>(r.right - r.left)),
                         std::max(0, static_cast<int>(r.bottom - r.top)));
    } catch (...) {
        FAligning = false;
        throw;
    }
    FAligning = false;
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    // Only children that follow the parent's font are notified, in both lists.
    for (TControl* c : FControls)
        if (c->ParentFont())
            c->ParentColorOrFontChanged();
    for (TWinControl* c : FWinControls)
        if (c->ParentFont())
            c->ParentColorOrFontChanged();
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    for (TControl* c : FControls)
        if (c->ParentColor())
            c->ParentColorOrFontChanged();
    for (TWinControl* c : FWinControls)
        if (c->ParentColor())
            c->ParentColorOrFontChanged();
}

void TWinControl::EnabledChanged()
{
    TControl::EnabledChanged();
    // A disabled control keeps no focus; the next Tab starts from the beginning.
    if (!Enabled())
        GiveUpFocus();
}

void TWinControl::PaintBackground(TCanvas* canvas)
{
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(ClientRect());
}

void TWinControl::PaintControl() { PaintBackground(ControlCanvas()); }

std::vector<TComponent*> TWinControl::GetChildren(TComponent* root) const
{
    std::vector<TComponent*> out = TControl::GetChildren(root);
    for (TControl* c : FControls)
        if (c->Owner() == root)
            out.push_back(c);
    for (TWinControl* c : FWinControls)
        if (c->Owner() == root)
            out.push_back(c);
    return out;
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

void TGraphicControl::PaintControl() { Paint(); }

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

void TCustomControl::PaintControl()
{
    // Opaque controls paint every pixel themselves, so the background fill is skipped.
    if (!ControlStyle().Contains(csOpaque))
        PaintBackground(ControlCanvas());
    Paint();
}
