// SPDX-License-Identifier: MIT
// Arbitrary bytes as a JPEG picture: the decoder either produces a picture or
// raises EInvalidGraphic; it never crashes, never ends the process, never leaks.
#include "toolkit/graphics/Imaging.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TJPEGImage image;
    try {
        image.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    // A decoded picture must also draw: scaled into a small bitmap.
    TBitmap target;
    target.SetSize(16, 16);
    target.Canvas()->StretchDraw(RECT{0, 0, 16, 16}, &image);
    return 0;
}
