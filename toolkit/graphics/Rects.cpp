// SPDX-License-Identifier: MIT
#include "toolkit/graphics/Rects.h"

#include <algorithm>

RECT IntersectRect(const RECT& a, const RECT& b)
{
    // Disjoint or merely touching rectangles, such as {0,0,10,10} and {10,0,20,10}, give an
    // all-zero rectangle rather than an inverted one.
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (IsRectEmpty(r))
        return RECT{};
    return r;
}

RECT UnionRect(const RECT& a, const RECT& b)
{
    // An empty side is ignored so that a zero rectangle does not stretch the union to the origin.
    if (IsRectEmpty(a))
        return b;
    if (IsRectEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT OffsetRect(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
