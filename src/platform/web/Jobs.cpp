#include "platform/jobs/Jobs.h"

namespace Orvane::Platform {

// The page runs without worker threads: every batch runs on the main thread, in order.

void Jobs::Run(size_t count, const Item& item) {
    for (size_t i = 0; i < count; ++i)
        item(i);
}

void Jobs::Run(size_t count, void (*item)(void* context, size_t index), void* context) {
    for (size_t i = 0; i < count; ++i)
        item(context, i);
}

namespace {
int threadLimit = 0;
}

void Jobs::SetThreadLimit(int threads) {
    threadLimit = threads < 0 ? 0 : threads;
}

int Jobs::ThreadLimit() {
    return threadLimit;
}

int Jobs::Concurrency() {
    return 1;
}

} // namespace Orvane::Platform
