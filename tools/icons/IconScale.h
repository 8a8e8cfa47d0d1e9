// SPDX-License-Identifier: MIT
// A program icon at any size, for the desktop's icon theme.
#pragma once

#include "tools/icons/IconImage.h"

#include <cstdint>
#include <vector>

// Non-premultiplied 8-bit RGBA, row after row.
struct TRgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

// Scales by area: each target pixel is the coverage-weighted mean of the
// source pixels under it (colours weighted by their opacity). Whole-number
// enlargements keep the picture's hard edges; other sizes blend only where a
// target pixel straddles two source pixels.
TRgbaImage ScaleIcon(const TIconImage& icon, int size);
