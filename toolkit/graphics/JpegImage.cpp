// SPDX-License-Identifier: MIT
// JPEG pictures, decoded with libjpeg straight into a 32-bit bitmap.
//
// libjpeg reports fatal errors through a callback that must not return; ours
// longjmps back to DecodeJpeg, which therefore holds no C++ object with a
// destructor and keeps every value it needs after the jump in the decoder
// context its caller owns. The exception is raised only once DecodeJpeg has
// returned.
#include "toolkit/graphics/Imaging.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// Larger claims in a header are refused before anything is allocated, and
// libjpeg's own working memory (whole-image buffers of progressive files) is
// capped; going over it is a decoding error.
constexpr JDIMENSION MaxSide = 16384;
constexpr unsigned long long MaxPixels = 25000000ULL;
constexpr long MaxDecoderMemory = 384L * 1024 * 1024;

struct TJpegDecoder {
    jpeg_error_mgr Errors;   // first, so that libjpeg's error pointer leads back here
    jpeg_decompress_struct Info;
    std::jmp_buf Escape;
    TBitmap* Target = nullptr;
    int Code = 0;
    char Message[JMSG_LENGTH_MAX] = {};
};

TJpegDecoder& DecoderOf(j_common_ptr info) { return *reinterpret_cast<TJpegDecoder*>(info->err); }

[[noreturn]] void FailJpeg(j_common_ptr info)
{
    TJpegDecoder& decoder = DecoderOf(info);
    decoder.Code = info->err->msg_code;
    info->err->format_message(info, decoder.Message);
    std::longjmp(decoder.Escape, 1);
}

// Level -1 is a warning about damaged data; libjpeg then goes on with what it
// has. Running out of data is the one warning that ends decoding: a truncated
// file would otherwise come out grey at the bottom.
void NoteJpegMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    ++info->err->num_warnings;
    if (info->err->msg_code == JWRN_JPEG_EOF)
        FailJpeg(info);
}

void Refuse(TJpegDecoder* decoder, int code, const char* message)
{
    decoder->Code = code;
    std::snprintf(decoder->Message, sizeof decoder->Message, "%s", message);
}

bool AllocateTarget(TBitmap* bitmap, int width, int height) noexcept
{
    try {
        // The decoder writes every pixel.
        bitmap->Reallocate(width, height);
        return true;
    } catch (...) {
        return false;
    }
}

bool DecodeJpeg(const unsigned char* data, size_t size, TJpegDecoder* decoder)
{
    decoder->Info.err = jpeg_std_error(&decoder->Errors);
    decoder->Errors.error_exit = FailJpeg;
    decoder->Errors.emit_message = NoteJpegMessage;
    // The context starts zeroed, so destroying a half-created decompressor is safe.
    if (setjmp(decoder->Escape)) {
        jpeg_destroy_decompress(&decoder->Info);
        return false;
    }
    jpeg_create_decompress(&decoder->Info);
    decoder->Info.mem->max_memory_to_use = MaxDecoderMemory;
    jpeg_mem_src(&decoder->Info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decoder->Info, TRUE);
    if (decoder->Info.jpeg_color_space == JCS_CMYK || decoder->Info.jpeg_color_space == JCS_YCCK) {
        Refuse(decoder, JERR_CONVERSION_NOTIMPL, "CMYK and YCCK pictures are not supported");
        jpeg_destroy_decompress(&decoder->Info);
        return false;
    }
    JDIMENSION width = decoder->Info.image_width, height = decoder->Info.image_height;
    if (width > MaxSide || height > MaxSide || static_cast<unsigned long long>(width) * height > MaxPixels) {
        Refuse(decoder, JERR_IMAGE_TOO_BIG, "The picture is too large to decode");
        jpeg_destroy_decompress(&decoder->Info);
        return false;
    }
    decoder->Info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&decoder->Info);
    width = decoder->Info.output_width;
    height = decoder->Info.output_height;
    if (!AllocateTarget(decoder->Target, static_cast<int>(width), static_cast<int>(height))) {
        Refuse(decoder, JERR_OUT_OF_MEMORY, "Not enough memory to decode the picture");
        jpeg_destroy_decompress(&decoder->Info);
        return false;
    }
    uint32_t* pixels = decoder->Target->Bits();
    while (decoder->Info.output_scanline < height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + static_cast<size_t>(decoder->Info.output_scanline) * width);
        jpeg_read_scanlines(&decoder->Info, &row, 1);
    }
    jpeg_finish_decompress(&decoder->Info);
    jpeg_destroy_decompress(&decoder->Info);
    return true;
}

}   // namespace

void RegisterJpegFormat()
{
    auto create = [] { return std::unique_ptr<TGraphic>(std::make_unique<TJPEGImage>()); };
    RegisterFileFormat("jpeg", "JPEG Image File", "TJPEGImage", create);
    RegisterFileFormat("jpg", "JPEG Image File", "TJPEGImage", create);
}

TJPEGImage::TJPEGImage() = default;

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::Assign(const TPersistent* source)
{
    const auto* image = dynamic_cast<const TJPEGImage*>(source);
    if (!image) {
        TGraphic::Assign(source);
        return;
    }
    if (image == this)
        return;
    FData = image->FData;
    FBitmap.reset();
    if (image->FBitmap) {
        FBitmap = std::make_unique<TBitmap>();
        FBitmap->Assign(image->FBitmap.get());
    }
    FTransparent = image->FTransparent;
    Changed();
}

int TJPEGImage::Width() const { return FBitmap ? FBitmap->Width() : 0; }

int TJPEGImage::Height() const { return FBitmap ? FBitmap->Height() : 0; }

void TJPEGImage::LoadFromBytes(std::string_view data)
{
    auto bitmap = std::make_unique<TBitmap>();
    auto decoder = std::make_unique<TJpegDecoder>();
    decoder->Target = bitmap.get();
    if (!DecodeJpeg(reinterpret_cast<const unsigned char*>(data.data()), data.size(), decoder.get()))
        throw EInvalidGraphic("JPEG error #" + std::to_string(decoder->Code) + ": " + decoder->Message);
    // libjpeg fills the fourth byte; drawn pixels keep it clear.
    uint32_t* pixels = bitmap->Bits();
    for (size_t i = 0, count = static_cast<size_t>(bitmap->Width()) * bitmap->Height(); i < count; ++i)
        pixels[i] &= 0xFFFFFFu;
    FData.assign(data);
    FBitmap = std::move(bitmap);
    Changed();
}

void TJPEGImage::Draw(TCanvas* canvas, const RECT& r)
{
    if (FBitmap) {
        FBitmap->SetTransparent(FTransparent);
        FBitmap->Draw(canvas, r);
    }
}
