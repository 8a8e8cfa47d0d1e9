// SPDX-License-Identifier: MIT
// The classic window frame: a raised edge with the sizing border's face
// inside it, the caption bar in the active or inactive colours with the icon
// and the bold title, and the caption buttons with their glyphs.
#include "toolkit/look/ClassicLook.h"
#include "toolkit/forms/FormFrame.h"

#include <array>

namespace {

// Sets the brush to solid each time because PaintTitle leaves it clear, and the buttons' glyphs
// are painted after the title.
void Fill(TCanvas* canvas, const RECT& r, TColor color)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(r);
}

// A glyph as rows of '#' (ink) and '.' (none), drawn centred in r.
template <size_t Rows>
void PaintGlyph(TCanvas* canvas, const RECT& r, const std::array<const char*, Rows>& rows, TColor color)
{
    // The width comes from the first row, so every row must be that long; an 8 by 7 glyph in a 16
    // by 14 rectangle starts 4 pixels right and 3 down, and each '#' is filled as a 1 by 1
    // rectangle.
    int width = static_cast<int>(std::char_traits<char>::length(rows[0]));
    int left = r.left + (r.right - r.left - width) / 2;
    int top = r.top + (r.bottom - r.top - static_cast<int>(Rows)) / 2;
    for (size_t y = 0; y < Rows; ++y)
        for (int x = 0; x < width; ++x)
            if (rows[y][x] == '#')
                Fill(canvas, Bounds(left + x, top + static_cast<int>(y), 1, 1), color);
}

constexpr std::array<const char*, 7> CloseGlyph{
    "##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##",
};
// Used for the close button on the small captions of tool windows.
constexpr std::array<const char*, 5> SmallCloseGlyph{
    "##..##", ".####.", "..##..", ".####.", "##..##",
};
constexpr std::array<const char*, 9> MaximizeGlyph{
    "#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#########",
};
constexpr std::array<const char*, 9> RestoreGlyph{
    "...######", "...######", "...#....#", "######..#", "######..#", "#....####", "#....#...", "#....#...", "######...",
};
// The blank rows keep the bar at the bottom of a 9-row box once centred, where the maximise
// glyph's bottom line falls.
constexpr std::array<const char*, 9> MinimizeGlyph{
    "......", "......", "......", "......", "......", "......", "......", "######", "######",
};

// Empty rectangles are skipped, so frames without minimise and maximise draw only the close
// button; the glyph is centred in the face DrawButtonFace returns, so it follows that face.
void PaintButton(TCanvas* canvas, const RECT& r, int area, const TFrameLayout& layout, const TFrameLook& look)
{
    if (IsRectEmpty(r))
        return;
    // A pushed face comes back shifted one pixel right and down.
    RECT face = DrawButtonFace(canvas, r, look.PushedButton == area, false);
    switch (area) {
    case HTCLOSE:
        if (layout.SmallCaption)
            PaintGlyph(canvas, face, SmallCloseGlyph, clBtnText);
        else
            PaintGlyph(canvas, face, CloseGlyph, clBtnText);
        break;
    case HTMAXBUTTON: PaintGlyph(canvas, face, look.Maximized ? RestoreGlyph : MaximizeGlyph, clBtnText); break;
    case HTMINBUTTON: PaintGlyph(canvas, face, MinimizeGlyph, clBtnText); break;
    default: break;
    }
}

// Writes straight into the device context's pixel bits: each pixel is shifted by the context's
// Origin, dropped outside its Clip, and copied with the top byte cleared when that byte is
// nonzero, with no blending. Icons larger than r are cropped.
void PaintIcon(TCanvas* canvas, const RECT& r, const TBitmap* icon)
{
    if (!icon || IsRectEmpty(r))
        return;
    HDC dc = canvas->Handle();
    if (!dc)
        return;
    for (int y = 0; y < icon->Height() && y < r.bottom - r.top; ++y) {
        const uint32_t* source = icon->ScanLine(y);
        for (int x = 0; x < icon->Width() && x < r.right - r.left; ++x) {
            POINT at{dc->Origin.x + r.left + x, dc->Origin.y + r.top + y};
            bool clipped = at.x < dc->Clip.left || at.x >= dc->Clip.right || at.y < dc->Clip.top ||
                           at.y >= dc->Clip.bottom;
            if (!clipped && (source[x] >> 24) != 0)
                dc->Bits[static_cast<size_t>(at.y) * dc->Stride + at.x] = source[x] & 0x00FFFFFF;
        }
    }
}

// The bold title goes over the caption colour with a clear brush; text too long for the Title
// rectangle ends in an ellipsis.
void PaintTitle(TCanvas* canvas, const TFrameLayout& layout, const TFrameLook& look)
{
    if (IsRectEmpty(layout.Title))
        return;
    TFont font;
    font.SetName("MS Sans Serif");
    font.SetHeight(-11);
    font.SetStyle(TFontStyles{fsBold});
    font.SetColor(look.Active ? clCaptionText : clInactiveCaptionText);
    canvas->SetFont(&font);
    canvas->Brush()->SetStyle(bsClear);
    RECT r = layout.Title;
    canvas->DrawText(look.Title, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}   // namespace

void PaintFrame(TCanvas* canvas, const TFrameLayout& layout, const TFrameLook& look)
{
    // A frame with no border and no caption, as for bsNone, paints nothing.
    if (layout.Border == 0 && IsRectEmpty(layout.Caption))
        return;
    RECT r = layout.Window;
    DrawEdge(canvas, r, ekRaisedSoft);
    // The rest of the border and the line under the caption show the frame's face.
    RECT inside = Rect(r.left, r.top, r.right, layout.MenuBar.top);
    Fill(canvas, inside, clBtnFace);
    for (const RECT& side :
         {Rect(r.left, r.top, layout.Client.left, r.bottom), Rect(layout.Client.right, r.top, r.right, r.bottom),
          Rect(r.left, layout.Client.bottom, r.right, r.bottom)})
        Fill(canvas, side, clBtnFace);
    // Without a caption only the edge and the face are drawn.
    if (IsRectEmpty(layout.Caption))
        return;
    // Drawn over the face fill, so only the bar itself takes the caption colour; the icon and
    // title come before the buttons, which are painted last.
    Fill(canvas, layout.Caption, look.Active ? clActiveCaption : clInactiveCaption);
    PaintIcon(canvas, layout.Icon, look.Icon);
    PaintTitle(canvas, layout, look);
    PaintButton(canvas, layout.MinimizeButton, HTMINBUTTON, layout, look);
    PaintButton(canvas, layout.MaximizeButton, HTMAXBUTTON, layout, look);
    PaintButton(canvas, layout.CloseButton, HTCLOSE, layout, look);
}
