// SPDX-License-Identifier: MIT
// Block copies between drawing surfaces.
#include "platform/WinApi.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The part of a surface that may be touched: its clip within its bounds.
RECT Usable(const DeviceContext& dc)
{
    return RECT{std::max(dc.Clip.left, 0), std::max(dc.Clip.top, 0), std::min(dc.Clip.right, dc.Width),
                std::min(dc.Clip.bottom, dc.Height)};
}

}   // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    if (!dest || !src || rop != SRCCOPY || !dest->Bits || !src->Bits)
        return FALSE;
    if (width <= 0 || height <= 0)
        return TRUE;
    // Both rectangles in surface coordinates; clipping one side shifts the other by the same amount.
    int dx = x + dest->Origin.x, dy = y + dest->Origin.y;
    int sx = srcX + src->Origin.x, sy = srcY + src->Origin.y;
    RECT dUse = Usable(*dest), sUse = Usable(*src);
    int left = std::max({0, dUse.left - dx, sUse.left - sx});
    int top = std::max({0, dUse.top - dy, sUse.top - sy});
    int right = std::min({width, dUse.right - dx, sUse.right - sx});
    int bottom = std::min({height, dUse.bottom - dy, sUse.bottom - sy});
    if (left >= right || top >= bottom)
        return TRUE;
    size_t rowBytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
    bool sameSurface = dest->Bits == src->Bits;
    // When source and destination overlap on one surface, copy rows away from the overlap.
    bool bottomUp = sameSurface && dy > sy;
    for (int i = 0; i < bottom - top; ++i) {
        int row = bottomUp ? bottom - 1 - i : top + i;
        uint32_t* to = dest->Bits + static_cast<ptrdiff_t>(dy + row) * dest->Stride + dx + left;
        const uint32_t* from = src->Bits + static_cast<ptrdiff_t>(sy + row) * src->Stride + sx + left;
        std::memmove(to, from, rowBytes);
    }
    return TRUE;
}
