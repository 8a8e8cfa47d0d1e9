// SPDX-License-Identifier: MIT
// A 32 x 32 picture in the sixteen standard colours with a transparency
// mask, and the few drawing operations the program icons are made with.
#pragma once

#include <array>
#include <cstdint>

// Indices into the classic sixteen-colour palette.
enum TIconColor : uint8_t {
    icBlack,
    icMaroon,
    icGreen,
    icOlive,
    icNavy,
    icPurple,
    icTeal,
    icSilver,
    icGray,
    icRed,
    icLime,
    icYellow,
    icBlue,
    icFuchsia,
    icAqua,
    icWhite
};

// The palette as 0x00RRGGBB.
extern const std::array<uint32_t, 16> ClassicPalette;

class TIconImage {
public:
    static constexpr int Size = 32;

    TIconImage();   // fully transparent

    uint8_t Color(int x, int y) const { return FColor[y][x]; }
    bool Opaque(int x, int y) const { return FOpaque[y][x]; }

    void Plot(int x, int y, TIconColor color);
    // Right and bottom inclusive.
    void Fill(int left, int top, int right, int bottom, TIconColor color);
    void Frame(int left, int top, int right, int bottom, TIconColor color);
    // Pixels whose centre lies between the two radii around (cx, cy).
    void Ring(float cx, float cy, float outer, float inner, TIconColor color);

private:
    uint8_t FColor[Size][Size];
    bool FOpaque[Size][Size];
};
