/*
 * Passes the actor's measured speed ratio to the animator each frame and answers footstep events
 * with dust and sound. Both need the actor, which comes from the scene data or from Set.
 */
#include "player/AnimatorAnchor.h"

#include "audio/SoundEmitter.h"
#include "platform/animation/Animator.h"
#include "platform/base/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneReferences.h"
#include "player/Actor.h"

namespace Orvane {

using namespace Platform;

Animator* AnimatorAnchor::GetAnimator() const {
    return animator.Get();
}

void AnimatorAnchor::Set(Actor& owner) {
    actor = &owner;
}

void AnimatorAnchor::Footstep(int foot) {
    Actor* a = actor.Get();
    // An empty effects list silences the step sound too, as does a speed ratio below 0.2.
    if (footstepEffects.empty() || !a || a->SpeedKoeff() < 0.2f) return;
    // A foot outside the list gives no dust, but the sound still plays.
    if (foot >= 0 && static_cast<size_t>(foot) < footstepEffects.size())
        if (ParticleSystem* dust = footstepEffects[static_cast<size_t>(foot)].Get())
            dust->Emit(Random::Range(1, 3));
    if (SoundEmitter* sound = footstepSound.Get()) sound->Play();
}

void AnimatorAnchor::OnUpdate() {
    if (Actor* a = actor.Get())
        if (Animator* controller = GetAnimator()) controller->SetFloat("Speed", a->SpeedKoeff());
}

void from_json(const Json& j, AnimatorAnchor& anchor) {
    Read(j, "animator", anchor.animator);
    Read(j, "footstepEffects", anchor.footstepEffects);
    Read(j, "footstepSound", anchor.footstepSound);
    Read(j, "actor", anchor.actor);
}

} // namespace Orvane
