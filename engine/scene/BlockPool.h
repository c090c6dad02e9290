#pragma once
// Reused storage for the objects a scene makes and frees all the time: components and routine frames. A
// freed block waits, in a list for its size (rounded up to 16 bytes), for the next object of that size,
// so that a steady stream of projectiles, each made and freed in turn, asks the heap for nothing. Blocks
// larger than kLargest go to the heap, and each size keeps at most kKept blocks. Each thread keeps its own
// lists; a thread's lists go back to the heap when it ends.
#include <cstddef>
#include <vector>

namespace engine::blockpool {

inline constexpr std::size_t kGrain = 16;
inline constexpr std::size_t kLargest = 4096;
inline constexpr std::size_t kKept = 512;

/// A block of at least `size` bytes, aligned for any ordinary type.
void* Take(std::size_t size);
/// Gives back a block that Take(size) made, with that same size.
void Give(void* block, std::size_t size) noexcept;

}  // namespace engine::blockpool

namespace engine {

/// An allocator on the block lists, for the containers that every new component fills (its particles,
/// its keys, its lists of parts): made and freed with each projectile, they too ask the heap for nothing.
template <class T>
struct PoolAllocator {
    static_assert(alignof(T) <= blockpool::kGrain, "PoolAllocator: over-aligned types go to the heap");
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit
    T* allocate(std::size_t n) { return static_cast<T*>(blockpool::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { blockpool::Give(p, n * sizeof(T)); }
    friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

/// A std::vector whose storage comes from the block lists.
template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;

}  // namespace engine
