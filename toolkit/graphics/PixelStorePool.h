// SPDX-License-Identifier: MIT
// Large pixel buffers that bitmaps gave up, kept for the next bitmap that
// needs one. A buffer the process already touched costs no page faults to
// fill again, which a fresh one does for every page: that is most of the cost
// of showing a window.
#pragma once

#include "toolkit/graphics/PixelStore.h"

#include <cstddef>

// Puts a buffer whose capacity holds at least `count` pixels into `store`
// when one is kept and `store` holds fewer; the contents are undefined.
void TakePooledPixels(TPixelStore& store, size_t count);
// Keeps the buffer for later when it is large and the pool has room;
// `store` is left empty either way.
void GivePooledPixels(TPixelStore& store);
