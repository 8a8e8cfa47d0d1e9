// SPDX-License-Identifier: MIT
#include "platform/WinApi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A surface whose pixel at (x, y) holds y * 100 + x, so every copied pixel tells where it came from.
struct Surface {
    // The pixel count is height times stride, where a stride of 0 means rows packed at the width.
    // Padding columns beyond the width are never filled and stay zero.
    Surface(int width, int height, int stride = 0) : Pixels(static_cast<size_t>(height) * (stride ? stride : width))
    {
        // Dc writes straight into Pixels.
        Dc.Bits = Pixels.data();
        Dc.Width = width;
        Dc.Height = height;
        Dc.Stride = stride ? stride : width;
        Dc.Clip = RECT{0, 0, width, height};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                At(x, y) = static_cast<uint32_t>(y * 100 + x);
    }
    // Indexing uses Dc.Stride rather than the width, so a padded destination (stride 24 for 20
    // columns) is addressed correctly.
    uint32_t& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Dc.Stride + x]; }
    void Fill(uint32_t value)
    {
        for (int y = 0; y < Dc.Height; ++y)
            for (int x = 0; x < Dc.Width; ++x)
                At(x, y) = value;
    }
    std::vector<uint32_t> Pixels;
    DeviceContext Dc;
};

// Marker for pixels that must not be written. The surfaces here are at most 20 by 20, so no y *
// 100 + x value reaches it.
constexpr uint32_t Untouched = 0xDEADBEEF;

TEST(BitBlt, CopiesThroughBothOrigins)
{
    Surface src(20, 20), dest(20, 20, 24);
    dest.Fill(Untouched);
    src.Dc.Origin = POINT{2, 3};
    dest.Dc.Origin = POINT{5, 1};
    // Both positions are shifted by their DC's Origin: the destination (1, 1) + (5, 1) gives (6,
    // 2), and the source (4, 4) + (2, 3) gives (6, 7).
    ASSERT_TRUE(BitBlt(&dest.Dc, 1, 1, 3, 2, &src.Dc, 4, 4, SRCCOPY));
    // Destination surface (6..8, 2..3) receives source surface (6..8, 7..8).
    EXPECT_EQ(dest.At(6, 2), 706u);
    EXPECT_EQ(dest.At(8, 3), 808u);
    // The pixels just left of, right of and below the 3 by 2 block keep the marker.
    EXPECT_EQ(dest.At(5, 2), Untouched);
    EXPECT_EQ(dest.At(9, 2), Untouched);
    EXPECT_EQ(dest.At(6, 4), Untouched);
}

TEST(BitBlt, ClipsOnBothSides)
{
    // Each case copies a 4 by 4 block and names the half-open destination rectangle that must
    // change, plus how far the source lies from it.
    struct Case {
        const char* Name;
        RECT DestClip;
        RECT SrcClip;
        int X, Y, SrcX, SrcY;
        RECT Written;    // on the destination surface
        int SrcShiftX;   // source x minus destination x for the written pixels
        int SrcShiftY;
    };
    // For instance, at destination (-2, -1) the block spans x -2..1 and y -1..2. Clipping to the
    // surface keeps x 0..1 and y 0..2, read from source x + 2 and y + 1.
    const Case cases[] = {
        {"destination clip", RECT{3, 3, 6, 5}, RECT{0, 0, 10, 10}, 2, 2, 0, 0, RECT{3, 3, 6, 5}, -2, -2},
        {"source clip", RECT{0, 0, 10, 10}, RECT{1, 0, 3, 10}, 0, 0, 0, 0, RECT{1, 0, 3, 4}, 0, 0},
        {"off the left and top edges", RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10}, -2, -1, 0, 0, RECT{0, 0, 2, 3}, 2, 1},
        {"source beyond its surface", RECT{0, 0, 10, 10}, RECT{0, 0, 99, 99}, 0, 0, 8, 8, RECT{0, 0, 2, 2}, 8, 8},
        {"empty clip", RECT{4, 4, 4, 9}, RECT{0, 0, 10, 10}, 0, 0, 0, 0, RECT{0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Surface src(10, 10), dest(10, 10);
        dest.Fill(Untouched);
        dest.Dc.Clip = c.DestClip;
        src.Dc.Clip = c.SrcClip;
        ASSERT_TRUE(BitBlt(&dest.Dc, c.X, c.Y, 4, 4, &src.Dc, c.SrcX, c.SrcY, SRCCOPY));
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                // PtInRect treats right and bottom as outside, matching the half-open Written. An
                // empty Written, as in the last case, expects no pixel changed.
                bool inside = PtInRect(&c.Written, POINT{x, y});
                uint32_t expected = inside ? static_cast<uint32_t>((y + c.SrcShiftY) * 100 + x + c.SrcShiftX)
                                           : Untouched;
                ASSERT_EQ(dest.At(x, y), expected) << "at " << x << "," << y;
            }
        }
    }
}

TEST(BitBlt, OverlappingCopyOnOneSurface)
{
    for (int shift : {1, -1}) {
        SCOPED_TRACE(shift);
        Surface s(10, 10);
        // Copying the DeviceContext shares its Bits pointer, so source and destination overlap in
        // memory.
        DeviceContext other = s.Dc;   // a second handle on the same pixels
        // A shift of +1 moves the block down one row and -1 moves it up. Every moved pixel must
        // still carry its original value, so no pixel may be read after it has been overwritten.
        ASSERT_TRUE(BitBlt(&s.Dc, 2, 2 + shift, 5, 5, &other, 2, 2, SRCCOPY));
        // The same check, horizontally along row 0.
        ASSERT_TRUE(BitBlt(&s.Dc, 6 + shift, 0, 3, 1, &other, 6, 0, SRCCOPY));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(s.At(2 + x, 2 + shift + y), static_cast<uint32_t>((2 + y) * 100 + 2 + x));
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(s.At(6 + shift + x, 0), static_cast<uint32_t>(6 + x));
    }
}

TEST(BitBlt, RefusesOtherOperationsAndMissingSurfaces)
{
    Surface src(4, 4), dest(4, 4);
    dest.Fill(Untouched);
    // An operation other than SRCCOPY is refused.
    EXPECT_FALSE(BitBlt(&dest.Dc, 0, 0, 4, 4, &src.Dc, 0, 0, 0x00EE0086));
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 4, 4, &src.Dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(&dest.Dc, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    // The refused calls left the destination untouched.
    EXPECT_EQ(dest.At(0, 0), Untouched);
}

TEST(PtInRect, RightAndBottomEdgesAreOutside)
{
    RECT r{10, 20, 30, 40};
    EXPECT_TRUE(PtInRect(&r, POINT{10, 20}));
    EXPECT_TRUE(PtInRect(&r, POINT{29, 39}));
    EXPECT_FALSE(PtInRect(&r, POINT{30, 25}));
    EXPECT_FALSE(PtInRect(&r, POINT{15, 40}));
    EXPECT_FALSE(PtInRect(&r, POINT{9, 25}));
}

}   // namespace
