/*
 * Spreads a counted batch of item calls over one lazily built TBB arena and returns when the batch
 * is done. Both Run forms funnel into RunItems, which chooses between a plain loop and the arena.
 * The limit and the arena are file-wide state with no lock, so callers must not change the limit
 * while a batch runs.
 */
#include "platform/jobs/Jobs.h"

#include <memory>
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

namespace Orvane::Platform {

namespace {

int threadLimit = 0;
std::unique_ptr<tbb::task_arena> arena;

tbb::task_arena& Arena() {
    if (!arena) {
        int threads = threadLimit > 0 ? threadLimit : tbb::info::default_concurrency();
        arena = std::make_unique<tbb::task_arena>(threads);
    }
    return *arena;
}

// Below this many items a batch runs on the calling thread: waking workers costs more.
constexpr size_t SerialBelow = 64;
// Items per chunk handed to one worker.
constexpr size_t Grain = 32;

template <class F> void RunItems(size_t count, const F& item) {
    if (count == 0) return;
    // The size test comes first, so small batches never build the arena.
    if (count < SerialBelow || Arena().max_concurrency() <= 1) {
        for (size_t i = 0; i < count; ++i)
            item(i);
        return;
    }
    Arena().execute([&] {
        // A range splits only while it holds more than Grain items: 100 can break into four chunks
        // of 25, no further.
        tbb::parallel_for(tbb::blocked_range<size_t>(0, count, Grain),
                          [&](const tbb::blocked_range<size_t>& range) {
                              for (size_t i = range.begin(); i != range.end(); ++i)
                                  item(i);
                          });
    });
}

} // namespace

void Jobs::Run(size_t count, const Item& item) {
    RunItems(count, item);
}

void Jobs::Run(size_t count, void (*item)(void* context, size_t index), void* context) {
    RunItems(count, [item, context](size_t i) { item(context, i); });
}

void Jobs::SetThreadLimit(int threads) {
    threadLimit = threads < 0 ? 0 : threads;
    // An arena keeps the size it was built with, so it is dropped here and the next Arena() call
    // builds one from the new limit.
    arena.reset();
}

int Jobs::ThreadLimit() {
    return threadLimit;
}

int Jobs::Concurrency() {
    return Arena().max_concurrency();
}

} // namespace Orvane::Platform
