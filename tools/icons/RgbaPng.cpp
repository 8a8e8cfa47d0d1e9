// SPDX-License-Identifier: MIT
#include "tools/icons/RgbaPng.h"

#include <cstdio>
#include <png.h>

bool WriteRgbaPng(const std::string& path, const TRgbaImage& image)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // A libpng error longjmps back here with a nonzero value, skipping written = true; a failed
    // create leaves info null and skips the block.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, image.Width, image.Height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < image.Height; ++y)
            png_write_row(png, &image.Pixels[static_cast<size_t>(y) * image.Width * 4]);
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // The file is closed on every path after a successful open; the result is false if closing
    // fails or the image was not finished.
    return std::fclose(file) == 0 && written;
}
