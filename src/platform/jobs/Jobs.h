#pragma once

#include <cstddef>
#include <functional>

namespace Orvane::Platform {

// Parallel work over a list of items on the worker threads, one work item per index. Run blocks
// until every item is done, so a caller schedules and completes the work within its frame, and
// nothing else touches what the items write meanwhile. Each item must touch only its own index:
// then the result does not depend on how the items were spread over the threads, and a
// headless run stays a replay.
class Jobs {
public:
    using Item = std::function<void(size_t index)>;

    // Runs `item(i)` for every i in [0, count); returns once all have run.
    static void Run(size_t count, const Item& item);
    // The same with a plain function and its context, which makes no allocation per call.
    static void Run(size_t count, void (*item)(void* context, size_t index), void* context);

    // How many worker threads the jobs may use: 0 = all the machine has (the default).
    static void SetThreadLimit(int threads);
    static int ThreadLimit();
    // The threads a Run call spreads over at the current limit.
    static int Concurrency();
};

} // namespace Orvane::Platform
