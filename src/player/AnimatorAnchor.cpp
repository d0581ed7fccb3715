#include "player/AnimatorAnchor.h"

#include "platform/Animator.h"
#include "platform/SceneReferences.h"
#include "player/Actor.h"

namespace Orvane {

using namespace Platform;

Animator* AnimatorAnchor::GetAnimator() const {
    return animator.Get();
}

void AnimatorAnchor::Set(Actor& owner) {
    actor = &owner;
}

void AnimatorAnchor::OnUpdate() {
    if (Actor* a = actor.Get())
        if (Animator* controller = GetAnimator()) controller->SetFloat("Speed", a->SpeedKoeff());
}

void from_json(const Json& j, AnimatorAnchor& anchor) {
    Read(j, "animator", anchor.animator);
    Read(j, "actor", anchor.actor);
}

} // namespace Orvane
