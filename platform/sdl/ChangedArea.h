// SPDX-License-Identifier: MIT
// What a new picture of a window changes from the one shown before.
#pragma once

#include "platform/WinApi.h"

#include <cstdint>
#include <vector>

namespace platform {

// Copies the picture into `kept` (width x height, packed) and returns the
// smallest rectangle outside which nothing changed; everything when the size
// changed, nothing (an empty rectangle) when the pictures are alike.
RECT KeepPicture(std::vector<uint32_t>& kept, int& keptWidth, int& keptHeight, const uint32_t* pixels, int width,
                 int height, int stride);

}   // namespace platform
