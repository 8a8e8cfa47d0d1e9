// SPDX-License-Identifier: MIT
// Writes an icon file holding one 32 x 32 image of sixteen colours.
#pragma once

#include "tools/icons/IconImage.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> EncodeIco(const TIconImage& image);
