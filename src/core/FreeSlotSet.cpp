/*
 * Keeps a set of slot numbers as layered bitmaps, where a bit in one level tells whether the
 * matching word below has members. Insert and Erase maintain that rule upwards, and First follows
 * it down to the smallest member without scanning.
 */
#include "core/FreeSlotSet.h"

#include <bit>
#include <stdexcept>

namespace Orvane {

void FreeSlotSet::Reset(size_t slots) {
    capacity = slots;
    levels.clear();
    size_t words = (slots + 63) / 64;
    do {
        // Zero slots still get one word, so First can read the top level.
        words = words == 0 ? 1 : words;
        levels.emplace_back(words, 0);
        words = (words + 63) / 64;
    } while (levels.back().size() > 1);
}

void FreeSlotSet::Insert(size_t slot) {
    if (slot >= capacity) throw std::out_of_range("FreeSlotSet: slot out of range");
    size_t index = slot;
    for (auto& level : levels) {
        uint64_t& word = level[index >> 6];
        bool wasEmpty = word == 0;
        word |= uint64_t{1} << (index & 63);
        // The levels above already know about a word that had members.
        if (!wasEmpty) return;
        index >>= 6;
    }
}

void FreeSlotSet::Erase(size_t slot) {
    if (slot >= capacity) throw std::out_of_range("FreeSlotSet: slot out of range");
    size_t index = slot;
    for (auto& level : levels) {
        uint64_t& word = level[index >> 6];
        word &= ~(uint64_t{1} << (index & 63));
        // A word with members left keeps its bit above set.
        if (word != 0) return;
        index >>= 6;
    }
}

bool FreeSlotSet::Contains(size_t slot) const {
    return slot < capacity && (levels[0][slot >> 6] >> (slot & 63) & 1) != 0;
}

size_t FreeSlotSet::First() const {
    if (levels.empty() || levels.back()[0] == 0) return npos;
    size_t index = 0;
    // With two levels and 130 as the smallest member, the top gives bit 2, then word 2 below gives
    // bit 2: 2 * 64 + 2 = 130.
    for (size_t l = levels.size(); l-- > 0;)
        index = (index << 6) | static_cast<size_t>(std::countr_zero(levels[l][index]));
    return index;
}

} // namespace Orvane
