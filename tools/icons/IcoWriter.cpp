// SPDX-License-Identifier: MIT
#include "tools/icons/IcoWriter.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}   // namespace

std::vector<uint8_t> EncodeIco(const TIconImage& image)
{
    const int size = TIconImage::Size;
    const uint32_t colorRow = size / 2;                // 4 bits a pixel, already a multiple of 4 bytes
    const uint32_t maskRow = ((size + 31) / 32) * 4;   // 1 bit a pixel, padded to 4 bytes
    const uint32_t headerSize = 40, paletteSize = 16 * 4;
    const uint32_t pixelBytes = colorRow * size + maskRow * size;
    const uint32_t imageSize = headerSize + paletteSize + pixelBytes;
    const uint32_t imageOffset = 6 + 16;

    std::vector<uint8_t> out;
    // Directory: reserved, type 1 (icon), one image.
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    out.push_back(size);
    out.push_back(size);
    out.push_back(16);   // colours
    out.push_back(0);
    Put16(out, 1);   // planes
    Put16(out, 4);   // bits a pixel
    Put32(out, imageSize);
    Put32(out, imageOffset);

    // The image's bitmap header counts the colour rows and the mask rows.
    Put32(out, headerSize);
    Put32(out, size);
    Put32(out, size * 2);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);   // uncompressed
    Put32(out, pixelBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, 0);
    for (uint32_t rgb : ClassicPalette) {
        out.push_back(static_cast<uint8_t>(rgb));
        out.push_back(static_cast<uint8_t>(rgb >> 8));
        out.push_back(static_cast<uint8_t>(rgb >> 16));
        out.push_back(0);
    }
    // Rows bottom-up; transparent pixels are black in the colour image.
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; x += 2) {
            uint8_t high = image.Opaque(x, y) ? image.Color(x, y) : 0;
            uint8_t low = image.Opaque(x + 1, y) ? image.Color(x + 1, y) : 0;
            out.push_back(static_cast<uint8_t>(high << 4 | low));
        }
    // The mask: a set bit lets the background show through.
    for (int y = size - 1; y >= 0; --y)
        for (uint32_t byte = 0; byte < maskRow; ++byte) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                int x = static_cast<int>(byte * 8) + bit;
                if (x < size && !image.Opaque(x, y))
                    bits |= static_cast<uint8_t>(0x80 >> bit);
            }
            out.push_back(bits);
        }
    return out;
}
