// SPDX-License-Identifier: MIT
// PNG files with an alpha channel, for the icon theme.
#pragma once

#include "tools/icons/IconScale.h"

#include <string>

bool WriteRgbaPng(const std::string& path, const TRgbaImage& image);
