// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/EditLines.h"

namespace {

// Only space and tab; a paragraph range never holds CR or LF, so breaks do not need to be checked
// here.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Adds lines that cover [start, end); only the paragraph's last line carries breakLength, and
// every wrapped line before it carries 0.
void WrapParagraph(const std::string& text, size_t start, size_t end, int breakLength,
                   const std::function<int(char)>& charWidth, int wrapWidth, std::vector<TEditLine>& lines)
{
    auto add = [&](size_t from, size_t to, int breaking) {
        lines.push_back(TEditLine{static_cast<int>(from), static_cast<int>(to - from), breaking});
    };
    size_t pos = start;
    for (;;) {
        // A width of 0 or less means no wrapping: the whole paragraph is one line, and an empty
        // paragraph is one empty line.
        if (wrapWidth <= 0) {
            add(pos, end, breakLength);
            return;
        }
        int width = 0;
        size_t fit = pos;
        while (fit < end && width + charWidth(text[fit]) <= wrapWidth)
            width += charWidth(text[fit++]);
        if (fit >= end) {
            add(pos, end, breakLength);
            return;
        }
        // text[fit] does not fit: break after the last blank up to and including it.
        size_t next = fit > pos ? fit : pos + 1;
        // Scans back from fit, inclusive, for a blank. With 4-pixel characters, "ab cd" and a
        // width of 12, fit is 3 ('c'), the blank at 2 gives next = 3, and the lines are "ab " and
        // "cd". Without a blank the word is cut at fit, or after one character if none fits.
        for (size_t m = fit + 1; m-- > pos;)
            if (IsBlank(text[m])) {
                next = m + 1;
                while (next < end && IsBlank(text[next]))
                    ++next;
                break;
            }
        // Blanks that run on to the end stay on this last line, so no empty line is added for
        // them.
        if (next >= end) {
            add(pos, end, breakLength);
            return;
        }
        add(pos, next, 0);
        pos = next;
    }
}

}   // namespace

std::vector<TEditLine> BreakLines(const std::string& text, const std::function<int(char)>& charWidth, int wrapWidth)
{
    std::vector<TEditLine> lines;
    size_t start = 0, length = text.size();
    for (;;) {
        size_t end = start;
        while (end < length && text[end] != '\r' && text[end] != '\n')
            ++end;
        int breakLength = 0;
        // CR LF counts as a single break of 2 characters; LF followed by CR counts as two breaks
        // and gives an empty line between them.
        if (end < length)
            breakLength = text[end] == '\r' && end + 1 < length && text[end + 1] == '\n' ? 2 : 1;
        WrapParagraph(text, start, end, breakLength, charWidth, wrapWidth, lines);
        // Text that ends with a break goes round once more, adding an empty last line; empty text
        // gives one empty line.
        if (end >= length)
            return lines;
        start = end + static_cast<size_t>(breakLength);
    }
}
