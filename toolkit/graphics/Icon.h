// SPDX-License-Identifier: MIT
// Icons: the first image of an .ico file, with its transparency, for drawing
// on a canvas and for handing to the window system as the window's icon.
#pragma once

#include "toolkit/graphics/Graphics.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TIcon : public TGraphic {
public:
    TIcon();
    const char* ClassName() const override { return "TIcon"; }
    void Assign(const TPersistent* source) override;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }

    // Reads the first image of an icon file: an uncompressed bitmap of 1, 4,
    // 8, 24 or 32 bits a pixel with its mask. Raises EInvalidGraphic for other
    // or damaged data and keeps the image it had.
    void LoadFromBytes(std::string_view data) override;
    // Draws the image stretched into r, leaving out its transparent pixels.
    void Draw(TCanvas* canvas, const RECT& r) override;

    // 0xAARRGGBB, rows top-down; transparent pixels are 0.
    std::vector<uint32_t> ArgbPixels() const { return FPixels; }

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint32_t> FPixels;
};
