/*
 * Builds the three kinds of placed shape and computes their axis-aligned bounds. Each factory
 * fills just the fields its kind uses and leaves the rest at their defaults, so code that reads a
 * shape must look at kind first.
 */
#include "platform/physics/CollisionShape.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace Orvane::Platform {

CollisionShape CollisionShape::Sphere(const glm::vec3& center, float radius) {
    CollisionShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

CollisionShape CollisionShape::Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius) {
    CollisionShape s;
    s.kind = Kind::Capsule;
    s.center = (p0 + p1) * 0.5f;
    s.radius = radius;
    glm::vec3 d = p1 - p0;
    float length = glm::length(d);
    // A capsule of no length is a sphere; any axis serves.
    s.axis = length > 1e-7f ? d / length : glm::vec3(0.f, 1.f, 0.f);
    s.halfLength = length * 0.5f;
    return s;
}

CollisionShape CollisionShape::Box(const glm::vec3& center, const glm::vec3& halfExtents,
                                   const glm::quat& rotation) {
    CollisionShape s;
    s.kind = Kind::Box;
    s.center = center;
    // Negative sizes are folded to positive, as clamping to plus or minus the extents needs them
    // so.
    s.halfExtents = glm::abs(halfExtents);
    s.rotation = rotation;
    return s;
}

Bounds CollisionShape::GetBounds() const {
    switch (kind) {
    case Kind::Sphere:
        return {center, glm::vec3(radius)};
    case Kind::Capsule:
        // The segment reaches |axis| * halfLength along each world axis, and the end spheres add
        // the radius all round.
        return {center, glm::abs(axis) * halfLength + glm::vec3(radius)};
    case Kind::Box: {
        // The columns of r are the box's axes in world space. Summing their absolute values times
        // the extents gives the reach: a unit cube turned 45 degrees about y reaches about 0.707
        // in x and z, 0.5 in y.
        glm::mat3 r = glm::mat3_cast(rotation);
        glm::vec3 e{0.f};
        for (int i = 0; i < 3; ++i)
            e += glm::abs(r[i]) * halfExtents[i];
        return {center, e};
    }
    }
    return {center, glm::vec3(0.f)};
}

} // namespace Orvane::Platform
