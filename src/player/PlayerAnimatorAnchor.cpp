#include "player/PlayerAnimatorAnchor.h"

#include "platform/animation/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "player/CharacterSkinSystem.h"
#include "player/Player.h"
#include "player/SkinEntity.h"
#include "world/Effect.h"

namespace Orvane {

using namespace Platform;

Animator* PlayerAnimatorAnchor::GetAnimator() const {
    if (CharacterSkinSystem* skins = skinSystem.Get()) return skins->SkinAnimator();
    return AnimatorAnchor::GetAnimator();
}

void PlayerAnimatorAnchor::Set(Actor& owner) {
    AnimatorAnchor::Set(owner);
    if (auto* miner = dynamic_cast<Player*>(&owner)) player = miner;
}

void PlayerAnimatorAnchor::Hit() {
    Player* miner = player.Get();
    Effect* effect = pickaxeEffect.Get();
    if (!miner || !effect) return;
    effect->Play();
    miner->PickaxeHit();
}

void PlayerAnimatorAnchor::OnUpdate() {
    AnimatorAnchor::OnUpdate();
    CharacterSkinSystem* skins = skinSystem.Get();
    SkinEntity* skin = skins ? skins->GetSkinEntity() : nullptr;
    if (skin) skin->PlayerAnimator = this;
}

// After every update of the frame: the skin's pose and the miner's turn are final by then, so the
// pickaxe sits in the hand in the picture that is drawn, not where the hand was a frame ago.
void PlayerAnimatorAnchor::OnAfterUpdate() {
    SceneObject* pivot = pickaxePivot.Get();
    Animator* controller = GetAnimator();
    Transform* hand = controller ? controller->GetBoneTransform(HumanBodyBones::RightHand) : nullptr;
    if (!pivot || !hand) return;
    pivot->GetTransform().SetPosition(hand->Position() + pickaxePivotPosOffset);
    pivot->GetTransform().SetEulerAngles(hand->EulerAngles() + pickaxePivotRotOffset);
}

void from_json(const Json& j, PlayerAnimatorAnchor& anchor) {
    from_json(j, static_cast<AnimatorAnchor&>(anchor));
    Read(j, "pickaxeEffect", anchor.pickaxeEffect);
    Read(j, "pickaxePivot", anchor.pickaxePivot);
    Read(j, "pickaxePivotPosOffset", anchor.pickaxePivotPosOffset);
    Read(j, "pickaxePivotRotOffset", anchor.pickaxePivotRotOffset);
    Read(j, "skinSystem", anchor.skinSystem);
    Read(j, "player", anchor.player);
}

} // namespace Orvane
