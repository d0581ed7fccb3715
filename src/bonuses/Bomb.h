#pragma once

#include "platform/scene/Component.h"

#include <array>

namespace Orvane::Platform {
class Collider;
}

namespace Orvane {

// The blast of a bomb: one hit on everything damageable around it, then the effect plays out.
class Bomb : public Platform::Component {
public:
    // At most this many colliders are hit by one blast.
    static constexpr int MaxTargets = 20;
    // Seconds the blast's effect plays before the object goes.
    static constexpr float EffectTime = 20.f;

    // Deals `damage` to the first colliders the query returns within `radius`.
    void Set(float damage, float radius);

private:
    std::array<Platform::Collider*, MaxTargets> colliders{};
};

} // namespace Orvane
