#pragma once

#include <cstdint>

namespace Orvane::Bench {

// Every heap allocation of the benchmark binary goes through its counting operator new: the
// number made so far, from any thread.
uint64_t Allocations();
// While on, every allocation writes its call stack to standard error (to find what allocates in a
// frame: addresses resolve with addr2line against the binary).
void TraceAllocations(bool on);

} // namespace Orvane::Bench
