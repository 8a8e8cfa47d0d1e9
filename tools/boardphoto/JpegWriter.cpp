// SPDX-License-Identifier: MIT
#include "tools/boardphoto/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace {

// Base must stay the first member: ErrorExit receives only the jpeg_error_mgr pointer held in
// info->err and casts it back to the whole struct. Jump is the return point Compress sets, and
// Message holds the formatted text for the exception.
struct TErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// This takes the place of libjpeg's default error_exit, which would end the process. It formats
// the message into the manager, then jumps back to the setjmp in Compress, which destroys the
// compressor and returns false.
void ErrorExit(j_common_ptr info)
{
    auto* manager = reinterpret_cast<TErrorManager*>(info->err);
    info->err->format_message(info, manager->Message);
    std::longjmp(manager->Jump, 1);
}

// Runs the compressor; returns false with the message in `manager` on error.
// Nothing with a destructor lives in this frame, so leaving it by longjmp is safe.
bool Compress(jpeg_compress_struct* info, TErrorManager* manager, const unsigned char* rgb, int width, int height,
              const TJpegSettings* settings, unsigned char** buffer, unsigned long* size)
{
    info->err = jpeg_std_error(&manager->Base);
    manager->Base.error_exit = ErrorExit;
    // setjmp returns 0 when first called, so setup continues. It returns 1 only when ErrorExit
    // jumps back.
    if (setjmp(manager->Jump)) {
        jpeg_destroy_compress(info);
        return false;
    }
    jpeg_create_compress(info);
    // libjpeg allocates the output buffer and grows it as it writes, updating *buffer and *size.
    // EncodeJpeg frees it on both the success and the failure path.
    jpeg_mem_dest(info, buffer, size);
    info->image_width = static_cast<JDIMENSION>(width);
    info->image_height = static_cast<JDIMENSION>(height);
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must come after that field is set. The
    // quality, JFIF and progression settings below must follow it, or the defaults would overwrite
    // them.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, settings->Quality, TRUE);
    info->write_JFIF_header = TRUE;
    info->JFIF_major_version = 1;
    info->JFIF_minor_version = 1;
    info->density_unit = 1;   // dots per inch
    info->X_density = static_cast<UINT16>(settings->DotsPerInch);
    info->Y_density = static_cast<UINT16>(settings->DotsPerInch);
    if (settings->Progressive)
        jpeg_simple_progression(info);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        // Each row is width * 3 bytes, and size_t keeps the product out of int range. For example,
        // at width 600, scanline 2 starts at byte 3600.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info->next_scanline) * width * 3);
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    jpeg_destroy_compress(info);
    return true;
}

}   // namespace

std::vector<unsigned char> EncodeJpeg(const std::vector<unsigned char>& rgb, int width, int height,
                                      const TJpegSettings& settings)
{
    // The buffer must hold exactly three bytes per pixel. A 600 x 640 picture needs 1,152,000
    // bytes.
    if (rgb.size() != static_cast<size_t>(width) * height * 3)
        throw std::runtime_error("pixel data does not match the picture size");
    jpeg_compress_struct info{};
    TErrorManager manager{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool ok = Compress(&info, &manager, rgb.data(), width, height, &settings, &buffer, &size);
    std::vector<unsigned char> bytes;
    // The bytes are copied out before the library buffer is freed.
    if (ok)
        bytes.assign(buffer, buffer + size);
    std::free(buffer);
    // The exception is thrown only after the free, so a failed encode still releases the buffer.
    if (!ok)
        throw std::runtime_error(std::string("JPEG encoding failed: ") + manager.Message);
    return bytes;
}
