#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>

namespace Orvane {

namespace Platform {
class ParticleSystem;
class SceneObject;
} // namespace Platform

// A puff of dust under the foot that touches the ground, called by the walk clip's events.
class AnimFX : public Platform::Component {
public:
    Platform::Ref<Platform::ParticleSystem> StepParticle;
    // Right foot, left foot.
    std::array<Platform::Ref<Platform::SceneObject>, 2> FXpos;

    void StepRFX() { Step(0); }
    void StepLFX() { Step(1); }

private:
    void Step(size_t foot);
};

void from_json(const Platform::Json& j, AnimFX& fx);

} // namespace Orvane
