// SPDX-License-Identifier: MIT
// Text on a canvas: measuring, single runs (TextOut, TextRect) and laid-out
// blocks (DrawText). Strings are code page 1252 bytes.
#include "platform/CodePage1252.h"
#include "toolkit/graphics/FontEngine.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Raster.h"

#include <algorithm>

namespace {

// Tab stops of DT_EXPANDTABS, in average character widths.
constexpr int TabColumns = 8;

// One line of text; Marked flags the characters an & prefix underlines.
struct TRun {
    // Text and Marked are kept the same length, one flag per character.
    std::string Text;
    std::vector<bool> Marked;

    // Copies characters from up to, but not including, to, together with their flags.
    void Append(const TRun& other, size_t from, size_t to)
    {
        Text.append(other.Text, from, to - from);
        Marked.insert(Marked.end(), other.Marked.begin() + static_cast<ptrdiff_t>(from),
                      other.Marked.begin() + static_cast<ptrdiff_t>(to));
    }
    void Push(char c, bool marked)
    {
        Text.push_back(c);
        Marked.push_back(marked);
    }
};

class TTextPainter {
public:
    // A tab width of zero turns off tab stops, and a tab then advances like any other character of
    // the face.
    TTextPainter(const TFont& font, int tabWidth) : FFont(font), FFace(FontFaceFor(font)), FTabWidth(tabWidth) {}

    TFontFace& Face() { return FFace; }

    int Width(const std::string& text)
    {
        int x = 0;
        for (unsigned char c : text)
            x += Advance(c, x);
        return x;
    }

    // Draws `run` with its cell's top-left corner at (left, top).
    void Draw(TRaster& raster, int left, int top, const TRun& run)
    {
        uint32_t pixel;
        // A clNone font colour draws nothing, underlines included.
        if (!SolidPixel(FFont.Color(), pixel))
            return;
        RECT bounds = raster.Bounds();
        int baseline = top + FFace.Ascent();
        int x = left;
        for (size_t i = 0; i < run.Text.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(run.Text[i]);
            // Tab stops count from the run's left edge, the same way Width counts them.
            int advance = Advance(c, x - left);
            // Expanded tabs get no glyph. Characters whose pen position is at or right of the
            // bounds are skipped, and so are those ending more than one line height left of them.
            if (!(c == '\t' && FTabWidth > 0) && x < bounds.right && x + advance + FFace.Height() > bounds.left)
                Blend(raster, FFace.Glyph(platform::CodePage1252ToUnicode(c)), x, baseline, pixel);
            // An & prefix underlines only its own character's advance.
            if (run.Marked[i])
                Line(raster, x, x + advance, baseline + FFace.UnderlineRow(), pixel);
            x += advance;
        }
        if (FFont.Style().Contains(fsUnderline))
            Line(raster, left, x, baseline + FFace.UnderlineRow(), pixel);
        if (FFont.Style().Contains(fsStrikeOut))
            Line(raster, left, x, baseline + FFace.StrikeOutRow(), pixel);
    }

private:
    int Advance(unsigned char c, int offset)
    {
        // This finds the next stop after offset: with a tab width of 48 and offset 50, (50 / 48 +
        // 1) * 48 - 50 = 46.
        if (c == '\t' && FTabWidth > 0)
            return (offset / FTabWidth + 1) * FTabWidth - offset;
        return FFace.Advance(platform::CodePage1252ToUnicode(c));
    }

    static void Blend(TRaster& raster, const TGlyphImage& glyph, int x, int baseline, uint32_t pixel)
    {
        // glyph.Left is the offset from the pen position, and glyph.Top is the height above the
        // baseline.
        int left = x + glyph.Left, top = baseline - glyph.Top;
        RECT bounds = raster.Bounds();
        // Rows outside the bounds are skipped here, and columns are dropped by the raster's own
        // check. Coverage holds Width bytes per row.
        int fromRow = std::max(0, bounds.top - top), toRow = std::min(glyph.Rows, bounds.bottom - top);
        for (int row = fromRow; row < toRow; ++row) {
            const uint8_t* coverage = glyph.Coverage.data() + static_cast<size_t>(row) * glyph.Width;
            for (int column = 0; column < glyph.Width; ++column)
                raster.Blend(left + column, top + row, pixel, coverage[column]);
        }
    }

    void Line(TRaster& raster, int x0, int x1, int row, uint32_t pixel)
    {
        raster.Fill(RECT{x0, row, x1, row + FFace.LineThickness()}, pixel);
    }

    const TFont& FFont;
    TFontFace& FFace;
    int FTabWidth;
};

// Removes the & prefixes: a single & marks the next character, && stands for one &.
TRun StripPrefixes(const std::string& text, bool prefixes)
{
    // "&&A&bc" gives "&Abc" with only b marked. A lone trailing & is dropped, and with prefixes
    // off every character is copied unmarked.
    TRun run;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!prefixes || text[i] != '&') {
            run.Push(text[i], false);
            continue;
        }
        if (i + 1 >= text.size())
            break;
        ++i;
        run.Push(text[i], text[i] != '&');
    }
    return run;
}

std::vector<TRun> SplitParagraphs(const TRun& text, bool singleLine)
{
    // Starting with one empty paragraph makes empty text one empty line, and a trailing break adds
    // another.
    std::vector<TRun> paragraphs(1);
    for (size_t i = 0; i < text.Text.size(); ++i) {
        char c = text.Text[i];
        if (c != '\r' && c != '\n') {
            paragraphs.back().Push(c, text.Marked[i]);
            continue;
        }
        // A single-line call drops the breaks, which joins the lines.
        if (singleLine)
            continue;
        // CR LF counts as one break, and a lone CR or LF each makes one.
        if (c == '\r' && i + 1 < text.Text.size() && text.Text[i + 1] == '\n')
            ++i;
        paragraphs.emplace_back();
    }
    return paragraphs;
}

// Greedy breaking at blanks; a word wider than the line stays whole, and the
// blanks where a line breaks are dropped.
void WrapParagraph(const TRun& paragraph, int maxWidth, TTextPainter& painter, std::vector<TRun>& lines)
{
    const std::string& text = paragraph.Text;
    TRun line;
    size_t i = 0;
    while (i < text.size()) {
        size_t blanks = i;
        while (i < text.size() && text[i] == ' ')
            ++i;
        size_t word = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        TRun candidate = line;
        candidate.Append(paragraph, blanks, i);
        bool fits = painter.Width(candidate.Text) <= maxWidth;
        // The first piece always joins an empty line however wide it is, so a paragraph's leading
        // blanks stay and an over-wide word stands alone.
        if (line.Text.empty() || fits) {
            line = std::move(candidate);
        } else if (word < i) {
            lines.push_back(std::move(line));
            line = TRun{};
            line.Append(paragraph, word, i);
        }
    }
    // The last line is pushed even when empty, so an empty paragraph still takes a line.
    lines.push_back(std::move(line));
}

void EndWithEllipsis(TRun& line, int maxWidth, TTextPainter& painter)
{
    if (painter.Width(line.Text) <= maxWidth)
        return;
    // Characters go one at a time until the text plus "..." fits. If none fits, the line becomes
    // "..." alone, even if that is wider than maxWidth.
    while (!line.Text.empty() && painter.Width(line.Text + "...") > maxWidth) {
        line.Text.pop_back();
        line.Marked.pop_back();
    }
    for (int i = 0; i < 3; ++i)
        line.Push('.', false);
}

}   // namespace

TSize TCanvas::TextExtent(const std::string& text)
{
    RequiredState();
    // There are no tab stops and no prefix handling here, so & and tabs are measured as plain
    // characters.
    TTextPainter painter(*FFont, 0);
    return TSize{painter.Width(text), painter.Face().Height()};
}

TTextMetric TCanvas::TextMetrics()
{
    RequiredState();
    TFontFace& face = FontFaceFor(*FFont);
    return TTextMetric{face.Height(), face.Ascent(), face.Descent(), face.AveCharWidth()};
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    RequiredState();
    TTextPainter painter(*FFont, 0);
    int width = painter.Width(text);
    // The width is measured even without a surface, so the pen position still moves.
    if (FHasSurface) {
        TRaster raster(FDC);
        // Only a solid brush paints a background behind the text; a hatched brush leaves it
        // unpainted.
        if (FBrush->Style() == bsSolid)
            PaintBrushRect(raster, *FBrush, RECT{x, y, x + width, y + painter.Face().Height()});
        painter.Draw(raster, x, y, StripPrefixes(text, false));
    }
    FPenPos = POINT{x + width, y};
}

void TCanvas::TextRect(const RECT& r, int x, int y, const std::string& text)
{
    RequiredState();
    if (!FHasSurface)
        return;
    TTextPainter painter(*FFont, 0);
    // The raster is narrowed to r, so text starting at (x, y) is cut off at r's edges.
    TRaster raster(FDC, r);
    if (FBrush->Style() == bsSolid)
        PaintBrushRect(raster, *FBrush, r);
    painter.Draw(raster, x, y, StripPrefixes(text, false));
}

int TCanvas::DrawText(const std::string& text, RECT& r, unsigned flags)
{
    RequiredState();
    bool singleLine = (flags & DT_SINGLELINE) != 0;
    int boxWidth = r.right - r.left;
    // With DT_EXPANDTABS, tab stops are eight average character widths apart.
    TTextPainter painter(*FFont, (flags & DT_EXPANDTABS) ? TabColumns * FontFaceFor(*FFont).AveCharWidth() : 0);

    std::vector<TRun> lines;
    // Prefixes are stripped before splitting, and lines are wrapped before ellipses are added, all
    // before anything is measured.
    for (const TRun& paragraph : SplitParagraphs(StripPrefixes(text, !(flags & DT_NOPREFIX)), singleLine)) {
        if ((flags & DT_WORDBREAK) && !singleLine)
            WrapParagraph(paragraph, boxWidth, painter, lines);
        else
            lines.push_back(paragraph);
    }
    if (flags & DT_END_ELLIPSIS)
        for (TRun& line : lines)
            EndWithEllipsis(line, boxWidth, painter);

    int lineHeight = painter.Face().Height();
    int height = static_cast<int>(lines.size()) * lineHeight;
    // Calculating keeps r's left and top, sets its right and bottom, and returns before any
    // drawing.
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const TRun& line : lines)
            widest = std::max(widest, painter.Width(line.Text));
        r.right = r.left + widest;
        r.bottom = r.top + height;
        return height;
    }
    if (!FHasSurface)
        return height;

    int y = r.top;
    // Vertical placement applies only to single-line text: r from 0 to 20 with a 13-pixel line
    // gives y = 3 when centred.
    if (singleLine && (flags & DT_VCENTER))
        y = r.top + (r.bottom - r.top - lineHeight) / 2;
    else if (singleLine && (flags & DT_BOTTOM))
        y = r.bottom - lineHeight;
    // With DT_NOCLIP, text may spill beyond r and is limited only by the context's clip.
    TRaster raster = (flags & DT_NOCLIP) ? TRaster(FDC) : TRaster(FDC, r);
    for (const TRun& line : lines) {
        int width = painter.Width(line.Text);
        int x = r.left;
        // Centring a line wider than the box puts x left of r.left.
        if (flags & DT_CENTER)
            x = r.left + (boxWidth - width) / 2;
        else if (flags & DT_RIGHT)
            x = r.right - width;
        if (FBrush->Style() == bsSolid)
            PaintBrushRect(raster, *FBrush, RECT{x, y, x + width, y + lineHeight});
        painter.Draw(raster, x, y, line);
        y += lineHeight;
    }
    return height;
}

TSize MeasureText(const TFont* font, const std::string& text, unsigned flags, int maxWidth)
{
    TCanvas canvas;
    canvas.SetFont(font);
    // maxWidth becomes the box width for wrapping and ellipses, and with top at 0 the resulting
    // bottom is the height.
    RECT r{0, 0, maxWidth, 0};
    canvas.DrawText(text, r, flags | DT_CALCRECT);
    return TSize{r.right - r.left, r.bottom - r.top};
}
