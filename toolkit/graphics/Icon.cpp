// SPDX-License-Identifier: MIT
// Icon files hold a directory of images; each image is a device-independent
// bitmap whose header counts twice its height: the colour rows followed by a
// one-bit mask in which a set bit lets the background show. Both are stored
// bottom row first, each row padded to four bytes. A 32-bit image may carry
// its own alpha; one whose alpha is all zero relies on the mask instead.
#include "toolkit/graphics/Icon.h"

#include "toolkit/graphics/Raster.h"

#include <algorithm>
#include <string>

namespace {

// Largest width or height ReadLayout accepts, so a decoded image holds at most 256 x 256 pixels
// and the stride and size products stay small.
constexpr int MaxSide = 256;

[[noreturn]] void Fail(const std::string& reason) { throw EInvalidGraphic("Invalid icon: " + reason); }

// Byte and the integer readers built on it do no bounds checking, so every offset they are given
// must first be covered by a Need call.
class TReader {
public:
    explicit TReader(std::string_view data) : FData(data) {}

    size_t Size() const { return FData.size(); }
    uint8_t Byte(size_t at) const { return static_cast<uint8_t>(FData[at]); }
    // Little-endian: the bytes 0x01 0x02 read as 0x0201.
    uint32_t U16(size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    uint32_t U32(size_t at) const { return U16(at) | U16(at + 2) << 16; }
    int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
    void Need(size_t at, size_t count, const char* what) const
    {
        // The test is written as count > size - at rather than at + count > size so that it cannot
        // wrap. at > size is checked first so the subtraction stays non-negative. With 100 bytes,
        // at 98 and count 4 it fails, because 4 > 2.
        if (at > FData.size() || count > FData.size() - at)
            Fail(std::string("the file ends inside ") + what);
    }

private:
    std::string_view FData;
};

// All offsets are absolute positions in the whole file data. The rows at ColorRows and MaskRows
// are stored bottom row first.
struct TImageLayout {
    int Width = 0;
    int Height = 0;
    int Bits = 0;
    size_t Palette = 0;   // where the colour table starts
    size_t Colors = 0;
    size_t ColorRows = 0;
    size_t ColorStride = 0;
    size_t MaskRows = 0;
    size_t MaskStride = 0;
    bool HasMask = true;
};

// Finds the first image and checks that everything it claims lies in the data.
TImageLayout ReadLayout(const TReader& in)
{
    if (in.Size() < 6)
        Fail("the data is too short for an icon directory");
    // The directory starts with a reserved word of 0, then type 1, then the image count.
    if (in.U16(0) != 0 || in.U16(2) != 1)
        Fail("the data is not an icon file");
    if (in.U16(4) == 0)
        Fail("the icon file holds no image");
    in.Need(6, 16, "the icon directory");
    // The first directory entry is 16 bytes at offset 6; it gives the image's byte size at +8 and
    // its offset at +12.
    size_t imageSize = in.U32(6 + 8), imageStart = in.U32(6 + 12);
    // Only as many bytes as the PNG check below reads need to exist here; the full header is
    // checked after it.
    in.Need(imageStart, std::min<size_t>(imageSize, 8), "the first image");
    if (imageSize >= 4 && in.Byte(imageStart) == 0x89 && in.Byte(imageStart + 1) == 'P')
        Fail("PNG-compressed icon images are not supported");

    // The header may be longer than 40 bytes. The colour table starts after headerSize bytes,
    // whatever that size is.
    in.Need(imageStart, 40, "the image header");
    uint32_t headerSize = in.U32(imageStart);
    if (headerSize < 40)
        Fail("the image header is damaged");
    TImageLayout layout;
    int32_t width = in.I32(imageStart + 4), doubleHeight = in.I32(imageStart + 8);
    // The stored height counts colour rows plus mask rows, so it must be positive and even. A 32 x
    // 32 icon says 32 x 64.
    if (width <= 0 || width > MaxSide || doubleHeight <= 0 || doubleHeight % 2 != 0 || doubleHeight / 2 > MaxSide)
        Fail("the image size " + std::to_string(width) + " x " + std::to_string(doubleHeight / 2) + " is not valid");
    layout.Width = width;
    layout.Height = doubleHeight / 2;
    layout.Bits = static_cast<int>(in.U16(imageStart + 14));
    if (in.U16(imageStart + 12) != 1)
        Fail("the image has more than one plane");
    if (layout.Bits != 1 && layout.Bits != 4 && layout.Bits != 8 && layout.Bits != 24 && layout.Bits != 32)
        Fail(std::to_string(layout.Bits) + "-bit icon images are not supported");
    if (in.U32(imageStart + 16) != 0)
        Fail("compressed icon images are not supported");

    // The colours-used field. Zero means a full table, so a 4-bit image with 0 gets 16 entries,
    // that is 64 bytes. Above 8 bits Colors stays 0 and no table is read.
    size_t used = in.U32(imageStart + 32);
    if (layout.Bits <= 8) {
        size_t full = size_t{1} << layout.Bits;
        if (used > full)
            Fail("the colour table is larger than the pixels can address");
        layout.Colors = used ? used : full;
    }
    layout.Palette = imageStart + headerSize;
    in.Need(layout.Palette, layout.Colors * 4, "the colour table");
    layout.ColorRows = layout.Palette + layout.Colors * 4;
    // Each row is padded to a multiple of 4 bytes. For example, 20 pixels at 4 bits is 80 bits, so
    // (80 + 31) / 32 * 4 = 12 bytes.
    layout.ColorStride = (static_cast<size_t>(layout.Width) * layout.Bits + 31) / 32 * 4;
    in.Need(layout.ColorRows, layout.ColorStride * layout.Height, "the image's pixels");
    layout.MaskRows = layout.ColorRows + layout.ColorStride * layout.Height;
    // The mask has one bit a pixel, so 20 pixels take (20 + 31) / 32 * 4 = 4 bytes a row.
    layout.MaskStride = (static_cast<size_t>(layout.Width) + 31) / 32 * 4;
    size_t maskBytes = layout.MaskStride * layout.Height;
    // This uses the same wrap-free form as Need. Only a 32-bit image may lack the mask; at other
    // depths Need raises the error.
    bool maskPresent = layout.MaskRows <= in.Size() && maskBytes <= in.Size() - layout.MaskRows;
    // A 32-bit image with alpha of its own may leave the mask out.
    if (!maskPresent && layout.Bits != 32)
        in.Need(layout.MaskRows, maskBytes, "the image's mask");
    layout.HasMask = maskPresent;
    return layout;
}

// Table entries are blue, green, red, spare. The result is 0x00RRGGBB with no alpha. An index past
// a shortened table raises an error instead of reading beyond it.
uint32_t PaletteColor(const TReader& in, const TImageLayout& layout, size_t index)
{
    if (index >= layout.Colors)
        Fail("a pixel uses colour " + std::to_string(index) + " of a table of " + std::to_string(layout.Colors));
    size_t at = layout.Palette + index * 4;
    return static_cast<uint32_t>(in.Byte(at + 2)) << 16 | in.Byte(at + 1) << 8 | in.Byte(at);
}

// The colour of one pixel, 0xAARRGGBB, with the alpha the data gives (0 when
// it has none).
uint32_t ReadColor(const TReader& in, const TImageLayout& layout, size_t row, int x)
{
    switch (layout.Bits) {
    case 1:
    case 4:
    case 8: {
        // The leftmost pixel sits in the high bits. At 4 bits, x = 2 gives bit 8, so byte 1 and
        // shift 4 (high nibble); x = 3 gives shift 0 (low nibble).
        size_t bit = static_cast<size_t>(x) * layout.Bits;
        unsigned byte = in.Byte(row + bit / 8);
        unsigned shift = 8 - layout.Bits - static_cast<unsigned>(bit % 8);
        return PaletteColor(in, layout, (byte >> shift) & ((1u << layout.Bits) - 1));
    }
    case 24: {
        size_t at = row + static_cast<size_t>(x) * 3;
        return static_cast<uint32_t>(in.Byte(at + 2)) << 16 | in.Byte(at + 1) << 8 | in.Byte(at);
    }
    // 32-bit pixels are stored blue, green, red, alpha, so the little-endian read already yields
    // 0xAARRGGBB.
    default: return in.U32(row + static_cast<size_t>(x) * 4);
    }
}

// There are two passes because whether the image carries its own alpha is known only after every
// colour pixel has been read. With its own alpha, pixels whose alpha is zero become 0 and the mask
// is ignored. Otherwise a set mask bit gives 0 and every other pixel is made opaque.
std::vector<uint32_t> DecodePixels(const TReader& in, const TImageLayout& layout)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(layout.Width) * layout.Height);
    bool ownAlpha = false;
    for (int y = 0; y < layout.Height; ++y) {
        // Rows are flipped, so y = 0 reads the last stored row.
        size_t row = layout.ColorRows + static_cast<size_t>(layout.Height - 1 - y) * layout.ColorStride;
        for (int x = 0; x < layout.Width; ++x) {
            uint32_t color = ReadColor(in, layout, row, x);
            ownAlpha = ownAlpha || (layout.Bits == 32 && (color >> 24) != 0);
            pixels[static_cast<size_t>(y) * layout.Width + x] = color;
        }
    }
    for (int y = 0; y < layout.Height; ++y) {
        size_t maskRow = layout.MaskRows + static_cast<size_t>(layout.Height - 1 - y) * layout.MaskStride;
        for (int x = 0; x < layout.Width; ++x) {
            uint32_t& pixel = pixels[static_cast<size_t>(y) * layout.Width + x];
            // For x = 10 the bit is in byte 1 at shift 7 - 2 = 5; the most significant bit is the
            // leftmost pixel.
            bool masked = layout.HasMask && !ownAlpha && (in.Byte(maskRow + x / 8) >> (7 - x % 8) & 1);
            if (ownAlpha)
                pixel = (pixel >> 24) == 0 ? 0 : pixel;
            else
                pixel = masked ? 0 : (pixel | 0xFF000000u);
        }
    }
    return pixels;
}

}   // namespace

TIcon::TIcon() { FTransparent = true; }

// Anything other than a TIcon goes to TGraphic::Assign. Assigning an icon to itself returns before
// Changed, so no notification is sent.
void TIcon::Assign(const TPersistent* source)
{
    const auto* icon = dynamic_cast<const TIcon*>(source);
    if (!icon) {
        TGraphic::Assign(source);
        return;
    }
    if (icon == this)
        return;
    FWidth = icon->FWidth;
    FHeight = icon->FHeight;
    FPixels = icon->FPixels;
    Changed();
}

// The data is parsed and decoded into locals before any member is touched, so a failure leaves the
// current image and size unchanged.
void TIcon::LoadFromBytes(std::string_view data)
{
    TReader in(data);
    TImageLayout layout = ReadLayout(in);
    std::vector<uint32_t> pixels = DecodePixels(in, layout);
    FWidth = layout.Width;
    FHeight = layout.Height;
    FPixels = std::move(pixels);
    Changed();
}

void TIcon::Draw(TCanvas* canvas, const RECT& r)
{
    HDC dc = canvas ? canvas->Handle() : nullptr;
    int width = r.right - r.left, height = r.bottom - r.top;
    // With no device context, no image, or an empty or inverted target, nothing is drawn.
    if (!dc || Empty() || width <= 0 || height <= 0)
        return;
    TRaster raster(*dc);
    RECT bounds = raster.Bounds();
    // Both loops run in coordinates relative to r and are clipped to the raster's bounds, so
    // pixels outside it are never computed.
    for (int y = std::max(0, bounds.top - r.top); y < std::min(height, bounds.bottom - r.top); ++y) {
        // Nearest neighbour: the source pixel under each target pixel's centre.
        int sy = static_cast<int>((2LL * y + 1) * FHeight / (2LL * height));
        for (int x = std::max(0, bounds.left - r.left); x < std::min(width, bounds.right - r.left); ++x) {
            int sx = static_cast<int>((2LL * x + 1) * FWidth / (2LL * width));
            uint32_t pixel = FPixels[static_cast<size_t>(sy) * FWidth + sx];
            // Transparent pixels are 0, so they blend with alpha 0.
            raster.Blend(r.left + x, r.top + y, pixel & 0xFFFFFFu, pixel >> 24);
        }
    }
}
