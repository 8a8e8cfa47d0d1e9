// SPDX-License-Identifier: MIT
// PNG files of 32-bit pixels (bytes blue, green, red, fourth), for snapshots
// and the tests that read them back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes 8-bit RGB; the fourth byte is not stored. `stride` is in pixels.
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height, int stride);

// Reads any PNG as 32-bit pixels with the fourth byte holding alpha.
bool ReadPng(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);

}   // namespace platform
