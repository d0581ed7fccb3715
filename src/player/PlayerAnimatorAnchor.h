#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Object.h"
#include "player/AnimatorAnchor.h"

#include <glm/vec3.hpp>

namespace Orvane {

namespace Platform {
class SceneObject;
}
class CharacterSkinSystem;
class Effect;
class Player;

// The miner's anchor: its parameters go to the worn skin's controller, the pickaxe follows that
// skin's right hand, and the skin's mining clip lands the blow through Hit.
class PlayerAnimatorAnchor : public AnimatorAnchor {
public:
    Platform::Ref<Effect> pickaxeEffect;
    Platform::Ref<Platform::SceneObject> pickaxePivot;
    glm::vec3 pickaxePivotPosOffset{0.f};
    // Degrees.
    glm::vec3 pickaxePivotRotOffset{0.f};
    Platform::Ref<CharacterSkinSystem> skinSystem;
    Platform::Ref<Player> player;

    Platform::Animator* GetAnimator() const override;
    void Set(Actor& owner) override;
    void Hit();

protected:
    // Every frame.
    void OnUpdate() override;
    // Every frame, after all updates: the pickaxe follows the hand.
    void OnAfterUpdate() override;
};

void from_json(const Platform::Json& j, PlayerAnimatorAnchor& anchor);

} // namespace Orvane
