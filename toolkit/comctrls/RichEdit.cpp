// SPDX-License-Identifier: MIT
// The rich-text box: shows a document read by ParseRtf, each run in its own
// font, wrapped in the box's width, in a sunken field with an optional
// vertical scroll bar. It scrolls by whole lines.
#include "toolkit/look/ClassicLook.h"
#include "toolkit/stdctrls/ClassicScrollBar.h"
#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/comctrls/RichTextLayout.h"

#include <algorithm>

namespace {

// Thickness of the sunken edge on every side. TextArea insets the text by it, and PaintControl
// draws the edge over it last.
constexpr int EdgeWidth = 2;
// Room between the edge and the text.
constexpr int TextMargin = 1;
constexpr int WheelLines = 3;

}   // namespace

// Holds the cached layout and the scroll bar. When Valid is false, the next View() call rebuilds
// Lines from FParagraphs.
struct TRichEdit::TView {
    explicit TView(TControl* control) : Scroller(control, sbVertical) {}
    bool Valid = false;
    std::vector<TRichLine> Lines;
    TScrollBarTracker Scroller;
};

TRichEdit::TRichEdit(TComponent* owner) : TWinControl(owner), FView(std::make_unique<TView>(this))
{
    // Scroll bar moves go through Scrolled into SetTopLine, so dragging the bar is clamped the
    // same way as keys and the wheel.
    FView->Scroller.OnScroll = TScrollEvent::Of<&TRichEdit::Scrolled>(this);
    SetBounds(0, 0, 185, 89);
    SetColor(clWindow);
    SetTabStop(true);
}

// Defined here, where TView is a complete type, because destroying std::unique_ptr<TView> needs
// the complete type.
TRichEdit::~TRichEdit() = default;

void TRichEdit::LoadRtf(const std::string& rtf)
{
    FParagraphs = ParseRtf(rtf);
    // The new document is shown from its first line.
    FTopLine = 0;
    LayoutChanged();
}

std::string TRichEdit::PlainText() const
{
    std::string text;
    // CR LF goes between paragraphs, not after the last one: paragraphs "a" and "b" give "a\r\nb".
    // Tab and \v characters in runs are copied as they are.
    for (size_t i = 0; i < FParagraphs.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        for (const TRichRun& run : FParagraphs[i].Runs)
            text += run.Text;
    }
    return text;
}

void TRichEdit::SetScrollBars(TScrollStyle value)
{
    // When the value is unchanged, the method returns without a relayout.
    if (value == FScrollBars)
        return;
    FScrollBars = value;
    LayoutChanged();
}

void TRichEdit::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    LayoutChanged();
}

void TRichEdit::SetTopLine(int value)
{
    // Clamps to 0..MaxTopLine(). For example, with MaxTopLine() at 6, SetTopLine(8) gives 6 and
    // SetTopLine(-2) gives 0. MaxTopLine() may lay the text out first through View().
    value = std::clamp(value, 0, MaxTopLine());
    if (value == FTopLine)
        return;
    FTopLine = value;
    UpdateScroller();
    Invalidate();
}

void TRichEdit::Scrolled(TObject*, int position) { SetTopLine(position); }

int TRichEdit::VisualLineCount() const { return static_cast<int>(View().Lines.size()); }

// Besides marking the layout stale, this relays out at once: MaxTopLine() calls View(). The top
// line is then pulled back when the new layout has fewer lines, for example after the box is
// widened.
void TRichEdit::LayoutChanged()
{
    FView->Valid = false;
    FTopLine = std::min(FTopLine, MaxTopLine());
    UpdateScroller();
    Invalidate();
}

void TRichEdit::Resize()
{
    // A new size changes the wrapping width and the room for lines, so the layout is redone before
    // the inherited handling.
    LayoutChanged();
    TWinControl::Resize();
}

void TRichEdit::FontChanged()
{
    // Runs without a face of their own are drawn in the box's font.
    LayoutChanged();
    TWinControl::FontChanged();
}

// The area inside the edge, left of the scroll bar.
RECT TRichEdit::TextArea() const
{
    // For example, a control 185 wide with no scroll bar gives right = 183. The std::max calls
    // keep right and bottom from falling below the edge, so a tiny control gets an empty area
    // rather than an inverted one.
    int right = ClientWidth() - EdgeWidth;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        right -= ScrollBarSize;
    return Rect(EdgeWidth, EdgeWidth, std::max(EdgeWidth, right), std::max(EdgeWidth, ClientHeight() - EdgeWidth));
}

TRichEdit::TView& TRichEdit::View() const
{
    TView& view = *FView;
    if (!view.Valid) {
        RECT area = TextArea();
        // The wrapping width is the text area less the margin on both sides: 181 - 2 = 179 for the
        // 185-wide box. It is at least 1, so the layout always gets a positive width.
        int width = static_cast<int>(area.right - area.left) - 2 * TextMargin;
        view.Lines = LayoutRichText(FParagraphs, *Font(), std::max(1, width), FWordWrap);
        view.Valid = true;
    }
    return view;
}

// The first line from which the rest of the document fits in the box.
int TRichEdit::MaxTopLine() const
{
    const std::vector<TRichLine>& lines = View().Lines;
    RECT area = TextArea();
    int room = static_cast<int>(area.bottom - area.top);
    int used = 0;
    int first = static_cast<int>(lines.size());
    while (first > 0 && used + lines[static_cast<size_t>(first - 1)].Height <= room) {
        used += lines[static_cast<size_t>(first - 1)].Height;
        --first;
    }
    return std::min(first, std::max(0, static_cast<int>(lines.size()) - 1));
}

// Whole lines shown from the top line on; at least one.
int TRichEdit::PageLines() const
{
    const std::vector<TRichLine>& lines = View().Lines;
    RECT area = TextArea();
    int room = static_cast<int>(area.bottom - area.top);
    int count = 0, used = 0;
    for (size_t i = static_cast<size_t>(FTopLine); i < lines.size() && used + lines[i].Height <= room; ++i) {
        used += lines[i].Height;
        ++count;
    }
    return std::max(1, count);
}

// The scroll bar counts lines; its last position shows the end of the document.
void TRichEdit::UpdateScroller()
{
    TScrollBarTracker& scroller = FView->Scroller;
    RECT area = TextArea();
    // The bar sits just right of the text area and spans the height inside the edge. Without a
    // vertical bar, its bounds become an empty rectangle.
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        scroller.SetBounds(Rect(area.right, EdgeWidth, area.right + ScrollBarSize, ClientHeight() - EdgeWidth));
    else
        scroller.SetBounds(RECT{});
    int lines = VisualLineCount();
    // With 10 lines and MaxTopLine() at 5, the values passed are 0, 9, a page of 5, and the top
    // line.
    scroller.SetInfo(TScrollInfo{0, std::max(0, lines - 1), std::max(1, lines - MaxTopLine()), FTopLine});
}

void TRichEdit::PaintControl()
{
    TCanvas* canvas = ControlCanvas();
    // The whole client area is filled with the box's colour before any text is drawn.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());

    const TView& view = View();
    RECT area = TextArea();
    int y = area.top;
    // One font object serves every fragment; AssignRunFont rebuilds it from the box's font each
    // time.
    TFont font;
    // Drawing stops once y reaches the bottom. A partly visible last line is still drawn, clipped
    // by TextRect to the text area.
    for (size_t i = static_cast<size_t>(FTopLine); i < view.Lines.size() && y < area.bottom; ++i) {
        const TRichLine& line = view.Lines[i];
        for (const TRichFragment& fragment : line.Fragments) {
            AssignRunFont(font,
                          FParagraphs[static_cast<size_t>(fragment.Paragraph)].Runs[static_cast<size_t>(fragment.Run)],
                          *Font());
            if (!IsEnabledInTree())
                font.SetColor(clGrayText);
            canvas->SetFont(&font);
            canvas->Brush()->SetStyle(bsClear);
            // Puts each fragment's baseline on the line's baseline. For a line ascent of 15 and a
            // fragment ascent of 11, the fragment's top is 4 pixels below the line's top.
            canvas->TextRect(area, area.left + TextMargin + fragment.X, y + line.Ascent - fragment.Ascent,
                             fragment.Text);
        }
        y += line.Height;
    }

    // The scroll bar and the edge are drawn after the text so that they lie on top of it.
    FView->Scroller.Paint(canvas);
    RECT edge = ClientRect();
    DrawEdge(canvas, edge, ekSunken);
}

// ---- scrolling by keys, wheel and scroll bar ----

void TRichEdit::KeyDown(WORD& key, TShiftState shift)
{
    // The inherited call can run handlers; if self then tests false, the method stops before
    // touching any member.
    TComponentRef<TRichEdit> self = this;
    TWinControl::KeyDown(key, shift);
    if (!self)
        return;
    bool ctrl = shift.Contains(ssCtrl);
    switch (key) {
    case VK_UP: SetTopLine(FTopLine - 1); break;
    case VK_DOWN: SetTopLine(FTopLine + 1); break;
    case VK_PRIOR: SetTopLine(FTopLine - PageLines()); break;
    case VK_NEXT: SetTopLine(FTopLine + PageLines()); break;
    case VK_HOME:
    case VK_END:
        // Home and End scroll only with Ctrl. Otherwise key is left as it is for other handlers.
        if (!ctrl)
            return;
        SetTopLine(key == VK_HOME ? 0 : MaxTopLine());
        break;
    default: return;
    }
    // Clearing key marks it as handled.
    key = 0;
}

void TRichEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TComponentRef<TRichEdit> self = this;
    TWinControl::MouseDown(button, shift, x, y);
    if (!self)
        return;
    // Only the left button reaches the scroll bar.
    if (button == mbLeft)
        FView->Scroller.MouseDown(x, y);
}

void TRichEdit::MouseMove(TShiftState shift, int x, int y)
{
    TComponentRef<TRichEdit> self = this;
    TWinControl::MouseMove(shift, x, y);
    if (!self)
        return;
    FView->Scroller.MouseMove(x, y);
}

void TRichEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TComponentRef<TRichEdit> self = this;
    TWinControl::MouseUp(button, shift, x, y);
    if (!self)
        return;
    if (button == mbLeft)
        FView->Scroller.MouseUp(x, y);
}

void TRichEdit::MouseWheel(TShiftState shift, int steps) { SetTopLine(FTopLine - steps * WheelLines); }
