/*
 * Moves one shared particle system to the foot that steps and emits a single particle there.
 */
#include "player/AnimFX.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"

namespace Orvane {

using namespace Platform;

void AnimFX::Step(size_t foot) {
    ParticleSystem* dust = StepParticle.Get();
    SceneObject* at = FXpos[foot].Get();
    if (!dust || !at) return;
    // The system is moved before it emits, slightly above the foot's position.
    dust->GetTransform().SetPosition(at->GetTransform().Position() + Up * 0.1f);
    dust->Emit(1);
}

void from_json(const Json& j, AnimFX& fx) {
    Read(j, "StepParticle", fx.StepParticle);
    if (j.contains("FXpos")) {
        const Json& feet = j.at("FXpos");
        // FXpos may be left out, but when present it must be an array of exactly two; anything
        // else throws.
        if (!feet.is_array() || feet.size() != 2)
            throw Json::type_error::create(302, "FXpos: expected the right and the left foot", &feet);
        from_json(feet[0], fx.FXpos[0]);
        from_json(feet[1], fx.FXpos[1]);
    }
}

} // namespace Orvane
