// SPDX-License-Identifier: MIT
#include "tools/boardphoto/Raster.h"

// Pixels start as black TRgb values, stored row by row. The size_t cast keeps width * height out
// of int range.
TRaster::TRaster(int width, int height) : FWidth(width), FHeight(height), FPixels(static_cast<size_t>(width) * height)
{
}

void TRaster::Blend(int x, int y, const TRgb& color, float alpha)
{
    // Pixels outside the picture are skipped, so shapes may overhang the edges. Alpha is capped at
    // 1.
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight || alpha <= 0)
        return;
    TRgb& p = At(x, y);
    p = Mix(p, color, std::min(alpha, 1.0f));
}

std::vector<unsigned char> TRaster::ToRgb8() const
{
    std::vector<unsigned char> bytes;
    bytes.reserve(FPixels.size() * 3);
    // Values are rounded half up and then clamped. For example, 255.6 becomes 255 and -0.3 becomes
    // 0.
    auto channel = [](float v) { return static_cast<unsigned char>(std::clamp(std::floor(v + 0.5f), 0.0f, 255.0f)); };
    for (const TRgb& p : FPixels) {
        bytes.push_back(channel(p.R));
        bytes.push_back(channel(p.G));
        bytes.push_back(channel(p.B));
    }
    return bytes;
}
