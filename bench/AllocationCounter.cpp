/*
 * Replaces the binary's global operator new and delete so that heap requests made through them can
 * be counted. The replaced forms of new go through Allocate, which raises a process-wide counter,
 * writes the call stack if tracing is on, then takes the memory from malloc or aligned_alloc. The
 * deletes can all use free, which accepts memory from either. The counter is never reset, so a
 * caller measures a stretch of work by subtracting two readings.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<bool> tracing{false};
// Stops Trace from recursing without end should writing a stack itself allocate through new; being
// per thread, it leaves other threads' traces alone.
thread_local bool inTrace = false;

void Trace() {
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;
    void* frames[24];
    int n = backtrace(frames, 24);
    static const char separator[] = "--- allocation\n";
    // Both writes go straight to the descriptor, as backtrace_symbols_fd needs no malloc for its
    // strings; the - 1 drops the terminating zero.
    [[maybe_unused]] auto written = ::write(2, separator, sizeof separator - 1);
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    // new must return a non-null pointer even for zero bytes, while malloc(0) may return null and
    // would end in bad_alloc below.
    if (size == 0) size = 1;
    void* p = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        // Rounds up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at 64
        // become 128.
        size = (size + alignment - 1) / alignment * alignment;
        p = std::aligned_alloc(alignment, size);
    } else {
        p = std::malloc(size);
    }
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

uint64_t Orvane::Bench::Allocations() {
    return allocations.load(std::memory_order_relaxed);
}

void Orvane::Bench::TraceAllocations(bool on) {
    tracing.store(on, std::memory_order_relaxed);
}

// GCC sees malloc in the replaced new and free in the replaced delete and takes them for a
// mismatch; they are the pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
