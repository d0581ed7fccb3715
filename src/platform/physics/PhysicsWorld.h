#pragma once

#include "platform/engine/Engine.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/Physics.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvane::Platform {

class Collider;
class Rigidbody;

// The colliders and bodies of one engine. A grid over the ground finds candidates for queries and
// for the colliders bodies carry; Bullet's GJK/EPA solves the hard shape pairs. Each physics step of the
// frame loop moves the bodies, pushes non-kinematic ones out of solid colliders, then compares the touching
// pairs with those of the step before and calls the trigger and collision hooks.
class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void OnPhysicsStep(float dt) override;

    // Colliders touching the shape that pass the filters, in creation order. The list is reused by
    // the next query.
    const std::vector<Collider*>& Overlap(const CollisionShape& shape, int layerMask, QueryTriggers triggers);
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    int layerMask, QueryTriggers triggers, RaycastHit& hit);
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    int ColliderCount() const;

    // Kept up to date by the components themselves.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Forget(const Collider& collider);
    // The collider's own shape values changed.
    void Resync(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Orvane::Platform
