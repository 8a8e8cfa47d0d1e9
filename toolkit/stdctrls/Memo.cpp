// SPDX-License-Identifier: MIT
// Memos: multi-line editing with word wrap, scroll bars and the wheel, and
// the Lines list kept in step with the text.
#include "toolkit/look/ClassicLook.h"
#include "toolkit/stdctrls/ClassicScrollBar.h"
#include "toolkit/stdctrls/EditLines.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <algorithm>

namespace {
constexpr int TextMargin = 2;   // left of the text, inside the border
constexpr int WheelLines = 3;   // lines one notch of the wheel scrolls
}   // namespace

TMemo::TMemo(TComponent* owner)
    : TCustomEdit(owner), FVertBar(std::make_unique<TScrollBarTracker>(this, sbVertical)),
      FHorzBar(std::make_unique<TScrollBarTracker>(this, sbHorizontal)), FLines(std::make_unique<TStringList>())
{
    // Lines and the text are kept in step both ways: edits to Lines reach the text through
    // LinesChanged, and text changes reach Lines through TextChanged.
    FLines->OnChange = TNotifyEvent::Of<&TMemo::LinesChanged>(this);
    FVertBar->OnScroll = TScrollEvent::Of<&TMemo::VerticalScrolled>(this);
    FHorzBar->OnScroll = TScrollEvent::Of<&TMemo::HorizontalScrolled>(this);
    FAutoSelect = false;
    // In multi-line mode Enter types CR LF and a paste keeps all of its lines.
    FEdit.SetMultiLine(true);
    SetBounds(0, 0, 185, 89);
}

TMemo::~TMemo() = default;

// ---- the text and its lines ----

void TMemo::TextChanged()
{
    TCustomEdit::TextChanged();
    // The wrapped lines are rebuilt lazily, and the column that Up and Down remember is forgotten.
    InvalidateLayout();
    FPreferredX = -1;
    // FSyncing stops the echo. Setting Lines raises LinesChanged, which returns while the flag is
    // set, and LinesChanged's own SetText comes back here and skips rewriting Lines.
    if (FSyncing)
        return;
    FSyncing = true;
    FLines->SetText(Text());
    FSyncing = false;
}

void TMemo::LinesChanged(TObject*)
{
    if (FSyncing)
        return;
    // The lines joined by CR LF, with no break after the last.
    std::string text = FLines->Text();
    // The list's text ends every line with CR LF, and the last break is dropped: the lines "a" and
    // "b" give "a\r\nb". An empty list gives an empty text.
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    const std::string& old = Text();
    // Lines count as appended when the new text extends the old, as "a" growing to "a\r\nb" does.
    // A change from empty text never counts.
    bool appended = !old.empty() && text.size() > old.size() && text.compare(0, old.size(), old) == 0;
    FSyncing = true;
    TCustomEdit::SetText(text);
    FSyncing = false;
    // Lines added at the end bring the caret after them, so that they show.
    if (appended)
        SetSelStart(static_cast<int>(Text().size()));
}

// The memo always asks the dialog for the arrow keys and characters, and for Enter only while
// FWantReturns is set.
unsigned TMemo::DialogCode() const { return dlgWantArrows | dlgWantChars | (FWantReturns ? dlgWantReturn : 0); }

// ---- properties ----

void TMemo::SetScrollBars(TScrollStyle value)
{
    if (value == FScrollBars)
        return;
    FScrollBars = value;
    // Scroll bars take room from the text area, so the wrap width, the bar positions and the
    // scroll offsets all follow.
    InvalidateLayout();
    PlaceScrollBars();
    ScrollCaretIntoView();
    Invalidate();
}

void TMemo::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    // Wrapped text never scrolls sideways, because MaxScrollX is then 0, so the offset returns to
    // the left.
    FScrollX = 0;
    InvalidateLayout();
    ScrollCaretIntoView();
    Invalidate();
}

void TMemo::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Invalidate();
}

void TMemo::SetTopLine(int value)
{
    // The clamp keeps the last page full: with 10 visual lines and 4 visible, the top line stays
    // between 0 and 6.
    value = std::clamp(value, 0, std::max(0, VisualLineCount() - VisibleLineCount()));
    if (value == FTopLine)
        return;
    FTopLine = value;
    Invalidate();
    UpdateScrollBars();
}

void TMemo::SetScrollX(int value)
{
    value = std::clamp(value, 0, MaxScrollX());
    if (value == FScrollX)
        return;
    FScrollX = value;
    Invalidate();
    UpdateScrollBars();
}

int TMemo::VisualLineCount() const { return static_cast<int>(VisualLines().size()); }

// ---- layout ----

RECT TMemo::TextArea() const
{
    // A single border takes 2 pixels on each side, and each bar shown takes ScrollBarSize from the
    // right or the bottom. The text starts TextMargin pixels in from the left border.
    int border = BorderStyle() == bsSingle ? 2 : 0;
    bool vertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool horizontal = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    int right = Width() - border - (vertical ? ScrollBarSize : 0);
    int bottom = Height() - border - (horizontal ? ScrollBarSize : 0);
    // The max keeps the area from turning inside out when the memo is very small.
    return Rect(border + TextMargin, border, std::max(border + TextMargin, right), std::max(border, bottom));
}

void TMemo::InvalidateLayout() { FLayoutValid = false; }

const std::vector<TEditLine>& TMemo::VisualLines() const
{
    if (!FLayoutValid) {
        RECT area = TextArea();
        // The wrap width is one pixel under the area width, and at least 1; 0 tells BreakLines not
        // to wrap. The result is cached until InvalidateLayout.
        int wrapWidth = FWordWrap ? std::max(1, static_cast<int>(area.right - area.left) - 1) : 0;
        FVisualLines = BreakLines(
            Text(), [this](char c) { return TextWidth(std::string_view(&c, 1)); }, wrapWidth);
        FLayoutValid = true;
    }
    return FVisualLines;
}

int TMemo::VisibleLineCount() const
{
    RECT area = TextArea();
    // Only whole lines count, with at least one: an area 85 pixels high with 16-pixel lines holds
    // 5.
    return std::max(1, static_cast<int>(area.bottom - area.top) / std::max(1, LineHeight()));
}

int TMemo::LineOf(int pos) const
{
    const std::vector<TEditLine>& lines = VisualLines();
    // The lines are sorted by start. upper_bound finds the first line starting after pos, and the
    // one before it holds pos, so a position at a wrap point belongs to the later line.
    auto after = std::upper_bound(lines.begin(), lines.end(), pos,
                                  [](int p, const TEditLine& line) { return p < line.Start; });
    return std::max(0, static_cast<int>(after - lines.begin()) - 1);
}

int TMemo::LineLeft(const TEditLine& line) const
{
    RECT area = TextArea();
    if (FAlignment == taLeftJustify)
        return area.left - FScrollX;
    std::string_view text = std::string_view(Text()).substr(static_cast<size_t>(line.Start),
                                                            static_cast<size_t>(line.Length));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int room = static_cast<int>(area.right - area.left) - TextWidth(text);
    return area.left - FScrollX + (FAlignment == taCenter ? room / 2 : room);
}

int TMemo::CaretX(int pos) const
{
    const TEditLine& line = VisualLines()[static_cast<size_t>(LineOf(pos))];
    std::string_view before = std::string_view(Text()).substr(static_cast<size_t>(line.Start),
                                                              static_cast<size_t>(pos - line.Start));
    // The caret's x is the line's left edge plus the width of the text before pos on the same
    // visual line.
    return LineLeft(line) + TextWidth(before);
}

int TMemo::IndexInLine(int lineIndex, int x) const
{
    const std::vector<TEditLine>& lines = VisualLines();
    const TEditLine& line = lines[static_cast<size_t>(lineIndex)];
    const std::string& text = Text();
    int end = line.Start + line.Length;
    // The end of a wrapped line is the start of the next: stop before it.
    if (line.BreakLength == 0 && lineIndex + 1 < static_cast<int>(lines.size()) && line.Length > 0)
        --end;
    int at = LineLeft(line);
    for (int i = line.Start; i < end; ++i) {
        int width = TextWidth(std::string_view(text).substr(static_cast<size_t>(i), 1));
        // A click on the left half of a character places the caret before it, and one on the right
        // half places it after. For a character at x 40 that is 8 wide, x 43 gives that
        // character's index and x 44 the next one.
        if (x < at + width / 2)
            return i;
        at += width;
    }
    // An x beyond the last character gives the line's end.
    return end;
}

int TMemo::CharIndexAt(int x, int y)
{
    RECT area = TextArea();
    // Rows are counted from FTopLine. A y above the text area counts as row -1, the line just
    // above the view, and the clamp keeps the row on an existing line.
    int row = y < area.top ? -1 : (y - area.top) / std::max(1, LineHeight());
    int line = std::clamp(FTopLine + row, 0, VisualLineCount() - 1);
    return IndexInLine(line, x);
}

// Home and End therefore act on visual lines: on wrapped text they stop at the wrap.
int TMemo::EditLineStart(int pos) const { return VisualLines()[static_cast<size_t>(LineOf(pos))].Start; }

int TMemo::EditLineEnd(int pos) const
{
    const std::vector<TEditLine>& lines = VisualLines();
    int index = LineOf(pos);
    const TEditLine& line = lines[static_cast<size_t>(index)];
    int end = line.Start + line.Length;
    // As in IndexInLine, the end of a wrapped line is also the next line's start, so End backs off
    // one character to stay on this line.
    if (line.BreakLength == 0 && index + 1 < static_cast<int>(lines.size()) && line.Length > 0)
        --end;
    return end;
}

int TMemo::MaxScrollX() const
{
    if (FWordWrap)
        return 0;
    RECT area = TextArea();
    int widest = 0;
    for (const TEditLine& line : VisualLines())
        widest = std::max(widest, TextWidth(std::string_view(Text()).substr(static_cast<size_t>(line.Start),
                                                                            static_cast<size_t>(line.Length))));
    // The widest line plus one pixel for the caret, less the area width: a widest line of 250 in a
    // 200-pixel area allows 51.
    return std::max(0, widest + 1 - static_cast<int>(area.right - area.left));
}

void TMemo::ScrollCaretIntoView()
{
    int line = LineOf(FEdit.Caret());
    int visible = VisibleLineCount();
    int top = FTopLine;
    // The view scrolls only as far as needed to bring the caret's line to the top or the bottom of
    // the view.
    if (line < top)
        top = line;
    else if (line >= top + visible)
        top = line - visible + 1;
    top = std::clamp(top, 0, std::max(0, VisualLineCount() - visible));

    int scroll = FScrollX;
    if (!FWordWrap) {
        RECT area = TextArea();
        int width = static_cast<int>(area.right - area.left);
        // The caret's x is taken from the start of the text, independent of the current scroll.
        int caretX = CaretX(FEdit.Caret()) - area.left + FScrollX;   // from the start of the text
        // A caret left of the view scrolls a quarter-width further back, to show some text before
        // it. A caret right of the view scrolls just enough to show it: width 200, scroll 0 and
        // caret at 230 give 31.
        if (caretX < scroll)
            scroll = caretX - width / 4;
        else if (caretX >= scroll + width)
            scroll = caretX - width + 1;
        scroll = std::clamp(scroll, 0, MaxScrollX());
    }
    if (top != FTopLine || scroll != FScrollX) {
        FTopLine = top;
        FScrollX = scroll;
        Invalidate();
    }
    // The bars are updated even when nothing scrolled, since their ranges follow the text.
    UpdateScrollBars();
}

void TMemo::Resize()
{
    TCustomEdit::Resize();
    // A new size changes the text area and the wrap width, so the lines are rebuilt and the bars
    // placed again.
    InvalidateLayout();
    PlaceScrollBars();
    ScrollCaretIntoView();
}

void TMemo::FontChanged()
{
    // The layout is dropped before the base class reacts, so any layout it asks for is rebuilt
    // with the new font.
    InvalidateLayout();
    TCustomEdit::FontChanged();
}

// ---- scroll bars ----

void TMemo::PlaceScrollBars()
{
    int border = BorderStyle() == bsSingle ? 2 : 0;
    bool vertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool horizontal = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    int right = Width() - border, bottom = Height() - border;
    // Each bar runs along its edge inside the border. With both bars shown, each stops short of
    // the corner square, and a bar that is not shown gets empty bounds.
    FVertBar->SetBounds(vertical ? Rect(right - ScrollBarSize, border, right, bottom - (horizontal ? ScrollBarSize : 0))
                                 : RECT{});
    FHorzBar->SetBounds(
        horizontal ? Rect(border, bottom - ScrollBarSize, right - (vertical ? ScrollBarSize : 0), bottom) : RECT{});
}

void TMemo::UpdateScrollBars()
{
    // The vertical range counts visual lines with a page of the visible lines. The horizontal
    // range is in pixels, its maximum set to MaxScrollX plus the width less one, so that the
    // thumb's furthest position is exactly MaxScrollX.
    FVertBar->SetInfo(TScrollInfo{0, std::max(0, VisualLineCount() - 1), VisibleLineCount(), FTopLine});
    RECT area = TextArea();
    int width = static_cast<int>(area.right - area.left);
    FHorzBar->SetInfo(TScrollInfo{0, std::max(0, MaxScrollX() + width - 1), width, FScrollX});
    // A horizontal arrow click scrolls one line height in pixels.
    FHorzBar->SetLineStep(std::max(1, LineHeight()));
}

void TMemo::VerticalScrolled(TObject*, int position) { SetTopLine(position); }

void TMemo::HorizontalScrolled(TObject*, int position) { SetScrollX(position); }

// ---- keyboard and mouse ----

void TMemo::MoveVertically(int lines, bool extend)
{
    int line = LineOf(FEdit.Caret());
    // FPreferredX is the column in text coordinates, kept across consecutive vertical moves, so
    // passing a short line does not lose it. Other keys, mouse presses and text changes reset it
    // to -1.
    if (FPreferredX < 0)
        FPreferredX = CaretX(FEdit.Caret()) + FScrollX;
    int preferred = FPreferredX;
    int target = std::clamp(line + lines, 0, VisualLineCount() - 1);
    MoveCaret(IndexInLine(target, preferred - FScrollX), extend);
    // It is written back after the move, so the next Up or Down starts from the same column even
    // when the caret landed short of it.
    FPreferredX = preferred;
}

void TMemo::KeyDown(WORD& key, TShiftState shift)
{
    bool vertical = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
    if (!vertical) {
        FPreferredX = -1;
        TCustomEdit::KeyDown(key, shift);
        return;
    }
    // Held across the base KeyDown, which may raise the key event, so the method stops if the memo
    // is gone afterwards.
    TComponentRef<TMemo> self = this;
    // Calling TWinControl directly skips TCustomEdit's key handling, so the vertical keys are
    // handled only here.
    TWinControl::KeyDown(key, shift);
    if (!self)
        return;
    bool extend = shift.Contains(ssShift);
    // A page is one line less than the visible count, and at least 1, so one line of context
    // stays: 5 visible lines give 4.
    int page = std::max(1, VisibleLineCount() - 1);
    switch (key) {
    case VK_UP: MoveVertically(-1, extend); break;
    case VK_DOWN: MoveVertically(1, extend); break;
    case VK_PRIOR:
        // Page keys scroll the view and move the caret by the same number of lines.
        SetTopLine(FTopLine - page);
        MoveVertically(-page, extend);
        break;
    case VK_NEXT:
        SetTopLine(FTopLine + page);
        MoveVertically(page, extend);
        break;
    default: break;
    }
}

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        // The bar info is refreshed first, so the hit test uses the current thumb.
        UpdateScrollBars();
        for (TScrollBarTracker* bar : {FVertBar.get(), FHorzBar.get()})
            if (bar->MouseDown(x, y)) {
                // A press on a scroll bar is no click on the memo.
                FClicked = false;
                FBarTracking = bar;
                return;
            }
        // The square between two bars takes presses and does nothing.
        if (FScrollBars == ssBoth && x >= FVertBar->Bounds().left && y >= FHorzBar->Bounds().top)
            return;
    }
    FPreferredX = -1;
    TCustomEdit::MouseDown(button, shift, x, y);
}

void TMemo::MouseMove(TShiftState shift, int x, int y)
{
    // While a bar is tracking a drag, moves go only to that bar.
    if (FBarTracking) {
        FBarTracking->MouseMove(x, y);
        return;
    }
    TCustomEdit::MouseMove(shift, x, y);
}

void TMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (FBarTracking && button == mbLeft) {
        // Tracking ends before the release is forwarded, so later mouse events reach the edit
        // again.
        TScrollBarTracker* bar = FBarTracking;
        FBarTracking = nullptr;
        bar->MouseUp(x, y);
        return;
    }
    TCustomEdit::MouseUp(button, shift, x, y);
}

// A positive step scrolls up: one notch moves the top line back WheelLines, which is 3 lines.
void TMemo::MouseWheel(TShiftState shift, int steps) { SetTopLine(FTopLine - steps * WheelLines); }

// ---- painting ----

void TMemo::PaintLine(TCanvas* canvas, int lineIndex, int y, const RECT& area)
{
    const TEditLine& line = VisualLines()[static_cast<size_t>(lineIndex)];
    std::string_view text = std::string_view(Text()).substr(static_cast<size_t>(line.Start),
                                                            static_cast<size_t>(line.Length));
    int selFrom = 0, selTo = 0;
    // The selection shows only while focused; otherwise the empty range 0..0 highlights nothing.
    // The offsets are relative to this line and may fall outside it.
    if (Focused()) {
        selFrom = FEdit.SelStart() - line.Start;
        selTo = FEdit.SelStart() + FEdit.SelLength() - line.Start;
    }
    PaintRun(canvas, text, selFrom, selTo, LineLeft(line), y, area);
}

void TMemo::PaintControl()
{
    TCanvas* canvas = ControlCanvas();
    PaintFace(canvas);
    RECT area = TextArea();
    int lineHeight = std::max(1, LineHeight());
    int count = VisualLineCount();
    // Painting starts at FTopLine and stops when the lines or the area run out.
    for (int i = FTopLine, y = area.top; i < count && y < area.bottom; ++i, y += lineHeight)
        PaintLine(canvas, i, y, area);
    if (Focused() && IsEnabledInTree()) {
        int caret = FEdit.Caret();
        int y = area.top + (LineOf(caret) - FTopLine) * lineHeight;
        // The caret is drawn only while the memo is focused and enabled, and PaintCaret is told
        // whether it lies strictly inside the selection.
        PaintCaret(canvas, CaretX(caret), y, area, FEdit.InSelection(caret));
    }

    FVertBar->Paint(canvas);
    FHorzBar->Paint(canvas);
    // With both bars shown, the corner square between them is filled in the button face colour.
    if (FScrollBars == ssBoth) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(Rect(FHorzBar->Bounds().right, FVertBar->Bounds().bottom, FVertBar->Bounds().right,
                              FHorzBar->Bounds().bottom));
    }
}
