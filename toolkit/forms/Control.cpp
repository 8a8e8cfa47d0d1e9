#include "toolkit/forms/Controls.h"
#include "toolkit/forms/Forms.h"

#include <algorithm>

TControl::TControl(TComponent* owner)
    : TComponent(owner), FConstraints(std::make_unique<TSizeConstraints>()), FFont(std::make_unique<TFont>())
{
    FFont->OnChange = TNotifyEvent::Of<&TControl::FontChangedHandler>(this);
    FConstraints->OnChange = TNotifyEvent::Of<&TControl::ConstraintsChanged>(this);
}

void TControl::BeforeDestruction()
{
    if (Application)
        Application->ForgetControl(this);
    TComponent::BeforeDestruction();
    if (FParent) {
        Invalidate();
        FParent->RemoveControl(this);
    }
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenu)
        FPopupMenu = nullptr;
}

void TControl::Loaded()
{
    TComponent::Loaded();
    UpdateAnchorRules();
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* parent)
{
    if (auto* w = dynamic_cast<TWinControl*>(parent))
        SetParent(w);
}

TCustomForm* TControl::ParentForm() const
{
    const TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(c));
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    for (TWinControl* p = parent; p; p = p->FParent)
        if (p == this)
            throw EInvalidOperation("A control cannot have itself as its parent");
    TCustomForm* oldForm = FParent ? ParentForm() : nullptr;
    if (FParent) {
        Invalidate();
        FParent->RemoveControl(this);
    }
    if (parent) {
        parent->InsertControl(this);
        ParentColorOrFontChanged();
        UpdateAnchorRules();
        if (FAlign != alNone)
            parent->AlignControls();
        Invalidate();
    }
    if (FVisible) {
        if (oldForm)
            oldForm->RecheckMouseLater();
        PlacementChanged();
    }
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (width < 0)
        width = 0;
    if (height < 0)
        height = 0;
    if (FAutoSize && !IsLoading()) {
        int w = width, h = height;
        if (CanAutoSize(w, h)) {
            width = w;
            height = h;
        }
    }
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
    Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Invalidate();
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
    TCustomForm* form = ParentForm();
    if (form && form != this)
        form->RecheckMouseLater();
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

POINT TControl::ClientOrigin() const
{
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
    if (FAnchorParentWidth < 0) {
        UpdateAnchorRules();
        return;
    }
    int l, w, t, h;
    AnchorAxis(FAnchors.Contains(akLeft), FAnchors.Contains(akRight), FAnchorBounds.left,
               FAnchorBounds.right - FAnchorBounds.left, FAnchorParentWidth, parentWidth, l, w);
    AnchorAxis(FAnchors.Contains(akTop), FAnchors.Contains(akBottom), FAnchorBounds.top,
               FAnchorBounds.bottom - FAnchorBounds.top, FAnchorParentHeight, parentHeight, t, h);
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
    if (!FVisible)
        if (TCustomForm* form = ParentForm())
            if (form != this && form->ActiveControl() &&
                (form->ActiveControl() == this ||
                 (dynamic_cast<TWinControl*>(this) &&
                  static_cast<TWinControl*>(this)->ContainsControl(form->ActiveControl()))))
                form->SetActiveControl(nullptr);
}

bool TControl::Showing() const
{
    if (!FVisible)
        return false;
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
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FEnabled)
            return false;
    return true;
}

void TControl::SetColor(TColor value)
{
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
    if (FParentFont && !(*FFont == *FParent->Font())) {
        FFont->Assign(FParent->Font());
        FParentFont = true;   // Assign raised OnChange, which cleared it
    }
}

void TControl::FontChangedHandler(TObject*)
{
    FParentFont = false;
    FontChanged();
}

void TControl::FontChanged()
{
    AdjustSize();
    Invalidate();
}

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
    int x = FLeft, y = FTop;
    const TControl* c = this;
    if (dynamic_cast<const TCustomForm*>(c)) {
        auto* form = static_cast<const TCustomForm*>(c);
        POINT origin = form->ClientSurfaceOrigin();
        return Bounds(origin.x, origin.y, form->ClientWidth(), form->ClientHeight());
    }
    for (TWinControl* p = FParent; p; p = p->FParent) {
        if (auto* form = dynamic_cast<TCustomForm*>(p)) {
            POINT origin = form->ClientSurfaceOrigin();
            x += origin.x;
            y += origin.y;
            break;
        }
        x += p->FLeft;
        y += p->FTop;
    }
    return Bounds(x, y, FWidth, FHeight);
}

TCanvas* TControl::ControlCanvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TControlCanvas>(this);
    return FCanvas.get();
}

void TControl::Invalidate()
{
    if (!FVisible)
        return;
    TCustomForm* form = ParentForm();
    if (!form)
        return;
    for (TWinControl* p = FParent; p; p = p->FParent)
        if (!p->Visible())
            return;
    form->InvalidateSurface(SurfaceRect());
}

void TControl::Update()
{
    if (TCustomForm* form = ParentForm())
        form->PaintNow();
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
    auto move = [this](auto& list) {
        auto it = std::find(list.begin(), list.end(), this);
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
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

TShiftState TControl::ShiftFromWParam(WPARAM w, bool isDouble) const
{
    TShiftState s;
    if (w & MK_SHIFT)
        s.Include(ssShift);
    if (w & MK_CONTROL)
        s.Include(ssCtrl);
    if (w & MK_LBUTTON)
        s.Include(ssLeft);
    if (w & MK_RBUTTON)
        s.Include(ssRight);
    if (GetKeyState(VK_MENU) & 0x8000)
        s.Include(ssAlt);
    if (isDouble)
        s.Include(ssDouble);
    return s;
}

void TControl::WndProc(TMessage& m)
{
    int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
        if (FControlStyle.Contains(csClickEvents))
            FClicked = true;
        MouseDown(mbLeft, ShiftFromWParam(m.WParam, false), x, y);
        break;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click is never a click of its own.
        FClicked = false;
        if (FControlStyle.Contains(csDoubleClicks))
            DblClick();
        MouseDown(mbLeft, ShiftFromWParam(m.WParam, true), x, y);
        break;
    case WM_RBUTTONDOWN: MouseDown(mbRight, ShiftFromWParam(m.WParam, false), x, y); break;
    case WM_MOUSEMOVE: MouseMove(ShiftFromWParam(m.WParam, false), x, y); break;
    case WM_LBUTTONUP: {
        bool clicked = FClicked;
        FClicked = false;
        MouseUp(mbLeft, ShiftFromWParam(m.WParam, false), x, y);
        if (clicked && x >= 0 && y >= 0 && x < FWidth && y < FHeight)
            Click();
        break;
    }
    case WM_RBUTTONUP: MouseUp(mbRight, ShiftFromWParam(m.WParam, false), x, y); break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // A notification nobody here handles goes on to the parent, naming the control it came from.
        if (FParent)
            FParent->Perform(m.Msg, m.WParam, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
        break;
    default: break;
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
    FPainting = clip != nullptr;
    if (clip)
        FPaintClip = *clip;
}

void TControlCanvas::RequiredState()
{
    TCustomForm* form = FControl->ParentForm();
    TBitmap* surface = form ? form->Surface() : nullptr;
    if (!surface || surface->Width() == 0 || surface->Height() == 0) {
        ClearSurface();
        return;
    }
    RECT own = FControl->SurfaceRect();
    RECT clip = own;
    // Only what the parents show of the control can be drawn.
    for (TWinControl* p = FControl->Parent(); p; p = p->Parent())
        clip = IntersectRect(clip, p->SurfaceRect());
    if (FPainting)
        clip = IntersectRect(clip, FPaintClip);
    clip = IntersectRect(clip, Rect(0, 0, surface->Width(), surface->Height()));
    DeviceContext dc;
    dc.Bits = surface->Bits();
    dc.Width = surface->Width();
    dc.Height = surface->Height();
    dc.Stride = surface->Width();
    dc.Origin = POINT{own.left, own.top};
    dc.Clip = clip;
    SetSurface(dc);
}
