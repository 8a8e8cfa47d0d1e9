// PNG files with an alpha channel, for the icon theme.
#pragma once

#include "IconScale.h"

#include <string>

bool WriteRgbaPng(const std::string& path, const TRgbaImage& image);
