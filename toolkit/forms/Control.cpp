// SPDX-License-Identifier: MIT
#include "toolkit/forms/Controls.h"

#include <algorithm>

TControl::TControl(TComponent* owner)
    : TComponent(owner), FConstraints(std::make_unique<TSizeConstraints>()), FFont(std::make_unique<TFont>())
{
    // Any font change clears ParentFont through FontChangedHandler. Any change to the constraints
    // applies them again through ConstraintsChanged.
    FFont->OnChange = TNotifyEvent::Of<&TControl::FontChangedHandler>(this);
    FConstraints->OnChange = TNotifyEvent::Of<&TControl::ConstraintsChanged>(this);
}

void TControl::BeforeDestruction()
{
    TComponent::BeforeDestruction();
    if (FParent) {
        // The old area is invalidated while the control still reaches its host through its parent.
        // After removal Host could no longer find it.
        Invalidate();
        FParent->RemoveControl(this);
    }
}

void TControl::Loaded()
{
    TComponent::Loaded();
    // UpdateAnchorRules does nothing while loading, so the anchor baseline is taken here once
    // loading is done.
    UpdateAnchorRules();
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* parent)
{
    if (auto* w = dynamic_cast<TWinControl*>(parent))
        SetParent(w);
}

TControlHost* TControl::Host() const
{
    TControl* c = const_cast<TControl*>(this);
    // Only the topmost control of the tree can be a host, so a control in a tree without one gets
    // a null Host.
    while (c->FParent)
        c = c->FParent;
    return c->AsHost();
}

TCustomForm* TControl::ParentForm() const
{
    TControlHost* host = Host();
    return host ? host->HostForm() : nullptr;
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    // Walking up from the new parent and finding this control would mean a cycle. The throw
    // happens before anything has changed.
    for (TWinControl* p = parent; p; p = p->FParent)
        if (p == this)
            throw EInvalidOperation("A control cannot have itself as its parent");
    // The old host must be taken now, because after the control is detached Host walks only from
    // the control itself.
    TControlHost* oldHost = FParent ? Host() : nullptr;
    if (FParent) {
        Invalidate();
        FParent->RemoveControl(this);
    }
    if (parent) {
        parent->InsertControl(this);
        // The control takes the new parent's colour and font where it inherits them, then records
        // its anchor baseline against that parent's client size.
        ParentColorOrFontChanged();
        UpdateAnchorRules();
        if (FAlign != alNone)
            parent->AlignControls();
        Invalidate();
    }
    if (FVisible) {
        // The host the control left looks again at which control is under the mouse.
        if (oldHost)
            oldHost->RecheckMouseLater();
        PlacementChanged();
    }
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (width < 0)
        width = 0;
    if (height < 0)
        height = 0;
    // The base CanAutoSize returns false, so the size passed in is kept unless a subclass proposes
    // one.
    if (FAutoSize && !IsLoading()) {
        int w = width, h = height;
        if (CanAutoSize(w, h)) {
            width = w;
            height = h;
        }
    }
    // The size goes through three steps in this order: autosize, then constraints, then the
    // OnCanResize veto. A veto restores the current size, but the new position still applies.
    FConstraints->Constrain(width, height);
    if (OnCanResize && (width != FWidth || height != FHeight)) {
        bool resize = true;
        OnCanResize(this, width, height, resize);
        if (!resize) {
            width = FWidth;
            height = FHeight;
        }
    }
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    bool resized = width != FWidth || height != FHeight;
    // Both the old rectangle and the new one are invalidated, so the area uncovered by the move is
    // repainted too.
    Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Invalidate();
    // While AnchorTo places the control, its recorded baseline is kept. Each later parent size is
    // then worked out from that baseline, so rounding does not build up.
    if (!FAnchoring)
        UpdateAnchorRules();
    if (resized)
        Resize();
    if (FParent && FAlign != alNone)
        FParent->AlignControls();
    if (FVisible)
        PlacementChanged();
}

void TControl::PlacementChanged()
{
    TControlHost* host = Host();
    // A host only rechecks the mouse for the controls on it, not for itself.
    if (host && !AsHost())
        host->RecheckMouseLater();
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

POINT TControl::ClientOrigin() const
{
    // A control without a parent is placed at its own Left and Top.
    if (!FParent)
        return POINT{FLeft, FTop};
    POINT p = FParent->ClientOrigin();
    return POINT{p.x + FLeft, p.y + FTop};
}

POINT TControl::ClientToScreen(POINT p) const
{
    POINT o = ClientOrigin();
    return POINT{p.x + o.x, p.y + o.y};
}

POINT TControl::ScreenToClient(POINT p) const
{
    POINT o = ClientOrigin();
    return POINT{p.x - o.x, p.y - o.y};
}

void TControl::SetAlign(TAlign value)
{
    if (value == FAlign)
        return;
    FAlign = value;
    if (FParent)
        FParent->AlignControls();
}

void TControl::SetAnchors(TAnchors value)
{
    if (value == FAnchors)
        return;
    FAnchors = value;
    UpdateAnchorRules();
}

void TControl::UpdateAnchorRules()
{
    if (!FParent || IsLoading())
        return;
    // The baseline is the current bounds together with the parent's client size at this moment.
    // AnchorTo scales from it.
    FAnchorBounds = BoundsRect();
    FAnchorParentWidth = FParent->ClientWidth();
    FAnchorParentHeight = FParent->ClientHeight();
}

namespace {
// One axis of the anchoring rule: both edges stretch, the far edge moves,
// the near edge stays, and with neither the centre keeps its proportion.
void AnchorAxis(bool nearEdge, bool farEdge, int start, int size, int oldParent, int newParent, int& outStart,
                int& outSize)
{
    // For example, start 100, size 40, with the parent growing from 400 to 800: both edges give
    // size 440, the far edge only gives start 500, and neither edge gives (120 * 800 / 400) - 20 =
    // 220.
    outStart = start;
    outSize = size;
    int delta = newParent - oldParent;
    if (nearEdge && farEdge)
        outSize = size + delta;
    else if (farEdge)
        outStart = start + delta;
    else if (!nearEdge && oldParent > 0)
        outStart = static_cast<int>((static_cast<int64_t>(start + size / 2) * newParent) / oldParent) - size / 2;
}
}   // namespace

void TControl::AnchorTo(int parentWidth, int parentHeight)
{
    // A negative recorded width means no baseline has been taken yet. This call records one from
    // the current bounds instead of moving the control.
    if (FAnchorParentWidth < 0) {
        UpdateAnchorRules();
        return;
    }
    int l, w, t, h;
    AnchorAxis(FAnchors.Contains(akLeft), FAnchors.Contains(akRight), FAnchorBounds.left,
               FAnchorBounds.right - FAnchorBounds.left, FAnchorParentWidth, parentWidth, l, w);
    AnchorAxis(FAnchors.Contains(akTop), FAnchors.Contains(akBottom), FAnchorBounds.top,
               FAnchorBounds.bottom - FAnchorBounds.top, FAnchorParentHeight, parentHeight, t, h);
    // The flag is reset on both paths, so an exception from SetBounds cannot leave the baseline
    // frozen.
    FAnchoring = true;
    try {
        SetBounds(l, t, w, h);
    } catch (...) {
        FAnchoring = false;
        throw;
    }
    FAnchoring = false;
}

void TControl::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    // AdjustSize runs SetBounds again with the current size, which gives CanAutoSize its chance to
    // change it.
    if (value)
        AdjustSize();
}

bool TControl::CanAutoSize(int& newWidth, int& newHeight) { return false; }

void TControl::AdjustSize()
{
    if (FAutoSize && !IsLoading())
        SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    // Invalidate does nothing for a hidden control. So the area is invalidated before hiding and
    // again after showing.
    if (!value)
        Invalidate();
    FVisible = value;
    VisibleChanged();
    if (value)
        Invalidate();
    if (FParent && FAlign != alNone)
        FParent->AlignControls();
    PlacementChanged();
}

void TControl::VisibleChanged()
{
    // A control that becomes hidden gives up the focus if it or one of its children has it.
    if (!FVisible)
        GiveUpFocus();
}

void TControl::GiveUpFocus()
{
    TControlHost* host = Host();
    if (!host || AsHost())
        return;
    // The walk goes up from the active control, so focus held by any child of this control is
    // cleared too.
    for (const TControl* c = host->ActiveControl(); c; c = c->FParent)
        if (c == this) {
            host->SetActiveControl(nullptr);
            return;
        }
}

bool TControl::Showing() const
{
    if (!FVisible)
        return false;
    // Without a parent this base version reports the control as not showing, even when it is
    // visible.
    return FParent ? FParent->Showing() : false;
}

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    EnabledChanged();
}

void TControl::EnabledChanged() { Invalidate(); }

bool TControl::IsEnabledInTree() const
{
    // A control counts as disabled if it or any of its ancestors is disabled.
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FEnabled)
            return false;
    return true;
}

void TControl::SetColor(TColor value)
{
    // Setting the same colour still turns ParentColor off, so a later change of the parent's
    // colour no longer overwrites it.
    if (value == FColor) {
        FParentColor = false;
        return;
    }
    FColor = value;
    FParentColor = false;
    ColorChanged();
}

void TControl::ColorChanged() { Invalidate(); }

void TControl::SetParentColor(bool value)
{
    if (value == FParentColor)
        return;
    FParentColor = value;
    // Turning inheritance on copies the parent's value at once. Turning it off keeps the current
    // value.
    if (value)
        ParentColorOrFontChanged();
}

void TControl::SetParentFont(bool value)
{
    if (value == FParentFont)
        return;
    FParentFont = value;
    if (value)
        ParentColorOrFontChanged();
}

void TControl::ParentColorOrFontChanged()
{
    if (!FParent)
        return;
    if (FParentColor && FColor != FParent->Color()) {
        FColor = FParent->Color();
        ColorChanged();
    }
    // The fonts are compared first so Assign, with its change notification, only runs when they
    // differ.
    if (FParentFont && !(*FFont == *FParent->Font())) {
        FFont->Assign(FParent->Font());
        FParentFont = true;   // Assign raised OnChange, which cleared it
    }
}

void TControl::FontChangedHandler(TObject*)
{
    // Any direct change to the font means it is no longer inherited from the parent.
    FParentFont = false;
    FontChanged();
}

void TControl::FontChanged()
{
    // The font can change an autosized control's natural size, so the size is worked out again
    // before the repaint.
    AdjustSize();
    Invalidate();
}

// SetBounds is run with the current bounds, so new limits take effect right away.
void TControl::ConstraintsChanged(TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); }

void TControl::SetText(const std::string& value)
{
    if (value == FText)
        return;
    FText = value;
    TextChanged();
}

void TControl::TextChanged() { Invalidate(); }

RECT TControl::SurfaceRect() const
{
    // For a host, the rectangle is its client area placed at the origin it reports on its own
    // surface.
    if (TControlHost* host = const_cast<TControl*>(this)->AsHost()) {
        POINT origin = host->ClientSurfaceOrigin();
        return Bounds(origin.x, origin.y, ClientWidth(), ClientHeight());
    }
    int x = FLeft, y = FTop;
    // Offsets are added up to the nearest host, and then that host's client origin is added. For
    // example, a control at (5, 5) in a panel at (10, 20) on a host with origin (0, 30) lands at
    // (15, 55).
    for (TWinControl* p = FParent; p; p = p->FParent) {
        if (TControlHost* host = p->AsHost()) {
            POINT origin = host->ClientSurfaceOrigin();
            x += origin.x;
            y += origin.y;
            break;
        }
        x += p->FLeft;
        y += p->FTop;
    }
    return Bounds(x, y, FWidth, FHeight);
}

RECT TControl::VisibleSurfaceRect() const
{
    RECT r = SurfaceRect();
    // Each ancestor clips the rectangle to its own surface rectangle.
    for (TWinControl* p = FParent; p; p = p->FParent)
        r = IntersectRect(r, p->SurfaceRect());
    return r;
}

TCanvas* TControl::ControlCanvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TControlCanvas>(this);
    return FCanvas.get();
}

void TControl::Invalidate()
{
    // Nothing is invalidated when the control is hidden, has no host, or has a hidden ancestor.
    if (!FVisible)
        return;
    TControlHost* host = Host();
    if (!host)
        return;
    for (TWinControl* p = FParent; p; p = p->FParent)
        if (!p->Visible())
            return;
    host->InvalidateSurface(SurfaceRect());
}

void TControl::Update()
{
    if (TControlHost* host = Host())
        host->PaintNow();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::PaintInPass()
{
    ++FPaintCount;
    PaintControl();
}

void TControl::BringToFront()
{
    if (!FParent)
        return;
    // Windowed and non-windowed siblings are kept in separate lists. This generic lambda moves the
    // control to the end of whichever list it is in, and the end is the front.
    auto move = [this](auto& list) {
        auto it = std::find(list.begin(), list.end(), this);
        // A control that is already last, or not found, is left where it is.
        if (it != list.end() && it + 1 != list.end()) {
            list.erase(it);
            list.push_back(static_cast<typename std::decay_t<decltype(list)>::value_type>(this));
        }
    };
    if (dynamic_cast<TWinControl*>(this))
        move(FParent->FWinControls);
    else
        move(FParent->FControls);
    Invalidate();
}

void TControl::SendToBack()
{
    if (!FParent)
        return;
    auto move = [this](auto& list) {
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end() && it != list.begin()) {
            list.erase(it);
            list.insert(list.begin(), static_cast<typename std::decay_t<decltype(list)>::value_type>(this));
        }
    };
    if (dynamic_cast<TWinControl*>(this))
        move(FParent->FWinControls);
    else
        move(FParent->FControls);
    Invalidate();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Result starts at 0 and stays 0 unless WndProc sets it.
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

namespace {

TShiftState ShiftOf(uint32_t modifiers)
{
    TShiftState s;
    if (modifiers & MK_SHIFT)
        s.Include(ssShift);
    if (modifiers & MK_CONTROL)
        s.Include(ssCtrl);
    if (modifiers & platform::ModAlt)
        s.Include(ssAlt);
    if (modifiers & MK_LBUTTON)
        s.Include(ssLeft);
    if (modifiers & MK_RBUTTON)
        s.Include(ssRight);
    return s;
}

// Button 3 is right, button 2 is middle, and any other number counts as left.
TMouseButton ButtonOf(int button) { return button == 3 ? mbRight : button == 2 ? mbMiddle : mbLeft; }

}   // namespace

void TControl::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // A notification nobody here handles goes on to the parent, naming the control it came from.
        if (FParent)
            FParent->Perform(m.Msg, m.WParam, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
        break;
    default: break;
    }
}

// Every handler here may free the control: what follows one looks first.
void TControl::DispatchMouse(const platform::MouseInput& input, POINT at)
{
    using Action = platform::MouseInput::Action;
    // self turns false once the control is freed. It is checked after each handler that might free
    // it.
    TComponentRef<TControl> self = this;
    TShiftState shift = ShiftOf(input.Modifiers);
    TMouseButton button = ButtonOf(input.Button);
    switch (input.What) {
    case Action::Press: {
        // Controls for which DoubleClickIsPress is true treat the second press as an ordinary
        // press.
        bool doubled = input.Double && !DoubleClickIsPress();
        if (button == mbLeft) {
            // The second press of a double click is never a click of its own.
            FClicked = !doubled && FControlStyle.Contains(csClickEvents);
            if (doubled && FControlStyle.Contains(csDoubleClicks)) {
                DblClick();
                if (!self)
                    return;
            }
        }
        // ssDouble is added for MouseDown even when the control does not take csDoubleClicks.
        if (doubled)
            shift.Include(ssDouble);
        MouseDown(button, shift, at.x, at.y);
        break;
    }
    case Action::Move: MouseMove(shift, at.x, at.y); break;
    case Action::Release: {
        RECT own = ClientRect();
        // A click needs a left press that armed FClicked and a release inside the control's own
        // client rectangle. It is decided before MouseUp, whose handler may free the control.
        bool clicked = button == mbLeft && FClicked && PtInRect(&own, at);
        if (button == mbLeft)
            FClicked = false;
        MouseUp(button, shift, at.x, at.y);
        if (self && clicked)
            Click();
        break;
    }
    case Action::Wheel: MouseWheel(shift, input.WheelSteps); break;
    case Action::Leave: break;
    }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

// ---- size constraints ----

void TSizeConstraints::Assign(const TPersistent* source)
{
    if (auto* o = dynamic_cast<const TSizeConstraints*>(source)) {
        FMaxHeight = o->FMaxHeight;
        FMaxWidth = o->FMaxWidth;
        FMinHeight = o->FMinHeight;
        FMinWidth = o->FMinWidth;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TSizeConstraints::SetMaxHeight(int value)
{
    if (value == FMaxHeight)
        return;
    FMaxHeight = value;
    // A value of 0 means no limit. A maximum set below the minimum pulls the minimum down to it,
    // so minimum never exceeds maximum.
    if (value > 0 && value < FMinHeight)
        FMinHeight = value;
    Changed();
}

void TSizeConstraints::SetMaxWidth(int value)
{
    if (value == FMaxWidth)
        return;
    FMaxWidth = value;
    if (value > 0 && value < FMinWidth)
        FMinWidth = value;
    Changed();
}

void TSizeConstraints::SetMinHeight(int value)
{
    if (value == FMinHeight)
        return;
    FMinHeight = value;
    // A minimum set above a nonzero maximum raises the maximum to match.
    if (FMaxHeight > 0 && value > FMaxHeight)
        FMaxHeight = value;
    Changed();
}

void TSizeConstraints::SetMinWidth(int value)
{
    if (value == FMinWidth)
        return;
    FMinWidth = value;
    if (FMaxWidth > 0 && value > FMaxWidth)
        FMaxWidth = value;
    Changed();
}

void TSizeConstraints::Constrain(int& width, int& height) const
{
    // Each limit applies only when it is above 0. For example, width 500 with a maximum of 300
    // becomes 300.
    if (FMaxWidth > 0 && width > FMaxWidth)
        width = FMaxWidth;
    if (FMinWidth > 0 && width < FMinWidth)
        width = FMinWidth;
    if (FMaxHeight > 0 && height > FMaxHeight)
        height = FMaxHeight;
    if (FMinHeight > 0 && height < FMinHeight)
        height = FMinHeight;
}

void TSizeConstraints::Changed()
{
    if (OnChange)
        OnChange(this);
}

// ---- the canvas of a control ----

void TControlCanvas::SetPaintClip(const RECT* clip)
{
    // A null clip ends the paint pass, and from then on only the parents' visible area limits
    // drawing.
    FPainting = clip != nullptr;
    if (clip)
        FPaintClip = *clip;
}

void TControlCanvas::RequiredState()
{
    TControlHost* host = FControl->Host();
    TBitmap* surface = host ? host->Surface() : nullptr;
    // With no surface, or one of zero size, the canvas is given no surface to draw on.
    if (!surface || surface->Width() == 0 || surface->Height() == 0) {
        ClearSurface();
        return;
    }
    RECT own = FControl->SurfaceRect();
    // Only what the parents show of the control can be drawn.
    RECT clip = FControl->VisibleSurfaceRect();
    if (FPainting)
        clip = IntersectRect(clip, FPaintClip);
    // The clip is also cut to the bitmap, so drawing never goes outside it.
    clip = IntersectRect(clip, Rect(0, 0, surface->Width(), surface->Height()));
    DeviceContext dc;
    dc.Bits = surface->Bits();
    dc.Width = surface->Width();
    dc.Height = surface->Height();
    // The stride equals the width, so the bitmap rows are taken to lie back to back.
    dc.Stride = surface->Width();
    // The origin is the control's top-left on the surface, so drawing uses the control's own
    // coordinates.
    dc.Origin = POINT{own.left, own.top};
    dc.Clip = clip;
    SetSurface(dc);
}
