// SPDX-License-Identifier: MIT
// Breaking a memo's text into the lines it shows.
#pragma once

#include "toolkit/stdctrls/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

// Hard breaks (CR LF, or a lone CR or LF) always end a line, and text ending
// with one ends with an empty line. With wrapWidth > 0 a line that does not
// fit breaks after its last blank that does (the blanks stay at the end of
// the line), or inside a word wider than the whole width.
std::vector<TEditLine> BreakLines(const std::string& text, const std::function<int(char)>& charWidth, int wrapWidth);
