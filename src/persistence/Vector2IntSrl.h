#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace Orvane {

// A grid cell as stored in the progress file (a value record, written inline in its array).
struct Vector2IntSrl {
    int32_t X = 0;
    int32_t Y = 0;

    constexpr Vector2IntSrl() = default;
    constexpr Vector2IntSrl(int32_t x, int32_t y) : X(x), Y(y) {}
    constexpr explicit Vector2IntSrl(const glm::ivec2& v) : X(v.x), Y(v.y) {}
    constexpr explicit operator glm::ivec2() const { return {X, Y}; }

    constexpr bool operator==(const Vector2IntSrl&) const = default;
};

} // namespace Orvane
