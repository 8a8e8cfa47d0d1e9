// SPDX-License-Identifier: MIT
// The presented pictures of the in-memory screen, singly or composed.
#include "platform/headless/HeadlessState.h"
#include "platform/headless/PngFile.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

constexpr uint32_t DesktopColour = 0x008080;   // teal
constexpr uint32_t UnpaintedColour = 0x000000;

}   // namespace

// A null buffer or a non-positive size leaves the last picture as it was. stride is in pixels, so
// padded rows work: width 100 with stride 128 copies 100 pixels of every 128.
void HeadlessDisplay::Present(WindowId id, const uint32_t* pixels, int width, int height, int stride)
{
    Window* window = FState->Find(id);
    if (!window || !pixels || width <= 0 || height <= 0)
        return;
    // Row by row into the kept buffer, which is not cleared first.
    size_t count = static_cast<size_t>(width) * height;
    // Takes the spare buffer only when it is big enough and the window's own buffer is not.
    if (window->Pixels.capacity() < count && FState->SparePixels.capacity() >= count)
        window->Pixels.swap(FState->SparePixels);
    window->Pixels.clear();
    window->Pixels.reserve(count);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
        window->Pixels.insert(window->Pixels.end(), row, row + width);
    }
    window->PixelsWidth = width;
    window->PixelsHeight = height;
}

const std::vector<uint32_t>& HeadlessDisplay::Pixels(WindowId id) const
{
    // Unknown ids get a reference to one shared empty vector that lives for the whole program.
    static const std::vector<uint32_t> none;
    const Window* window = FState->Find(id);
    return window ? window->Pixels : none;
}

int HeadlessDisplay::PixelsWidth(WindowId id) const
{
    const Window* window = FState->Find(id);
    return window ? window->PixelsWidth : 0;
}

int HeadlessDisplay::PixelsHeight(WindowId id) const
{
    const Window* window = FState->Find(id);
    return window ? window->PixelsHeight : 0;
}

bool HeadlessDisplay::SaveWindowPng(WindowId id, const std::string& path) const
{
    const Window* window = FState->Find(id);
    // Also returns false when nothing has been presented yet.
    if (!window || window->Pixels.empty())
        return false;
    return WritePng(path, window->Pixels.data(), window->PixelsWidth, window->PixelsHeight, window->PixelsWidth);
}

std::vector<uint32_t> HeadlessDisplay::ComposeScreen() const
{
    const int screenW = FState->ScreenWidth, screenH = FState->ScreenHeight;
    // Starts from the desktop colour; windows then paint bottom first, so later ones cover earlier
    // ones.
    std::vector<uint32_t> screen(static_cast<size_t>(screenW) * screenH, DesktopColour);
    for (WindowId id : FState->Stack.Order()) {
        const Window& w = *FState->Find(id);
        // Clipped to the screen. A window with left -20 starts at its own column 20 at screen x 0.
        int top = std::max(w.Rect.top, 0), bottom = std::min(w.Rect.bottom, screenH);
        int left = std::max(w.Rect.left, 0), right = std::min(w.Rect.right, screenW);
        for (int y = top; y < bottom; ++y) {
            uint32_t* row = &screen[static_cast<size_t>(y) * screenW];
            int py = y - w.Rect.top;
            for (int x = left; x < right; ++x) {
                int px = x - w.Rect.left;
                // Parts of the rectangle beyond the last picture, for example after the window
                // grew, show UnpaintedColour.
                bool painted = px < w.PixelsWidth && py < w.PixelsHeight;
                row[x] = painted ? w.Pixels[static_cast<size_t>(py) * w.PixelsWidth + px] : UnpaintedColour;
            }
        }
    }
    return screen;
}

bool HeadlessDisplay::SaveScreenPng(const std::string& path) const
{
    std::vector<uint32_t> screen = ComposeScreen();
    return WritePng(path, screen.data(), FState->ScreenWidth, FState->ScreenHeight, FState->ScreenWidth);
}

}   // namespace platform
