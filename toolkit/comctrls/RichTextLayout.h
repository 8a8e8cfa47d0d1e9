// SPDX-License-Identifier: MIT
// Laying rich text out in lines: each run in its own font, words wrapped at
// the given width, lines as high as their tallest text.
#pragma once

#include "toolkit/comctrls/ComCtrls.h"

#include <string>
#include <vector>

// Part of one run's text on a line. X is from the line's left edge.
struct TRichFragment {
    int X = 0;
    int Paragraph = 0;
    int Run = 0;
    int Ascent = 0;   // of the run's font
    std::string Text;
};

struct TRichLine {
    int Top = 0;
    int Height = 0;
    int Ascent = 0;   // baseline below Top
    std::vector<TRichFragment> Fragments;
};

// Tab stops of rich text: every half inch at 96 dots per inch.
constexpr int RichTabWidth = 48;

// The font a run is drawn in; a run without a face name takes `base`'s.
void AssignRunFont(TFont& font, const TRichRun& run, const TFont& base);

// Lines break at paragraph ends and \line breaks, and, with `wrap`, between
// words where the next word would pass `width`; a word wider than a whole
// line is broken between characters.
std::vector<TRichLine> LayoutRichText(const std::vector<TRichParagraph>& paragraphs, const TFont& base, int width,
                                      bool wrap);
