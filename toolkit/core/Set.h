// SPDX-License-Identifier: MIT
// A small set of enumeration values, written as the toolkit writes them:
// TAnchors{akLeft, akTop}.
#pragma once

#include <cstdint>
#include <initializer_list>

// Each enumeration value is one bit of a uint32_t, indexed by its ordinal, so ordinals must lie in
// 0..31.
template <typename E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values)
    {
        for (E v : values)
            FBits |= Bit(v);
    }
    // The mask is taken as given, unchecked. The property table rebuilds sets this way from the
    // stored int64_t mask.
    static constexpr TSet FromMask(uint32_t mask)
    {
        TSet s;
        s.FBits = mask;
        return s;
    }

    constexpr bool Contains(E v) const { return (FBits & Bit(v)) != 0; }
    constexpr TSet& Include(E v)
    {
        FBits |= Bit(v);
        return *this;
    }
    constexpr TSet& Exclude(E v)
    {
        FBits &= ~Bit(v);
        return *this;
    }
    constexpr TSet With(E v) const { return TSet(*this).Include(v); }
    constexpr TSet Without(E v) const { return TSet(*this).Exclude(v); }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr uint32_t Mask() const { return FBits; }
    constexpr bool operator==(const TSet&) const = default;

private:
    // Worked example: a value with ordinal 3 gives 1 << 3, which is 0x8.
    static constexpr uint32_t Bit(E v) { return uint32_t{1} << static_cast<unsigned>(v); }
    uint32_t FBits = 0;
};
