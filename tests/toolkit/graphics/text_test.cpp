// SPDX-License-Identifier: MIT
// Fonts and text: which face a name finds, measured extents, and where
// DrawText puts its lines. Glyph pixels differ between machines, so text is
// checked by extent and by where ink appears, never pixel by pixel.
#include "tests/toolkit/graphics/graphics_fixture.h"
#include "toolkit/graphics/FontEngine.h"

#include <gtest/gtest.h>

using namespace graphics_test;

namespace {

// Every test starts from a fresh 240 by 80 white bitmap with black text and a clear brush. A clear
// brush leaves the background white, so only glyph ink differs from white. Tests that draw several
// times call SetUp again, and that throws away everything drawn so far.
class GraphicsText : public testing::Test {
protected:
    void SetUp() override
    {
        Bitmap = FilledBitmap(240, 80, clWhite);
        Canvas().Font()->SetColor(clBlack);
        Canvas().Brush()->SetStyle(bsClear);
    }

    TCanvas& Canvas() { return *Bitmap->Canvas(); }
    // One line of text is taken to be as tall as the text height of "X" in the current font, so
    // the result follows any font change made before the call.
    int LineHeight() { return Canvas().TextHeight("X"); }
    // Bounding box of every pixel that is not white, which here means every pixel the text has
    // inked.
    RECT Ink() { return InkBounds(*Bitmap, clWhite); }

    std::unique_ptr<TBitmap> Bitmap;
};

// Builds a stand-alone font to pass to FontFaceFor. The tests use a negative height such as -11,
// which by the rule tested below gives the character height, not the cell height.
TFont FontOf(const std::string& name, int height, TFontStyles style = {})
{
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    font.SetStyle(style);
    return font;
}

// These four names resolve to four different families in the resolution test below, so a loop over
// them covers each bundled face.
const char* const FamilyNames[] = {"MS Sans Serif", "Tahoma", "Arial", "Verdana"};

}   // namespace

// Pairs of requested name and expected family. Names without a face of their own map to a
// substitute, and a name that matches nothing falls back to DejaVu Sans.
TEST(GraphicsFonts, NamesResolveToTheirFacesOrToDejaVuSans)
{
    const std::pair<const char*, const char*> cases[] = {
        {"MS Sans Serif", "MS Sans Serif"},
        {"Tahoma", "Tahoma"},
        {"Arial", "Liberation Sans"},
        {"Verdana", "DejaVu Sans"},
        {"No Such Face Anywhere", "DejaVu Sans"},
    };
    for (const auto& [name, family] : cases)
        EXPECT_EQ(FontFaceFor(FontOf(name, -11)).Family(), family) << name;
}

// A face with a real bold or italic variant reports no synthesis. Where none exists, the style is
// flagged as synthesised.
TEST(GraphicsFonts, BoldUsesABoldFaceOrSynthesisesOne)
{
    TFontFace& tahoma = FontFaceFor(FontOf("Tahoma", -11, {fsBold}));
    EXPECT_EQ(tahoma.Family(), "Tahoma");
    EXPECT_FALSE(tahoma.SyntheticBold());
    // The classic sans face has no bold of its own.
    EXPECT_TRUE(FontFaceFor(FontOf("MS Sans Serif", -11, {fsBold})).SyntheticBold());
    EXPECT_TRUE(FontFaceFor(FontOf("MS Sans Serif", -11, {fsItalic})).SyntheticItalic());
    EXPECT_FALSE(FontFaceFor(FontOf("Arial", -11, {fsItalic})).SyntheticItalic());
}

// The cell height of 13 is Ascent 11 plus Descent 2.
TEST_F(GraphicsText, DefaultFontHasTheClassicCell)
{
    TTextMetric metric = Canvas().TextMetrics();
    EXPECT_EQ(Canvas().Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(metric.Height, 13);
    EXPECT_EQ(metric.Ascent, 11);
    EXPECT_EQ(metric.Descent, 2);
    EXPECT_EQ(metric.AveCharWidth, 5);
}

// With -13 the glyphs are 13 pixels tall, and the cell may add leading on top, so the line is at
// least 13. With 16 the whole cell is exactly 16.
TEST_F(GraphicsText, NegativeHeightIsTheCharacterAndPositiveTheCell)
{
    for (const char* name : FamilyNames) {
        SCOPED_TRACE(name);
        Canvas().Font()->SetName(name);
        Canvas().Font()->SetHeight(-13);
        EXPECT_GE(LineHeight(), 13);
        Canvas().Font()->SetHeight(16);
        EXPECT_EQ(LineHeight(), 16);
    }
}

// For every family, going from -11 to -16 makes the text wider and taller. Bold makes it wider but
// keeps the height. The empty string measures zero wide, and widths add up letter by letter, with
// no adjustment between "a" and "b".
TEST_F(GraphicsText, ExtentGrowsWithHeightAndWithBold)
{
    const std::string sample = "Quarrow board settings";
    for (const char* name : FamilyNames) {
        SCOPED_TRACE(name);
        TFont& font = *Canvas().Font();
        font.SetName(name);
        font.SetHeight(-11);
        font.SetStyle({});
        TSize small = Canvas().TextExtent(sample);
        font.SetStyle({fsBold});
        TSize bold = Canvas().TextExtent(sample);
        font.SetStyle({});
        font.SetHeight(-16);
        TSize large = Canvas().TextExtent(sample);
        EXPECT_GT(large.cx, small.cx);
        EXPECT_GT(large.cy, small.cy);
        EXPECT_GT(bold.cx, small.cx);
        EXPECT_EQ(bold.cy, small.cy);
        EXPECT_EQ(Canvas().TextExtent("").cx, 0);
        EXPECT_EQ(Canvas().TextWidth("ab"), Canvas().TextWidth("a") + Canvas().TextWidth("b"));
    }
}

// The text's cell runs from the origin (10, 20) to the origin plus its extent, and all ink must
// fall inside that cell.
TEST_F(GraphicsText, TextOutInksInsideItsExtentInTheFontColour)
{
    Canvas().Font()->SetColor(clRed);
    Canvas().TextOut(10, 20, "Hello");
    TSize extent = Canvas().TextExtent("Hello");
    RECT box{10, 20, 10 + extent.cx, 20 + extent.cy};
    RECT ink = Ink();
    EXPECT_GT(CountPixelsNot(*Bitmap, box, clWhite), 10);
    EXPECT_GE(ink.left, box.left);
    EXPECT_GE(ink.top, box.top);
    EXPECT_LE(ink.right, box.right);
    EXPECT_LE(ink.bottom, box.bottom);
    // Every touched pixel is white blended towards red: the red channel stays full.
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x)
            EXPECT_EQ(Bitmap->ScanLine(y)[x] & 0xFF0000u, 0xFF0000u);
    // TextOut leaves the pen at the right end of what it wrote, at 10 + extent.cx.
    EXPECT_EQ(Canvas().PenPos().x, box.right);
}

// A solid brush paints the whole text cell, so the ink reaches exactly the extent, and both the
// top-left and bottom-right cell pixels are lime.
TEST_F(GraphicsText, SolidBrushFillsTheTextBackground)
{
    Canvas().Brush()->SetStyle(bsSolid);
    Canvas().Brush()->SetColor(clLime);
    Canvas().TextOut(5, 5, "Mi");
    TSize extent = Canvas().TextExtent("Mi");
    EXPECT_EQ(InkBounds(*Bitmap, clWhite).right, 5 + extent.cx);
    EXPECT_EQ(Canvas().Pixel(5, 5), ColorToPixel(clLime));
    EXPECT_EQ(Canvas().Pixel(5 + extent.cx - 1, 5 + extent.cy - 1), ColorToPixel(clLime));
}

// SetUp runs for each style, so the second style is checked on a clean bitmap. The blanks in "a b
// c" leave gaps between letters, so a row that is non-white across the full text width can only
// come from the drawn line.
TEST_F(GraphicsText, UnderlineAndStrikeOutDrawLinesAcrossTheText)
{
    for (TFontStyle style : {fsUnderline, fsStrikeOut}) {
        SetUp();
        Canvas().Font()->SetStyle({style});
        Canvas().TextOut(10, 10, "a b c");
        int width = Canvas().TextWidth("a b c");
        int fullRows = 0;
        for (int y = 10; y < 10 + LineHeight(); ++y) {
            bool full = true;
            for (int x = 10; x < 10 + width; ++x)
                full = full && Canvas().Pixel(x, y) != 0xFFFFFFu;
            if (full) {
                ++fullRows;
                // The baseline lies Ascent pixels below the top, at y = 10 + Ascent. Full rows
                // from an underline must be at or below it, and those from a strike-out must be
                // above it.
                bool belowBaseline = y >= 10 + Canvas().TextMetrics().Ascent;
                EXPECT_EQ(belowBaseline, style == fsUnderline);
            }
        }
        EXPECT_GE(fullRows, 1) << (style == fsUnderline ? "underline" : "strike-out");
    }
}

TEST_F(GraphicsText, WordBreakWrapsAtBlanksAndCalcRectMeasures)
{
    const std::string text = "alpha beta gamma";
    struct TCase {
        std::string FitsOnALine;
        std::vector<std::string> Lines;
    };
    // The line width of each case is the width of FitsOnALine. For example, "alpha beta" allows
    // "alpha beta" and then "gamma", which gives 2 line heights, and the right edge becomes 4 plus
    // the wider of the two. With "al", each word gets its own line unsplit, so the right edge
    // grows past the given width.
    const TCase cases[] = {
        {"alpha beta gamma", {"alpha beta gamma"}},
        {"alpha beta", {"alpha beta", "gamma"}},
        {"alpha", {"alpha", "beta", "gamma"}},
        {"al", {"alpha", "beta", "gamma"}},   // a word wider than the line stays whole
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FitsOnALine);
        // The rectangle starts at (4, 6) with no height. DT_CALCRECT returns the text height and
        // moves the bottom and right edges to fit the text.
        RECT r{4, 6, 4 + Canvas().TextWidth(c.FitsOnALine), 6};
        int height = Canvas().DrawText(text, r, DT_WORDBREAK | DT_CALCRECT);
        int widest = 0;
        for (const std::string& line : c.Lines)
            widest = std::max(widest, Canvas().TextWidth(line));
        EXPECT_EQ(height, static_cast<int>(c.Lines.size()) * LineHeight());
        EXPECT_EQ(r.bottom, 6 + height);
        EXPECT_EQ(r.right, 4 + widest);
    }
    // The measuring loop above used DT_CALCRECT only, so the bitmap must still be entirely white.
    EXPECT_EQ(CountPixelsNot(*Bitmap, RECT{0, 0, 240, 80}, clWhite), 0) << "measuring draws nothing";

    // At the width of "alpha" the text wraps to three lines. The ink ending past two line heights
    // but within three shows that the third line was drawn.
    RECT r{0, 0, Canvas().TextWidth("alpha"), 80};
    Canvas().DrawText(text, r, DT_WORDBREAK);
    EXPECT_GT(Ink().bottom, 2 * LineHeight());
    EXPECT_LE(Ink().bottom, 3 * LineHeight());
}

// A CRLF pair and a lone LF each end a line, and the right edge comes from the widest line,
// "three". With DT_SINGLELINE the breaks take no width, so the result is as wide as "onetwo".
TEST_F(GraphicsText, LineBreaksSplitLinesUnlessSingleLine)
{
    RECT r{0, 0, 200, 0};
    EXPECT_EQ(Canvas().DrawText("one\r\ntwo\nthree", r, DT_CALCRECT), 3 * LineHeight());
    EXPECT_EQ(r.right, Canvas().TextWidth("three"));
    r = RECT{0, 0, 200, 0};
    EXPECT_EQ(Canvas().DrawText("one\r\ntwo", r, DT_CALCRECT | DT_SINGLELINE), LineHeight());
    EXPECT_EQ(r.right, Canvas().TextWidth("onetwo"));
}

TEST_F(GraphicsText, AlignmentPlacesTheLineInItsRectangle)
{
    const RECT box{20, 10, 220, 70};
    const int width = Canvas().TextWidth("Wide"), height = LineHeight();
    struct TCase {
        unsigned Flags;
        int Left;   // where the line's cell starts
        int Top;
    };
    const TCase cases[] = {
        {DT_LEFT | DT_SINGLELINE, box.left, box.top},
        {DT_CENTER | DT_SINGLELINE, box.left + (200 - width) / 2, box.top},
        {DT_RIGHT | DT_SINGLELINE, box.right - width, box.top},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, box.left + (200 - width) / 2, box.top + (60 - height) / 2},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, box.right - width, box.bottom - height},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Flags);
        // Each case draws on a fresh bitmap, so Ink sees only this alignment.
        SetUp();
        RECT r = box;
        Canvas().DrawText("Wide", r, c.Flags);
        RECT ink = Ink();
        EXPECT_GE(ink.left, c.Left);
        EXPECT_LE(ink.right, c.Left + width);
        // Glyphs may sit a little inside their cell, but ink must begin within 2 pixels of where
        // the cell starts.
        EXPECT_LE(ink.left, c.Left + 2);
        EXPECT_GE(ink.top, c.Top);
        EXPECT_LE(ink.bottom, c.Top + height);
    }
}

// The rectangle is only 20 pixels wide. With clipping, ink stays between x = 10 and 30. With
// DT_NOCLIP, the long line runs on past x = 40.
TEST_F(GraphicsText, DrawTextClipsToItsRectangleUnlessNoClip)
{
    RECT r{10, 10, 30, 30};
    Canvas().DrawText("A long line of text", r, DT_SINGLELINE);
    RECT ink = Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 30);

    SetUp();
    r = RECT{10, 10, 30, 30};
    Canvas().DrawText("A long line of text", r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(Ink().right, 40);
}

TEST_F(GraphicsText, PrefixUnderlinesTheNextLetterAndDoubledAmpersandShowsOne)
{
    // Measures single-line text from a zero-sized rectangle at the origin, so the resulting right
    // edge is the drawn width.
    auto width = [&](const std::string& text, unsigned flags) {
        RECT r{0, 0, 0, 0};
        Canvas().DrawText(text, r, flags | DT_CALCRECT | DT_SINGLELINE);
        return r.right;
    };
    // A single ampersand takes no width, a doubled one shows as one "&", and with DT_NOPREFIX the
    // ampersand is drawn like any other character.
    EXPECT_EQ(width("&File", 0), Canvas().TextWidth("File"));
    EXPECT_EQ(width("Fish && Chips", 0), Canvas().TextWidth("Fish & Chips"));
    EXPECT_EQ(width("&File", DT_NOPREFIX), Canvas().TextWidth("&File"));

    // The prefixed letter gains an underline below the baseline; nothing else changes.
    RECT r{10, 10, 200, 40};
    Canvas().DrawText("File", r, DT_SINGLELINE);
    // The plain rendering is kept aside, and SetUp makes a new bitmap for the prefixed one. The
    // two are compared on the same machine, so any pixel that differs belongs to the underline.
    auto plain = std::move(Bitmap);
    SetUp();
    Canvas().DrawText("&File", r, DT_SINGLELINE);
    int baseline = 10 + Canvas().TextMetrics().Ascent;
    int fWidth = Canvas().TextWidth("F");
    int changed = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 240; ++x)
            if (Bitmap->ScanLine(y)[x] != plain->ScanLine(y)[x]) {
                ++changed;
                // Each changed pixel must lie at or below the baseline and within the width of
                // "F", the letter after the ampersand.
                EXPECT_GE(y, baseline);
                EXPECT_GE(x, 10);
                EXPECT_LT(x, 10 + fWidth);
            }
    EXPECT_GT(changed, 0);
}

// The shortened line fits in 50 pixels and is wider than "..." alone, so some of the text is kept.
TEST_F(GraphicsText, EllipsisShortensALineToFit)
{
    RECT r{0, 0, 50, 20};
    Canvas().DrawText("A line that is far too long", r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(r.right, 50);
    EXPECT_GT(r.right, Canvas().TextWidth("..."));
}

// The tab moves on to the first stop at 8 average widths. With the default width of 5, that puts
// "b" at x = 40, so the right edge is 40 plus the width of "b".
TEST_F(GraphicsText, ExpandedTabsStopEveryEightAverageCharacters)
{
    RECT r{0, 0, 0, 0};
    Canvas().DrawText("a\tb", r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    EXPECT_EQ(r.right, 8 * Canvas().TextMetrics().AveCharWidth + Canvas().TextWidth("b"));
}
