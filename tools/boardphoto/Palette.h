// SPDX-License-Identifier: MIT
// The colours of the card's materials, in 0..255 sRGB.
#pragma once

#include "tools/boardphoto/Raster.h"

namespace Palette {

inline constexpr TRgb Table{52, 56, 58};   // the surface the card lies on
inline constexpr TRgb SolderMask{30, 100, 60};
inline constexpr TRgb Trace{62, 136, 80};         // copper under the mask
inline constexpr TRgb BoardEdge{150, 150, 100};   // bare laminate at the cut edge
inline constexpr TRgb Silk{232, 236, 226};
inline constexpr TRgb Tin{196, 198, 196};   // solder on pads and legs
inline constexpr TRgb Gold{218, 170, 72};
inline constexpr TRgb Nickel{178, 182, 186};
inline constexpr TRgb BlackPlastic{34, 34, 36};
inline constexpr TRgb ChipBody{30, 30, 32};
inline constexpr TRgb ChipInk{150, 150, 146};
inline constexpr TRgb WhitePlastic{226, 224, 214};
inline constexpr TRgb RelayBlue{36, 84, 168};
inline constexpr TRgb RedCap{184, 34, 30};

}   // namespace Palette
