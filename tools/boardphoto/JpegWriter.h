// SPDX-License-Identifier: MIT
// Encodes 8-bit RGB rows as a progressive JFIF file.
#pragma once

#include <string>
#include <vector>

struct TJpegSettings {
    int Quality = 88;
    int DotsPerInch = 72;
    bool Progressive = true;
};

// Raises std::runtime_error with libjpeg's message when encoding fails.
std::vector<unsigned char> EncodeJpeg(const std::vector<unsigned char>& rgb, int width, int height,
                                      const TJpegSettings& settings);
