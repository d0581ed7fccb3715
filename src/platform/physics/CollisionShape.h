#pragma once

#include "platform/base/Math.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Orvane::Platform {

// A collider's shape placed in the world: what the overlap tests, penetration and casts work on.
// Scale is already applied, so every size here is in world units.
struct CollisionShape {
    enum class Kind { Sphere, Capsule, Box };

    Kind kind = Kind::Sphere;
    glm::vec3 center{0.f};
    // Boxes only: their orientation.
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 halfExtents{0.f};
    // Spheres and capsules.
    float radius = 0.f;
    // Capsules: the segment between the centres of the end spheres, as a unit axis and half its length.
    glm::vec3 axis{0.f, 1.f, 0.f};
    float halfLength = 0.f;

    static CollisionShape Sphere(const glm::vec3& center, float radius);
    // A capsule whose end spheres of `radius` sit at p0 and p1.
    static CollisionShape Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius);
    static CollisionShape Box(const glm::vec3& center, const glm::vec3& halfExtents,
                              const glm::quat& rotation);

    glm::vec3 SegmentStart() const { return center - axis * halfLength; }
    glm::vec3 SegmentEnd() const { return center + axis * halfLength; }
    // The axis-aligned box around the shape.
    Bounds GetBounds() const;
};

} // namespace Orvane::Platform
