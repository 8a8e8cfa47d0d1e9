// SPDX-License-Identifier: MIT
#include "platform/sdl/ChangedArea.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

RECT KeepPicture(std::vector<uint32_t>& kept, int& keptWidth, int& keptHeight, const uint32_t* pixels, int width,
                 int height, int stride)
{
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    // A size change, or a kept buffer of the wrong length, copies the whole picture and reports
    // all of it changed.
    if (width != keptWidth || height != keptHeight || kept.size() != static_cast<size_t>(width) * height) {
        kept.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            std::memcpy(&kept[static_cast<size_t>(y) * width], pixels + static_cast<std::ptrdiff_t>(y) * stride,
                        rowBytes);
        keptWidth = width;
        keptHeight = height;
        return RECT{0, 0, width, height};
    }
    // Starts inverted so the first changed row sets every edge. If no row changes, right stays 0
    // and the empty RECT is returned.
    RECT changed{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        uint32_t* old = &kept[static_cast<size_t>(y) * width];
        const uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        // Rows are compared whole first. The scans below run only on rows known to differ, so each
        // scan stops inside the row.
        if (std::memcmp(old, row, rowBytes) == 0)
            continue;
        int first = 0, last = width - 1;
        while (old[first] == row[first])
            ++first;
        while (old[last] == row[last])
            --last;
        changed.left = std::min<int32_t>(changed.left, first);
        changed.right = std::max<int32_t>(changed.right, last + 1);
        changed.top = std::min<int32_t>(changed.top, y);
        // Rows are visited top down, so the last changed row sets bottom.
        changed.bottom = y + 1;
        // Only the differing span is copied, which leaves kept equal to the new picture. For
        // example, pixels 3 to 7 differing in rows 2 and 5 give {3,2,8,6}.
        std::memcpy(old + first, row + first, static_cast<size_t>(last + 1 - first) * sizeof(uint32_t));
    }
    if (changed.right <= changed.left)
        return RECT{};
    return changed;
}

}   // namespace platform
