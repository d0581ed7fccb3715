#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Orvane::Platform {
class Collider;
class Rigidbody;
} // namespace Orvane::Platform

namespace Orvane::Cannon {

// One shot of the cannon: flies straight ahead, hurts what it hits, explodes when it is a shell,
// and vanishes at the walls, at its first target unless invincible, or at the end of its life.
class Projectile : public Platform::Component {
public:
    Platform::Ref<Platform::Rigidbody> rb;
    Platform::Ref<Platform::Collider> coll;
    // Hitting a target spawns a bomb instead of dealing the damage straight.
    bool explosion = false;
    float explosionRadius = 3.f;
    float speed = 0.f;
    float damage = 0.f;
    bool invincible = false;

    // Seconds to live, units per second, damage per hit, surviving hits.
    void Set(float lifetime, float speed, float damage, bool invincible);

protected:
    void OnReuse() override { gone = false; }
    void OnFixedStep() override;
    void OnCollision(Platform::Collider& other) override;
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    bool gone = false;
};

void from_json(const Platform::Json& j, Projectile& projectile);

} // namespace Orvane::Cannon
