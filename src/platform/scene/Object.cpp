#include "platform/scene/Object.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace Orvane::Platform {

namespace {
// A token with its shared count fits a slot; anything bigger goes to the heap as usual.
constexpr std::size_t SlotSize = 64;
constexpr std::size_t SlotsPerBlock = 1024;

union Slot {
    Slot* next;
    alignas(std::max_align_t) unsigned char bytes[SlotSize];
};

struct Pool {
    // References are made and dropped on worker threads too (jobs hold them).
    std::mutex lock;
    Slot* free = nullptr;
    std::vector<std::unique_ptr<Slot[]>> blocks;
};

Pool& ThePool() {
    // Never destroyed: tokens of objects kept by other statics may go back after exit begins.
    static Pool* pool = new Pool;
    return *pool;
}
} // namespace

void* TokenPool::Take(std::size_t size) {
    if (size > SlotSize) return ::operator new(size);
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    if (!pool.free) {
        auto& block = pool.blocks.emplace_back(std::make_unique<Slot[]>(SlotsPerBlock));
        for (std::size_t i = 0; i < SlotsPerBlock; ++i) {
            block[i].next = pool.free;
            pool.free = &block[i];
        }
    }
    Slot* slot = pool.free;
    pool.free = slot->next;
    return slot;
}

void TokenPool::Give(void* slot, std::size_t size) {
    if (size > SlotSize) {
        ::operator delete(slot);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    auto* s = static_cast<Slot*>(slot);
    s->next = pool.free;
    pool.free = s;
}

} // namespace Orvane::Platform
