// SPDX-License-Identifier: MIT
// Group boxes: an etched frame with the caption set into its top edge.
#include "toolkit/look/ClassicLook.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <algorithm>

namespace {
constexpr int CaptionIndent = 8;   // from the left edge to the caption
constexpr int CaptionGap = 2;      // frame left open each side of the caption
// Pixels the frame takes at the left, right and bottom of the area where children are aligned.
constexpr int FrameWidth = 2;
}   // namespace

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 185, 105);
    SetColor(clBtnFace);
    SetParentColor(true);
}

// Measuring one digit makes the height depend only on the font: it is the same, and nonzero, for
// any caption, empty included.
int TGroupBox::CaptionHeight() const { return MeasureText(Font(), "0", DT_SINGLELINE).cy; }

RECT TGroupBox::AlignRect() const
{
    int width = ClientWidth(), height = ClientHeight();
    // Children start one pixel below the caption line. Clamping to the height keeps a very short
    // box from producing an inverted rectangle.
    int top = std::min(CaptionHeight() + 1, height);
    return Rect(FrameWidth, top, std::max(FrameWidth, width - FrameWidth), std::max(top, height - FrameWidth));
}

void TGroupBox::FontChanged()
{
    TCustomControl::FontChanged();
    // A new font changes CaptionHeight and so AlignRect, so the children are aligned again.
    AlignControls();
}

void TGroupBox::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    int captionHeight = CaptionHeight();
    RECT r = ClientRect();
    // The frame's top edge runs through the middle of the caption line; a caption height of 13
    // puts it at y 6.
    DrawEtchedFrame(canvas, Rect(r.left, r.top + captionHeight / 2, r.right, r.bottom));
    if (Caption().empty())
        return;
    TSize size = MeasureText(Font(), Caption(), DT_SINGLELINE);
    RECT text = Bounds(CaptionIndent, 0, size.cx, captionHeight);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    // Filling behind the caption, CaptionGap wider on each side, erases the frame's top edge under
    // the text.
    canvas->FillRect(Rect(text.left - CaptionGap, text.top, text.right + CaptionGap, text.bottom));
    // The enabled state passed on is that of the whole parent chain, not only this box.
    DrawCaption(canvas, Caption(), text, DT_SINGLELINE | DT_LEFT, IsEnabledInTree(), Font()->Color());
}
