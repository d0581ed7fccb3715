#pragma once

#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

namespace Orvane::Platform {
class ParticleSystem;
}

namespace Orvane::Cannon {

class Gun;

// Leans and squashes the cannon's model while it rolls, throwing sparks off the side it leans to.
class CannonRotShift : public Platform::Component {
public:
    static constexpr float MinRotation = -15.f;
    static constexpr float MaxRotation = 15.f;

    Platform::Ref<Gun> gun;
    // Where `curve` is sampled.
    float time = 10.f;
    Platform::Ref<Platform::SceneObject> child;
    Platform::AnimationCurve curve = Platform::AnimationCurve::Linear(0.f, 0.f, 10.f, 0.2f);
    // [0] for a positive lean, [1] for a negative one.
    std::vector<Platform::Ref<Platform::ParticleSystem>> sparks;
    float rotation = 0.f;
    float crotation = 0.f;

    // Applies a lean of `rot` degrees.
    void Rot(float rot);

protected:
    void OnUpdate() override;

private:
    float t = 0.f;
};

} // namespace Orvane::Cannon
