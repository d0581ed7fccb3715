#pragma once

#include "platform/base/Math.h"
#include "platform/physics/Layers.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace Orvane::Platform {

class Collider;
class PhysicsWorld;

// Whether a query reports trigger colliders. The game's searches (interactables, pickups,
// bonuses in a blast) all want them, so that is the default.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

// Queries on the current engine's physics world. Results come in the order the colliders were
// created, so equal candidates are always met in the same order. Layer masks have bit n set for
// layer n; a collider's layer is its object's.
class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);
    // Solid pairs this close count as touching: push-out leaves a body exactly against a wall,
    // and it should stay in contact there rather than flicker.
    static constexpr float ContactOffset = 0.01f;

    // The current engine's world, made on first use.
    static PhysicsWorld& World();

    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                int layerMask = DefaultRaycastLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // Writes at most results.size() colliders and returns how many it wrote; the other slots are
    // left as they were.
    static int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggers triggers = QueryTriggers::Collide);
    // These three refill `results`, a buffer the caller keeps: a query every step then allocates
    // nothing once the buffer has grown.
    static void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                              int layerMask = DefaultRaycastLayers,
                              QueryTriggers triggers = QueryTriggers::Collide);
    static void OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                           std::vector<Collider*>& results,
                           const glm::quat& orientation = glm::quat(1.f, 0.f, 0.f, 0.f),
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);
    static void OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                               std::vector<Collider*>& results, int layerMask = DefaultRaycastLayers,
                               QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& orientation = glm::quat(1.f, 0.f, 0.f, 0.f),
                                             int layerMask = DefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    static int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, std::span<Collider*> results,
                          const glm::quat& orientation = glm::quat(1.f, 0.f, 0.f, 0.f),
                          int layerMask = DefaultRaycastLayers,
                          QueryTriggers triggers = QueryTriggers::Collide);
    // A capsule whose end spheres sit at point0 and point1.
    static std::vector<Collider*> OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1,
                                                 float radius, int layerMask = DefaultRaycastLayers,
                                                 QueryTriggers triggers = QueryTriggers::Collide);
    static int OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                              std::span<Collider*> results, int layerMask = DefaultRaycastLayers,
                              QueryTriggers triggers = QueryTriggers::Collide);

    // The first collider a sphere meets moving from `origin` along `direction` (any length) for at
    // most `maxDistance`. Colliders the sphere already touches at its start are hit at distance 0.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);

    // With collider a's object at (positionA, rotationA) and b's at (positionB, rotationB): the
    // unit direction and the distance by which to move a so that they no longer overlap. False
    // when they do not. Works on disabled colliders too; each keeps its own centre and scale.
    static bool ComputePenetration(const Collider& a, const glm::vec3& positionA, const glm::quat& rotationA,
                                   const Collider& b, const glm::vec3& positionB, const glm::quat& rotationB,
                                   glm::vec3& direction, float& distance);

    // Ignored pairs neither touch (no callbacks, no push-out) nor stop ignoring when disabled.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
};

} // namespace Orvane::Platform
