// SPDX-License-Identifier: MIT
// Rectangle helpers in the system layer's RECT (right and bottom exclusive).
#pragma once

#include "platform/WinApi.h"

inline RECT Rect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }
inline RECT Bounds(int left, int top, int width, int height) { return RECT{left, top, left + width, top + height}; }
inline bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT IntersectRect(const RECT& a, const RECT& b);
RECT UnionRect(const RECT& a, const RECT& b);
RECT OffsetRect(const RECT& r, int dx, int dy);
