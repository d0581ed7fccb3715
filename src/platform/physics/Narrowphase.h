#pragma once

#include "platform/physics/CollisionShape.h"

#include <glm/vec3.hpp>

namespace Orvane::Platform {

// Exact tests between two placed shapes. Pairs with a sphere, and capsule against capsule, are
// solved in closed form; boxes against boxes and capsules go through Bullet's GJK and EPA.
class Narrowphase {
public:
    // Distance from p to the shape, 0 inside it; `closest` receives the nearest point of the shape.
    static float PointDistance(const CollisionShape& shape, const glm::vec3& p, glm::vec3* closest = nullptr);
    // The shapes intersect or lie within `margin` of each other.
    static bool Overlap(const CollisionShape& a, const CollisionShape& b, float margin = 0.f);
    // The shortest translation of `a` that separates it from `b`, as a unit direction and a positive
    // distance. False when they do not penetrate.
    static bool Penetration(const CollisionShape& a, const CollisionShape& b, glm::vec3& direction,
                            float& distance);
    // A sphere moving from `origin` along the unit `direction`: the first contact with `shape` within
    // `maxDistance`. A sphere that already touches the shape at its start hits at distance 0.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           float maxDistance, const CollisionShape& shape, float& distance, glm::vec3& point,
                           glm::vec3& normal);
};

} // namespace Orvane::Platform
