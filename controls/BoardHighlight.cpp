// SPDX-License-Identifier: MIT
#include "controls/BoardHighlight.h"
#include "controls/BoardImage.h"
#include "controls/PopupForm.h"
#include "controls/RadioPanel.h"
#include "controls/ShadeRing.h"

#include "toolkit/forms/Menus.h"

namespace {

struct TTypeLook {
    TColor Color;
    float Idle;
    float Hot;
    float Lit;
};

TTypeLook LookOf(THighlightType type)
{
    switch (type) {
    case htOptions: return {0x00FF0000, 0.25f, 1.0f, 0.5f};
    case htCalibration: return {0x000000FF, 0.5f, 1.0f, 0.75f};
    case htSettings:
    default: return {0x0000FFFF, 0.5f, 1.0f, 0.75f};
    }
}

}   // namespace

TBoardHighlight::TBoardHighlight(TComponent* owner)
    : TGraphicControl(owner), FIdleBitmap(std::make_unique<TBitmap>()), FHotBitmap(std::make_unique<TBitmap>()),
      FLitBitmap(std::make_unique<TBitmap>())
{
    SetControlStyle(ControlStyle().With(csReplicatable));
    SetBounds(Left(), Top(), 65, 65);
    FIdleBitmap->SetPixelFormat(pf32bit);
    FHotBitmap->SetPixelFormat(pf32bit);
    FLitBitmap->SetPixelFormat(pf32bit);
    SetHighlightType(htSettings);
}

TRadioPanel* TBoardHighlight::RadioPanel() const { return FRadioPanel; }

TPopupForm* TBoardHighlight::Popup() const { return FPopup; }

TMainMenu* TBoardHighlight::Menu() const { return FMenu; }

void TBoardHighlight::SetHighlightType(THighlightType value)
{
    if (value == FHighlightType)
        return;
    FHighlightType = value;
    TTypeLook look = LookOf(value);
    FColor = look.Color;
    FIdleIntensity = look.Idle;
    FHotIntensity = look.Hot;
    FLitIntensity = look.Lit;
    Invalidate();
}

void TBoardHighlight::SetTitle(const std::string& value)
{
    if (value == FTitle)
        return;
    FTitle = value;
    FPopupCaption = StripAmpersands(value);
    FMenuName = MakeIdentifier(value);
}

// ---- twins ----

bool TBoardHighlight::SharesEntryWith(const TBoardHighlight& other) const
{
    return other.FTitle == FTitle && other.FHighlightType == FHighlightType;
}

bool TBoardHighlight::IsTwinOf(const TControl* other) const
{
    TWinControl* parent = Parent();
    if (!other || !parent || other->Parent() != parent || !AsExactly<TBoardImage>(parent) ||
        !AsExactly<TBoardHighlight>(this))
        return false;
    const TBoardHighlight* highlight = AsExactly<TBoardHighlight>(other);
    return highlight && SharesEntryWith(*highlight);
}

std::vector<TBoardHighlight*> TBoardHighlight::Twins() const
{
    std::vector<TBoardHighlight*> twins;
    TWinControl* parent = Parent();
    if (!AsExactly<TBoardImage>(parent))
        return twins;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* child = parent->Controls(i);
        if (IsTwinOf(child))
            twins.push_back(static_cast<TBoardHighlight*>(child));
    }
    return twins;
}

// ---- painting ----

void TBoardHighlight::BuildBitmaps()
{
    // What lies under the circle on the form's surface: the photograph and
    // any circle painted before this one. It is read wherever the parents let
    // the circle show, not only where this paint pass may draw, because the
    // board image may have moved under the circle within the same pass.
    HDC here = Canvas()->Handle();
    DeviceContext under;
    if (here) {
        under = *here;
        under.Clip = VisibleSurfaceRect();
    }
    struct TImage {
        TBitmap* Bitmap;
        float Intensity;
        bool Hot;
    };
    for (const TImage& image :
         {TImage{FIdleBitmap.get(), FIdleIntensity, false}, TImage{FHotBitmap.get(), FHotIntensity, true},
          TImage{FLitBitmap.get(), FLitIntensity, false}}) {
        image.Bitmap->SetSize(Width(), Height());
        if (here)
            BitBlt(image.Bitmap->Canvas()->Handle(), 0, 0, Width(), Height(), &under, 0, 0, SRCCOPY);
        ShadeRing(image.Bitmap, FColor, image.Intensity, image.Hot);
    }
}

void TBoardHighlight::PrepareHighlight()
{
    BuildBitmaps();
    auto* image = AsExactly<TBoardImage>(Parent());
    FMenu = image ? image->Menu() : nullptr;
    if (image)
        AddToMenu();
}

void TBoardHighlight::Paint()
{
    if (!IsDesigning()) {
        if (!FPrepared) {
            PrepareHighlight();
            FPrepared = true;
        }
    } else {
        BuildBitmaps();
    }
    TBitmap* image = FPopupActive && FLit   ? FHotBitmap.get()
                     : FPopupActive != FLit ? FLitBitmap.get()
                                            : FIdleBitmap.get();
    BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), image->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// ---- mouse ----

void TBoardHighlight::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER: CMMouseEnter(message); break;
    case CM_MOUSELEAVE: CMMouseLeave(message); break;
    default: TGraphicControl::WndProc(message); break;
    }
}

void TBoardHighlight::CMMouseEnter(TMessage& message)
{
    if (FLit)
        return;
    FLit = true;
    Invalidate();
    if (FCreatePopup)
        ShowPopup();
    // WParam 1 marks a notification passed on by a twin: it goes no further.
    if (message.WParam == 1)
        return;
    for (TBoardHighlight* twin : Twins())
        twin->Perform(CM_MOUSEENTER, 1, 0);
}

bool TBoardHighlight::CursorInPopup() const
{
    POINT p;
    GetCursorPos(&p);
    RECT popup = FPopup->BoundsRect();
    return PtInRect(&popup, p);
}

void TBoardHighlight::CMMouseLeave(TMessage& message)
{
    if (!FLit)
        return;
    if (FPopup && !FPinned) {
        if (CursorInPopup()) {
            // Straight from the circle into its popup: the popup stays until the mouse leaves it.
            FPopup->SetCloseOnLeave(true);
            PinPopup();
        } else {
            FPopup->Close();
        }
    }
    if (message.WParam == 1)
        return;
    for (TBoardHighlight* twin : Twins())
        twin->Perform(CM_MOUSELEAVE, 1, 0);
}

void TBoardHighlight::Click()
{
    TComponentRef<TBoardHighlight> self = this;
    TGraphicControl::Click();
    if (!self)
        return;
    PinPopup();
}

// ---- pinning, activation ----

void TBoardHighlight::PinPopup()
{
    if (FPopup) {
        FPinned = true;
        SetMenuCheck(true);
    }
    for (TBoardHighlight* twin : Twins())
        twin->PinAndFocus();
}

void TBoardHighlight::PinAndFocus()
{
    if (!FPopup)
        return;
    FPinned = true;
    SetMenuCheck(true);
    // A popup closed while the mouse stayed on its circle opens again: a
    // click asks for it, and the checked menu entry says it is open.
    if (!FPopup->Visible())
        FPopup->Show();
    FPopup->SetFocus();
}

void TBoardHighlight::SetPopupActive(bool active, bool propagate)
{
    FPopupActive = active;
    BringToFront();
    Invalidate();
    if (!propagate)
        return;
    // Bringing a twin to the front reorders the parent's children: walk a copy.
    for (TBoardHighlight* twin : Twins())
        if (twin != this)
            twin->SetPopupActive(active, false);
}

void TBoardHighlight::Unlight()
{
    FLit = false;
    Invalidate();
}
