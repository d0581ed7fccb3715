#pragma once

#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Orvane {

// A value read from a save file, taken into the game only within the range the game can work with. A file
// from another writer or one edited by hand may hold anything: a bag of 300 000 units, an upgrade level of
// 2^31, a position of NaN. Whatever is out of range is brought into it (or, where the caller says so, left
// out) with one error line naming the value, so the game never hangs on, overflows or hands out what the file
// claims.
class SavedValue {
public:
    // Counts that the game adds to (an inventory, a store, a counter) stay this far below the type's end.
    static constexpr int32_t MaxCount = 1'000'000'000;
    // No place of a level lies this far out; a position beyond it is not one.
    static constexpr float MaxDistance = 100'000.f;
    // No timer of the game runs this long (a day).
    static constexpr float MaxSeconds = 86'400.f;

    // `value` within [low, high]; a float that is no number becomes `low`.
    template <class T> static T InRange(std::string_view what, T value, T low, T high) {
        static_assert(std::is_arithmetic_v<T>);
        bool number = true;
        if constexpr (std::is_floating_point_v<T>) number = !std::isnan(value);
        if (number && value >= low && value <= high) return value;
        const T kept = number ? std::clamp(value, low, high) : low;
        Platform::Log::Error("The saved {} is {}, outside {}..{}; {} is used", what, value, low, high, kept);
        return kept;
    }
    // A count: from 0 to MaxCount.
    static int32_t Count(std::string_view what, int32_t value) { return InRange(what, value, 0, MaxCount); }
    // A time or an amount of health: finite, from 0 to `high`.
    static float Amount(std::string_view what, float value, float high) {
        return InRange(what, value, 0.f, high);
    }
    // A coordinate of a place in a level.
    static bool Place(float value) { return std::isfinite(value) && std::fabs(value) <= MaxDistance; }
};

} // namespace Orvane
