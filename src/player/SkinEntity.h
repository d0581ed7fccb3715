#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Orvane {

namespace Platform {
class Animator;
class SceneObject;
} // namespace Platform
class PlayerAnimatorAnchor;

// One wearable model of the miner, on the object that carries its animation controller, so that
// the events of its clips reach it.
class SkinEntity : public Platform::Component {
public:
    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<Platform::SceneObject> _skinObject;
    // The miner's anchor while this skin is worn.
    Platform::Ref<PlayerAnimatorAnchor> PlayerAnimator;

    Platform::Animator* GetAnimator() const { return _animator.Get(); }
    Platform::SceneObject* SkinObject() const { return _skinObject.Get(); }
    // Event of the mining clip: the blow lands.
    void Hit();
    // Event of the walk clip, for the miner's anchor.
    void Footstep(int foot);

protected:
    void OnCreate() override;
};

void from_json(const Platform::Json& j, SkinEntity& skin);

} // namespace Orvane
