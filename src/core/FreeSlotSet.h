#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvane {

// A set of slot numbers that finds its lowest member in a few word operations, whatever the
// number of slots: a tree of 64-bit words in which each bit of an upper level says whether the
// word below it has any bit set. Three levels cover 262 144 slots.
class FreeSlotSet {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // Room for `slots` slots, none of them in the set.
    void Reset(size_t slots);
    size_t Capacity() const { return capacity; }
    void Insert(size_t slot);
    void Erase(size_t slot);
    bool Contains(size_t slot) const;
    // The lowest slot in the set, or npos.
    size_t First() const;

private:
    // levels[0] holds a bit per slot; the last level is a single word.
    std::vector<std::vector<uint64_t>> levels;
    size_t capacity = 0;
};

} // namespace Orvane
