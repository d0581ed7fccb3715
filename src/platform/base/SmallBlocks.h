#pragma once

#include <cstddef>

namespace Orvane::Platform {

// Small pieces of memory handed out from blocks kept for the run and taken back one at a time,
// for what is made in the middle of play and must not cost a heap allocation each: reference
// tokens, timed sequences. Pieces are grouped by size; a piece above the largest size comes from
// the heap. Safe from any thread.
class SmallBlocks {
public:
    static constexpr std::size_t Largest = 1024;
    static void* Take(std::size_t size);
    static void Give(void* piece, std::size_t size);
};

// An allocator over SmallBlocks, for std::allocate_shared and containers.
template <class T> struct SmallBlockAllocator {
    using value_type = T;
    SmallBlockAllocator() = default;
    template <class U> SmallBlockAllocator(const SmallBlockAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(SmallBlocks::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { SmallBlocks::Give(p, n * sizeof(T)); }
    template <class U> bool operator==(const SmallBlockAllocator<U>&) const { return true; }
};

} // namespace Orvane::Platform
