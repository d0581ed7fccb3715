#include "platform/base/SmallBlocks.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace Orvane::Platform {

namespace {
// Sizes double from the smallest: 32, 64, ... Largest.
constexpr std::size_t Smallest = 32;
constexpr std::size_t Classes = 6;
static_assert(Smallest << (Classes - 1) == SmallBlocks::Largest);
// Each class asks the heap for this much at a time.
constexpr std::size_t ChunkBytes = 64 * 1024;

struct Piece {
    Piece* next;
};

struct Pool {
    std::mutex lock;
    std::array<Piece*, Classes> free{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

Pool& ThePool() {
    // Never destroyed: pieces held by other statics may come back while the program exits.
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    std::size_t c = 0;
    while ((Smallest << c) < size)
        ++c;
    return c;
}
} // namespace

void* SmallBlocks::Take(std::size_t size) {
    if (size > Largest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    const std::size_t bytes = Smallest << c;
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    if (!pool.free[c]) {
        // operator new[] of bytes is aligned for any object; every piece size is a multiple of 16.
        auto& chunk = pool.chunks.emplace_back(new std::byte[ChunkBytes]);
        for (std::size_t at = 0; at + bytes <= ChunkBytes; at += bytes) {
            auto* piece = reinterpret_cast<Piece*>(chunk.get() + at);
            piece->next = pool.free[c];
            pool.free[c] = piece;
        }
    }
    Piece* piece = pool.free[c];
    pool.free[c] = piece->next;
    return piece;
}

void SmallBlocks::Give(void* piece, std::size_t size) {
    if (!piece) return;
    if (size > Largest) {
        ::operator delete(piece);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    auto* p = static_cast<Piece*>(piece);
    const std::size_t c = ClassOf(size);
    p->next = pool.free[c];
    pool.free[c] = p;
}

} // namespace Orvane::Platform
