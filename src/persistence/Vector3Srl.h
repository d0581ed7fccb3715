#pragma once

#include <glm/vec3.hpp>

namespace Orvane {

// A position as stored in the progress file (a value record, written inline in its array).
struct Vector3Srl {
    float X = 0.f;
    float Y = 0.f;
    float Z = 0.f;

    constexpr Vector3Srl() = default;
    constexpr Vector3Srl(float x, float y, float z) : X(x), Y(y), Z(z) {}
    constexpr explicit Vector3Srl(const glm::vec3& v) : X(v.x), Y(v.y), Z(v.z) {}
    constexpr explicit operator glm::vec3() const { return {X, Y, Z}; }

    constexpr bool operator==(const Vector3Srl&) const = default;
};

} // namespace Orvane
