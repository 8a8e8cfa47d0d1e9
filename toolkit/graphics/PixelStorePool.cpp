// SPDX-License-Identifier: MIT
#include "toolkit/graphics/PixelStorePool.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Smaller buffers come from the allocator's own free lists anyway.
constexpr size_t MinimumPooledPixels = 64 * 1024;
// When the pool is full, a larger incoming buffer replaces the smallest kept one.
constexpr size_t MaximumPooledBuffers = 4;

struct TPool {
    std::mutex Lock;
    std::vector<TPixelStore> Buffers;
};

TPool& Pool()
{
    // A function-local static is built on first use, and that construction is thread-safe in C++11
    // and later.
    static TPool pool;
    return pool;
}

}   // namespace

void TakePooledPixels(TPixelStore& store, size_t count)
{
    // Small requests, and stores that are already big enough, return without taking the lock.
    if (count < MinimumPooledPixels || store.capacity() >= count)
        return;
    TPool& pool = Pool();
    std::lock_guard<std::mutex> guard(pool.Lock);
    // The smallest buffer that is large enough.
    auto best = pool.Buffers.end();
    for (auto it = pool.Buffers.begin(); it != pool.Buffers.end(); ++it)
        if (it->capacity() >= count && (best == pool.Buffers.end() || it->capacity() < best->capacity()))
            best = it;
    if (best == pool.Buffers.end())
        return;
    // The store's old buffer lands in the pool slot and is freed by the erase. The clear keeps the
    // capacity, so a later resize leaves the contents unset.
    store.swap(*best);
    pool.Buffers.erase(best);
    store.clear();
}

void GivePooledPixels(TPixelStore& store)
{
    TPixelStore given;
    // Swapping first leaves store empty on every return path.
    given.swap(store);
    if (given.capacity() < MinimumPooledPixels)
        return;
    TPool& pool = Pool();
    std::lock_guard<std::mutex> guard(pool.Lock);
    if (pool.Buffers.size() == MaximumPooledBuffers) {
        // The smallest one makes room, unless the new one is smaller still.
        auto smallest = std::min_element(
            pool.Buffers.begin(), pool.Buffers.end(),
            [](const TPixelStore& a, const TPixelStore& b) { return a.capacity() < b.capacity(); });
        // With {100K, 200K, 300K, 400K} kept, a 150K buffer evicts the 100K one, while an 80K
        // buffer is simply freed.
        if (smallest->capacity() >= given.capacity())
            return;
        pool.Buffers.erase(smallest);
    }
    given.clear();
    pool.Buffers.push_back(std::move(given));
}
