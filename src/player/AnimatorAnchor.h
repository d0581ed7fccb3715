#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

namespace Orvane {

namespace Platform {
class Animator;
class ParticleSystem;
} // namespace Platform
class Actor;
class SoundEmitter;

// Ties a character's logic to its animation controller: each frame the walk animation follows how
// fast the actor actually moves ("Speed").
class AnimatorAnchor : public Platform::Component {
public:
    Platform::Ref<Platform::Animator> animator;
    // Dust per foot (0 right, 1 left) and the step sound.
    std::vector<Platform::Ref<Platform::ParticleSystem>> footstepEffects;
    Platform::Ref<SoundEmitter> footstepSound;
    Platform::Ref<Actor> actor;

    // The controller the character's parameters go to.
    virtual Platform::Animator* GetAnimator() const;
    // The actor calls this when it is created.
    virtual void Set(Actor& owner);
    // Event of the walk clip; nothing while the character barely moves.
    void Footstep(int foot);

protected:
    void OnUpdate() override;
};

void from_json(const Platform::Json& j, AnimatorAnchor& anchor);

} // namespace Orvane
