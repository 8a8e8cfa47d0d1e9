// SPDX-License-Identifier: MIT
// Graphics in general and the 32-bit bitmap: its pixels, its canvas, drawing
// it onto another canvas, and saving it as PNG.
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/PixelStorePool.h"
#include "toolkit/graphics/Raster.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

// Tells the single OnChange listener, if one is set, that this graphic changed, passing the
// graphic itself.
void TGraphic::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TGraphic::SetTransparent(bool value)
{
    // An unchanged value returns early so that OnChange fires only on a real change.
    if (value == FTransparent)
        return;
    FTransparent = value;
    Changed();
}

TBitmap::TBitmap() = default;

// The pixel buffer goes back to the pool instead of being freed with the bitmap.
TBitmap::~TBitmap() { GivePooledPixels(FPixels); }

void TBitmap::Assign(const TPersistent* source)
{
    if (source == this)
        return;
    // A null source empties the bitmap through SetSize, which fires Changed unless the bitmap was
    // already 0 x 0.
    if (!source) {
        SetSize(0, 0);
        return;
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        FWidth = bitmap->FWidth;
        FHeight = bitmap->FHeight;
        FPixels = bitmap->FPixels;
        FTransparent = bitmap->FTransparent;
        // The pixel buffer may now be a different block, so the canvas is pointed at it again
        // before listeners hear of the change.
        SurfaceChanged();
        Changed();
        return;
    }
    // The const_cast is needed because Draw, Width and Height are called through a non-const
    // pointer.
    if (auto* graphic = const_cast<TGraphic*>(dynamic_cast<const TGraphic*>(source))) {
        // Any other graphic becomes its picture, drawn one to one on black.
        FWidth = graphic->Width();
        FHeight = graphic->Height();
        // The new buffer is zeroed, which is black, and bound to the canvas before the other
        // graphic draws into it through Canvas().
        FPixels.assign(static_cast<size_t>(FWidth) * FHeight, 0u);
        SurfaceChanged();
        if (!graphic->Empty())
            graphic->Draw(Canvas(), RECT{0, 0, FWidth, FHeight});
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TBitmap::SetWidth(int value) { SetSize(value, FHeight); }

void TBitmap::SetHeight(int value) { SetSize(FWidth, value); }

void TBitmap::SetSize(int width, int height)
{
    // Negative sizes are clamped to zero.
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == FWidth && height == FHeight)
        return;
    size_t count = static_cast<size_t>(width) * height;
    // Pixels are stored row by row, so an unchanged width leaves every kept row at its offset. For
    // example, 4 x 3 to 4 x 5 keeps 12 pixels and zeroes pixels 12 to 19.
    if (width == FWidth) {
        // Rows stay where they are: only the new ones need clearing.
        size_t kept = FPixels.size();
        FPixels.resize(count);
        if (count > kept)
            std::fill(FPixels.begin() + static_cast<ptrdiff_t>(kept), FPixels.end(), 0u);
    } else {
        // A new width changes every row's offset, so rows are copied into a pooled buffer. For
        // example, 4 x 3 to 2 x 5 copies the first 2 pixels of old rows 0 to 2 and zeroes rows 3
        // and 4.
        TPixelStore pixels;
        TakePooledPixels(pixels, count);
        pixels.resize(count);
        int keepWidth = std::min(width, FWidth), keepHeight = std::min(height, FHeight);
        for (int y = 0; y < height; ++y) {
            auto row = pixels.begin() + static_cast<ptrdiff_t>(y) * width;
            int kept = 0;
            if (y < keepHeight) {
                kept = keepWidth;
                std::copy_n(FPixels.begin() + static_cast<ptrdiff_t>(y) * FWidth, kept, row);
            }
            std::fill(row + kept, row + width, 0u);
        }
        // After the swap, `pixels` holds the old buffer, which returns to the pool.
        FPixels.swap(pixels);
        GivePooledPixels(pixels);
    }
    FWidth = width;
    FHeight = height;
    SurfaceChanged();
    Changed();
}

// Resizes without copying or clearing the old content. A pooled buffer replaces the current one
// only when the new count exceeds its capacity.
void TBitmap::Reallocate(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == FWidth && height == FHeight)
        return;
    size_t count = static_cast<size_t>(width) * height;
    if (count > FPixels.capacity()) {
        GivePooledPixels(FPixels);
        TakePooledPixels(FPixels, count);
    }
    FPixels.resize(count);
    FWidth = width;
    FHeight = height;
    SurfaceChanged();
    Changed();
}

uint32_t* TBitmap::ScanLine(int row)
{
    // Rows outside 0..FHeight-1 throw. The returned row holds FWidth pixels.
    if (row < 0 || row >= FHeight)
        throw EInvalidGraphic("Scan line index out of range");
    return FPixels.data() + static_cast<size_t>(row) * FWidth;
}

const uint32_t* TBitmap::ScanLine(int row) const { return const_cast<TBitmap*>(this)->ScanLine(row); }

TCanvas* TBitmap::Canvas()
{
    // The canvas is created on first use and bound to the current buffer at once. Afterwards
    // SurfaceChanged keeps it bound.
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        SurfaceChanged();
    }
    return FCanvas.get();
}

// The canvas draws straight into the pixel buffer, which moves when the size changes.
void TBitmap::SurfaceChanged()
{
    // Without a canvas there is nothing to rebind. An empty buffer gives the surface null bits,
    // and the stride equals the width because rows are packed.
    if (!FCanvas)
        return;
    DeviceContext dc;
    dc.Bits = FPixels.empty() ? nullptr : FPixels.data();
    dc.Width = FWidth;
    dc.Height = FHeight;
    dc.Stride = FWidth;
    dc.Clip = RECT{0, 0, FWidth, FHeight};
    FCanvas->SetSurface(dc);
}

void TBitmap::LoadFromBytes(std::string_view data)
{
    throw EInvalidGraphic("Bitmap files are not supported; load a JPEG picture instead");
}

void TBitmap::Draw(TCanvas* canvas, const RECT& r)
{
    HDC dc = canvas ? canvas->Handle() : nullptr;
    int width = r.right - r.left, height = r.bottom - r.top;
    // Nothing is drawn without a surface, when the bitmap is empty, or when the target rectangle
    // has no area.
    if (!dc || Empty() || width <= 0 || height <= 0)
        return;
    TRaster raster(*dc);
    RECT bounds = raster.Bounds();
    // A transparent bitmap leaves out the colour of its bottom-left pixel.
    uint32_t clear = FPixels[static_cast<size_t>(FHeight - 1) * FWidth] & 0xFFFFFFu;
    // Limits the target columns and rows, counted from r's corner, to the part that lies inside
    // the raster bounds.
    int x0 = std::max(0, static_cast<int>(bounds.left - r.left)),
        x1 = std::min(width, static_cast<int>(bounds.right - r.left));
    int y0 = std::max(0, static_cast<int>(bounds.top - r.top)),
        y1 = std::min(height, static_cast<int>(bounds.bottom - r.top));
    if (x0 >= x1 || y0 >= y1)
        return;
    // Nearest neighbour: the source column under each target pixel's centre,
    // worked out once for all rows.
    std::vector<int> columns(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns[static_cast<size_t>(x - x0)] = static_cast<int>((2LL * x + 1) * FWidth / (2LL * width));
    for (int y = y0; y < y1; ++y) {
        int sy = static_cast<int>((2LL * y + 1) * FHeight / (2LL * height));
        const uint32_t* row = FPixels.data() + static_cast<size_t>(sy) * FWidth;
        uint32_t* out = raster.At(r.left + x0, r.top + y);
        for (size_t i = 0; i < columns.size(); ++i) {
            // The top byte is masked off. When the bitmap is transparent, pixels matching the
            // bottom-left colour leave the target untouched.
            uint32_t pixel = row[columns[i]] & 0xFFFFFFu;
            if (!FTransparent || pixel != clear)
                out[i] = pixel;
        }
    }
}

// Returns false for an empty bitmap, a file that will not open, a failed libpng write or a failed
// close. Each 0x00RRGGBB pixel becomes three bytes, R, G and B.
bool TBitmap::SavePng(const std::string& path) const
{
    if (Empty())
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(FWidth);
    image.height = static_cast<png_uint_32>(FHeight);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb;
    rgb.reserve(FPixels.size() * 3);
    for (uint32_t pixel : FPixels) {
        rgb.push_back(static_cast<uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<uint8_t>(pixel));
    }
    // A row stride of 0 lets libpng work the stride out from the width and format.
    bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    // The file is closed even after a failed write. A failing fclose also counts as failure,
    // because buffered data may not have reached the file.
    return std::fclose(file) == 0 && written;
}
