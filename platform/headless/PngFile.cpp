// SPDX-License-Identifier: MIT
#include "platform/headless/PngFile.h"

#include <png.h>

#include <cstddef>
#include <cstring>

namespace platform {

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height, int stride)
{
    // Rejects empty input and a stride shorter than width. Bits 16-23, 8-15 and 0-7 of each pixel
    // become red, green and blue; bits 24-31 are dropped.
    if (!pixels || width <= 0 || height <= 0 || stride < width)
        return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            *out++ = static_cast<uint8_t>(p >> 16);
            *out++ = static_cast<uint8_t>(p >> 8);
            *out++ = static_cast<uint8_t>(p);
        }
    }
    png_image image;
    // libpng's simplified API needs the struct zeroed and its version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The row stride passed to libpng is in bytes, three per pixel.
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool ReadPng(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Bytes blue, green, red, alpha: the layout of our pixels on a little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> buffer(static_cast<size_t>(image.width) * image.height);
    // On failure, width, height and pixels are left unchanged.
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels = std::move(buffer);
    return true;
}

}   // namespace platform
