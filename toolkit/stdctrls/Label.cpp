// SPDX-License-Identifier: MIT
// Labels: a caption painted on the parent's surface.
#include "toolkit/look/ClassicLook.h"
#include "toolkit/stdctrls/StdCtrls.h"

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 65, 17);
    SetColor(clBtnFace);
    SetParentColor(true);
    // With AutoSize on, AdjustBounds makes the bounds follow the caption.
    SetAutoSize(true);
    // While FKeepInitialSize is true, CanAutoSize refuses and the bounds stay as set.
    FKeepInitialSize = false;
}

void TLabel::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout value)
{
    if (value == FLayout)
        return;
    FLayout = value;
    Invalidate();
}

void TLabel::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    // Wrapping changes both the measured size and which side stays fixed, so the bounds are
    // recomputed.
    AdjustBounds();
    Invalidate();
}

void TLabel::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    Invalidate();
}

void TLabel::SetShowAccelChar(bool value)
{
    if (value == FShowAccelChar)
        return;
    FShowAccelChar = value;
    // Without DT_NOPREFIX an ampersand marks the accelerator and is not drawn, so the text width
    // changes.
    AdjustBounds();
    Invalidate();
}

void TLabel::SetFocusControl(TWinControl* value) { FFocusControl = value; }

unsigned TLabel::TextFlags() const
{
    // Measuring and painting share these flags, so the auto-sized bounds fit what is drawn. Left
    // alignment adds no flag because DT_LEFT is zero.
    unsigned flags = DT_EXPANDTABS;
    if (FWordWrap)
        flags |= DT_WORDBREAK;
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    if (FAlignment == taCenter)
        flags |= DT_CENTER;
    else if (FAlignment == taRightJustify)
        flags |= DT_RIGHT;
    return flags;
}

bool TLabel::CanAutoSize(int& newWidth, int& newHeight)
{
    if (FKeepInitialSize)
        return false;
    // An aligned label is stretched by its parent along the aligned side; only the other side follows the text.
    TAlign align = Align();
    // Word wrap keeps the width, so the text wraps inside it and only the height follows.
    bool keepWidth = FWordWrap || align == alTop || align == alBottom || align == alClient;
    bool keepHeight = align == alLeft || align == alRight || align == alClient;
    // The current width is passed in as the wrap width, which matters only when DT_WORDBREAK is
    // set.
    TSize size = MeasureText(Font(), Caption(), TextFlags(), newWidth);
    if (!keepWidth)
        newWidth = size.cx;
    if (!keepHeight)
        newHeight = size.cy;
    return true;
}

void TLabel::AdjustBounds()
{
    // During loading this is skipped, and Loaded runs it once when loading ends.
    if (!AutoSize() || IsLoading())
        return;
    int width = Width(), height = Height();
    if (!CanAutoSize(width, height))
        return;
    int left = Left();
    // A free, non-wrapping label resizes around its alignment: right-aligned keeps its right edge,
    // centred keeps its centre. For example, a centred label at Left 10 and Width 65 whose text
    // measures 41 moves to 10 + (65-41)/2 = 22.
    if (Align() == alNone && !FWordWrap) {
        if (FAlignment == taRightJustify)
            left = Left() + Width() - width;
        else if (FAlignment == taCenter)
            left = Left() + (Width() - width) / 2;
    }
    SetBounds(left, Top(), width, height);
}

void TLabel::TextChanged()
{
    AdjustBounds();
    Invalidate();
}

void TLabel::FontChanged()
{
    AdjustBounds();
    Invalidate();
}

void TLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::Paint()
{
    TCanvas* canvas = Canvas();
    RECT r = ClientRect();
    if (!FTransparent) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(r);
    }
    canvas->SetFont(Font());
    unsigned flags = TextFlags();
    // Centre and bottom layouts measure the text at the client width and push the top down by half
    // or all of the spare height. Text taller than the label gives a negative room, which moves
    // the text up.
    if (FLayout != tlTop) {
        int textHeight = MeasureText(Font(), Caption(), flags, r.right - r.left).cy;
        int room = (r.bottom - r.top) - textHeight;
        r.top += FLayout == tlCenter ? room / 2 : room;
    }
    DrawCaption(canvas, Caption(), r, flags, IsEnabledInTree(), Font()->Color());
}

bool TLabel::AcceleratorPressed()
{
    // Returns false, and moves no focus, when prefixes are not shown, when there is no
    // FocusControl, or when that control cannot take focus.
    if (!FShowAccelChar || !FFocusControl || !FFocusControl->CanFocus())
        return false;
    FFocusControl->SetFocus();
    return true;
}
