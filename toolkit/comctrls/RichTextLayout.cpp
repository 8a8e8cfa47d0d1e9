// SPDX-License-Identifier: MIT
#include "toolkit/comctrls/RichTextLayout.h"
#include "platform/CodePage1252.h"
#include "toolkit/graphics/FontEngine.h"

#include <algorithm>

// Starts from a copy of base, so attributes a run does not set come from it. The style is replaced
// rather than merged, so a bold base font gives non-bold text unless run.Bold is set.
void AssignRunFont(TFont& font, const TRichRun& run, const TFont& base)
{
    font.Assign(&base);
    if (!run.FontName.empty())
        font.SetName(run.FontName);
    font.SetSize(run.PointSize);
    TFontStyles style;
    if (run.Bold)
        style.Include(fsBold);
    if (run.Italic)
        style.Include(fsItalic);
    if (run.Underline)
        style.Include(fsUnderline);
    font.SetStyle(style);
    font.SetColor(run.Color);
}

namespace {

enum TPieceKind { pkWord, pkSpace, pkTab, pkBreak };

// A word, a blank, a tab or a line break within one run. Words that go on in
// the next run without a blank between are marked, so that they wrap whole.
struct TPiece {
    // Only blanks, tabs and \v breaks are separated from words; other characters stay inside word
    // pieces.
    TPieceKind Kind = pkWord;
    int Run = 0;
    std::string Text;
    int Width = 0;
    bool JoinsNext = false;
};

// Lays out one paragraph, appending its lines to the shared vector and moving the shared top past
// each line it adds.
class TParagraphLayout {
public:
    // Wrapping is switched off when width is zero or negative.
    TParagraphLayout(const TRichParagraph& paragraph, int index, const TFont& base, int width, bool wrap,
                     std::vector<TRichLine>& lines, int& top)
        : FParagraph(paragraph), FIndex(index), FWidth(width), FWrap(wrap && width > 0), FLines(lines), FTop(top)
    {
        // Faces live as long as the program, whatever happens to the fonts asked for them.
        TFont font;
        // FFaces is indexed by run number, so FFaces[run] is the face of FParagraph.Runs[run].
        for (const TRichRun& run : paragraph.Runs) {
            AssignRunFont(font, run, base);
            FFaces.push_back(&FontFaceFor(font));
        }
        // A paragraph without runs still needs a face, so that EndLine can give its empty line a
        // height.
        if (FFaces.empty()) {
            AssignRunFont(font, TRichRun{}, base);
            FEmptyFace = &FontFaceFor(font);
        }
    }

    void Run()
    {
        std::vector<TPiece> pieces = Pieces();
        for (size_t i = 0; i < pieces.size();) {
            const TPiece& piece = pieces[i];
            switch (piece.Kind) {
            // Blanks never cause a wrap and may pass the width. They do not move FContentRight, so
            // alignment ignores trailing blanks.
            case pkSpace:
                Place(piece.Run, piece.Text, piece.Width);
                ++i;
                continue;
            case pkTab: {
                // The next stop after FX: FX 0 gives 48, 50 gives 96, and 48 gives 96. A stop past
                // the width starts a new line when the line already has content, and the tab then
                // ends at 48.
                int next = (FX / RichTabWidth + 1) * RichTabWidth;
                if (FWrap && next > FWidth && FHasContent)
                    EndLine(), next = RichTabWidth;
                Mark(piece.Run);
                FX = next;
                FContentRight = FX;
                FHasContent = true;
                ++i;
                continue;
            }
            case pkBreak:
                // Mark gives the line ended by the break the height of the break's run, even when
                // the line is otherwise empty.
                Mark(piece.Run);
                EndLine();
                ++i;
                continue;
            case pkWord: break;
            }
            size_t end = i;
            int total = 0;
            // Gathers words joined across runs into one unit. For example, "bold" in one run
            // followed by "er" in the next wraps as "bolder".
            while (end < pieces.size() && pieces[end].Kind == pkWord) {
                total += pieces[end].Width;
                if (!pieces[end++].JoinsNext)
                    break;
            }
            // The unit moves to a new line only if it does not fit and the line already has
            // content.
            if (FWrap && FHasContent && FX + total > FWidth)
                EndLine();
            for (size_t k = i; k < end; ++k) {
                // A unit wider than a whole line is placed character by character instead.
                if (FWrap && total > FWidth)
                    PlaceByCharacters(pieces[k]);
                else
                    Place(pieces[k].Run, pieces[k].Text, pieces[k].Width);
                FContentRight = FX;
                FHasContent = true;
            }
            i = end;
        }
        // Closes the last line, so every paragraph, even an empty one, yields at least one line.
        EndLine();
    }

private:
    int CharWidth(int run, char c)
    {
        // The byte is mapped from code page 1252 to Unicode before the face's advance width is
        // looked up.
        return FFaces[run]->Advance(platform::CodePage1252ToUnicode(static_cast<unsigned char>(c)));
    }

    std::vector<TPiece> Pieces()
    {
        std::vector<TPiece> pieces;
        for (size_t r = 0; r < FParagraph.Runs.size(); ++r) {
            const std::string& text = FParagraph.Runs[r].Text;
            int run = static_cast<int>(r);
            for (size_t i = 0; i < text.size();) {
                char c = text[i];
                TPiece piece;
                piece.Run = run;
                // A tab or a \v break becomes its own piece with zero width.
                if (c == '\t' || c == '\v') {
                    piece.Kind = c == '\t' ? pkTab : pkBreak;
                    ++i;
                } else {
                    bool blank = c == ' ';
                    piece.Kind = blank ? pkSpace : pkWord;
                    // Gathers the longest stretch of only blanks or only non-blanks, stopping at a
                    // tab or break. Pieces therefore never span runs.
                    while (i < text.size() && text[i] != '\t' && text[i] != '\v' && (text[i] == ' ') == blank) {
                        piece.Text += text[i];
                        piece.Width += CharWidth(run, text[i]);
                        ++i;
                    }
                }
                pieces.push_back(std::move(piece));
            }
        }
        // A word at the end of a run goes on when the next run starts with a word.
        for (size_t i = 0; i + 1 < pieces.size(); ++i)
            pieces[i].JoinsNext = pieces[i].Kind == pkWord && pieces[i + 1].Kind == pkWord &&
                                  pieces[i + 1].Run != pieces[i].Run;
        return pieces;
    }

    void PlaceByCharacters(const TPiece& piece)
    {
        for (char c : piece.Text) {
            int w = CharWidth(piece.Run, c);
            // A new line starts only when the line has content, so each line takes at least one
            // character.
            if (FHasContent && FX + w > FWidth)
                EndLine();
            Place(piece.Run, std::string(1, c), w);
            FContentRight = FX;
            FHasContent = true;
        }
    }

    void Mark(int run)
    {
        // The first run marked on the line decides an empty line's height in EndLine.
        if (FFirstRun < 0)
            FFirstRun = run;
        FAscent = std::max(FAscent, FFaces[run]->Ascent());
        FDescent = std::max(FDescent, FFaces[run]->Descent());
    }

    void Place(int run, const std::string& text, int width)
    {
        Mark(run);
        if (!FLine.Fragments.empty()) {
            TRichFragment& last = FLine.Fragments.back();
            // Text continuing the same run right where the last fragment ended is appended to it.
            // Text after a tab starts a new fragment, because the tab moved FX past FLastEnd.
            if (last.Run == run && FLastEnd == FX) {
                last.Text += text;
                FX += width;
                FLastEnd = FX;
                return;
            }
        }
        TRichFragment fragment;
        fragment.X = FX;
        fragment.Paragraph = FIndex;
        fragment.Run = run;
        fragment.Ascent = FFaces[run]->Ascent();
        fragment.Text = text;
        FLine.Fragments.push_back(std::move(fragment));
        FX += width;
        FLastEnd = FX;
    }

    void EndLine()
    {
        if (FAscent == 0 && FDescent == 0) {
            // Nothing on the line: it is as high as the paragraph's first run.
            TFontFace* face = FFaces.empty() ? FEmptyFace : FFaces[std::max(0, FFirstRun)];
            FAscent = face->Ascent();
            FDescent = face->Descent();
        }
        int offset = 0;
        // The offset is the free room right of the content. With width 179 and content ending at
        // 100, centred text moves 39 pixels and right-aligned text 79.
        if (FWidth > 0 && FParagraph.Alignment != taLeftJustify) {
            int room = std::max(0, FWidth - FContentRight);
            offset = FParagraph.Alignment == taCenter ? room / 2 : room;
        }
        for (TRichFragment& fragment : FLine.Fragments)
            fragment.X += offset;
        FLine.Top = FTop;
        FLine.Ascent = FAscent;
        FLine.Height = FAscent + FDescent;
        FTop += FLine.Height;
        FLines.push_back(std::move(FLine));
        FLine = TRichLine{};
        // FX and the extents restart at zero for the next line.
        FX = FContentRight = FLastEnd = 0;
        FAscent = FDescent = 0;
        FHasContent = false;
    }

    const TRichParagraph& FParagraph;
    int FIndex;
    int FWidth;
    bool FWrap;
    std::vector<TRichLine>& FLines;
    int& FTop;
    std::vector<TFontFace*> FFaces;
    TFontFace* FEmptyFace = nullptr;

    TRichLine FLine;
    int FX = 0;
    int FContentRight = 0;   // end of the last word or tab: trailing blanks do not count
    // The right end of the last fragment placed; Place merges only text that starts here.
    int FLastEnd = 0;
    int FAscent = 0;
    int FDescent = 0;
    int FFirstRun = -1;
    bool FHasContent = false;
};

}   // namespace

std::vector<TRichLine> LayoutRichText(const std::vector<TRichParagraph>& paragraphs, const TFont& base, int width,
                                      bool wrap)
{
    std::vector<TRichLine> lines;
    int top = 0;
    // Each paragraph's index is stored in its fragments; PaintControl uses it with the run index
    // to find the run's format.
    for (size_t i = 0; i < paragraphs.size(); ++i)
        TParagraphLayout(paragraphs[i], static_cast<int>(i), base, width, wrap, lines, top).Run();
    return lines;
}
