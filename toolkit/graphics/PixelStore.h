// SPDX-License-Identifier: MIT
// Pixel storage that a bitmap can grow without clearing: the new pixels are
// left as the allocator hands them out, for whoever writes them next.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
struct TUnclearedAllocator : std::allocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = TUnclearedAllocator<U>;
    };
    TUnclearedAllocator() noexcept = default;
    template <class U>
    TUnclearedAllocator(const TUnclearedAllocator<U>&) noexcept
    {
    }

    // Value-initialisation (what resize asks for) becomes default-initialisation.
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <class T, class U>
bool operator==(const TUnclearedAllocator<T>&, const TUnclearedAllocator<U>&) noexcept
{
    return true;
}

using TPixelStore = std::vector<uint32_t, TUnclearedAllocator<uint32_t>>;
