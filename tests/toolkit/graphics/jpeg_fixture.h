// SPDX-License-Identifier: MIT
// JPEG data made with libjpeg for the picture tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Before jpeglib.h, whose TRUE and FALSE macros would clash with its constants.
#include "platform/WinApi.h"

#include <jpeglib.h>

namespace graphics_test {

struct TBlock {
    uint8_t Red, Green, Blue;
};

// Six 8 x 8 blocks in two rows of three, each one colour.
inline const TBlock Blocks[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {200, 120, 40}};
constexpr int BlocksWide = 3, BlockSize = 8;

inline std::string EncodeJpeg(int width, int height, int components, J_COLOR_SPACE space,
                              const std::vector<uint8_t>& samples, bool progressive)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // Full-resolution chroma, so that each block's colour comes back clean.
    for (int i = 0; i < info.num_components; ++i)
        info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(samples.data() + static_cast<size_t>(info.next_scanline) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string data(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    jpeg_destroy_compress(&info);
    return data;
}

inline std::string BlocksJpeg(bool progressive)
{
    const int width = BlocksWide * BlockSize, height = 2 * BlockSize;
    std::vector<uint8_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TBlock& block = Blocks[(y / BlockSize) * BlocksWide + x / BlockSize];
            samples.insert(samples.end(), {block.Red, block.Green, block.Blue});
        }
    return EncodeJpeg(width, height, 3, JCS_RGB, samples, progressive);
}

}   // namespace graphics_test
