/*
 * Turns static calls into work on the current engine's PhysicsWorld. The overlap searches build a
 * CollisionShape, hand it to the world's single Overlap, then copy the answer out, because that
 * call returns a reference to one buffer which the next overlap search refills. Sphere casts and
 * ignored pairs are passed straight on, while penetration tests go to Narrowphase and never touch
 * the world.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Narrowphase.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace Orvane::Platform {

namespace {
// Fills the span from the front and drops what does not fit: 5 found with room for 3 writes the
// three oldest colliders and returns 3, so a full span may mean there were more. An empty span
// gives 0.
int CopyOut(const std::vector<Collider*>& found, std::span<Collider*> results) {
    size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}
} // namespace

PhysicsWorld& Physics::World() {
    return Engine::Current().OwnedSystem<PhysicsWorld>();
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggers triggers) {
    // Returning by value copies the world's buffer, so the caller's list survives later searches.
    // Overlap first syncs moved colliders, so a transform changed since the last step is already
    // seen.
    return World().Overlap(CollisionShape::Sphere(center, radius), layerMask, triggers);
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results, int layerMask,
                           QueryTriggers triggers) {
    return CopyOut(World().Overlap(CollisionShape::Sphere(center, radius), layerMask, triggers), results);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask,
                                           QueryTriggers triggers) {
    return World().Overlap(CollisionShape::Box(center, halfExtents, orientation), layerMask, triggers);
}

int Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, std::span<Collider*> results,
                        const glm::quat& orientation, int layerMask, QueryTriggers triggers) {
    return CopyOut(
        World().Overlap(CollisionShape::Box(center, halfExtents, orientation), layerMask, triggers), results);
}

std::vector<Collider*> Physics::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                               int layerMask, QueryTriggers triggers) {
    return World().Overlap(CollisionShape::Capsule(point0, point1, radius), layerMask, triggers);
}

int Physics::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                            std::span<Collider*> results, int layerMask, QueryTriggers triggers) {
    return CopyOut(World().Overlap(CollisionShape::Capsule(point0, point1, radius), layerMask, triggers),
                   results);
}

void Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                            int layerMask, QueryTriggers triggers) {
    const auto& found = World().Overlap(CollisionShape::Sphere(center, radius), layerMask, triggers);
    // The reference still points into the world's buffer, so it is copied before another search
    // can run. assign replaces the old contents but keeps the capacity; finding nothing leaves an
    // empty vector.
    results.assign(found.begin(), found.end());
}

void Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                         std::vector<Collider*>& results, const glm::quat& orientation, int layerMask,
                         QueryTriggers triggers) {
    const auto& found =
        World().Overlap(CollisionShape::Box(center, halfExtents, orientation), layerMask, triggers);
    results.assign(found.begin(), found.end());
}

void Physics::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                             std::vector<Collider*>& results, int layerMask, QueryTriggers triggers) {
    const auto& found = World().Overlap(CollisionShape::Capsule(point0, point1, radius), layerMask, triggers);
    results.assign(found.begin(), found.end());
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggers triggers) {
    // The world normalizes the direction and returns false for one of nearly zero length or a
    // negative maxDistance. On a miss, hit keeps its old values.
    return World().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::ComputePenetration(const Collider& a, const glm::vec3& positionA, const glm::quat& rotationA,
                                 const Collider& b, const glm::vec3& positionB, const glm::quat& rotationB,
                                 glm::vec3& direction, float& distance) {
    // Both shapes are built from the given poses, not the current transforms. Layers, triggers and
    // ignored pairs play no part here.
    return Narrowphase::Penetration(a.ShapeAt(positionA, rotationA), b.ShapeAt(positionB, rotationB),
                                    direction, distance);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // The pair is stored by sorted serials, so (a, b) and (b, a) are the same and one call with
    // false undoes repeated ignores. Overlap searches and casts still report ignored colliders.
    World().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return World().IsIgnored(a, b);
}

} // namespace Orvane::Platform
