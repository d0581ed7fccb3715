#pragma once

#include <cstdint>

namespace Orvane::Bench {

// Every heap allocation of the benchmark binary goes through its counting operator new: the
// number made so far, from any thread.
uint64_t Allocations();

} // namespace Orvane::Bench
