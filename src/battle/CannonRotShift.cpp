/*
 * Turns the gun's sideways movement in the last frame into a limited lean and eases the shown lean
 * towards it. Rot then applies that as turn and stretch. Sparks follow the unsmoothed lean, so
 * they stop before the model is upright.
 */
#include "battle/CannonRotShift.h"

#include "battle/Gun.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Orvane::Cannon {

using namespace Platform;

void CannonRotShift::OnUpdate() {
    float change = gun ? gun->XChange : 0.f;
    // A move of 0.1 units gives the full 15 degrees.
    rotation = change * 150.f;
    if (std::abs(rotation) < 0.1f) rotation = 0.f;
    rotation = std::clamp(rotation, MinRotation, MaxRotation);
    crotation += (rotation - crotation) * curve.Evaluate(time);
    if (t > 0.5f) {
        // Sparks only once the model has settled after it appeared.
        size_t side = rotation > 0.f ? 0 : 1;
        if (rotation != 0.f && side < sparks.size())
            if (ParticleSystem* s = sparks[side].Get()) s->Emit(1);
    } else {
        t += Time::DeltaTime();
    }
    Rot(crotation);
}

void CannonRotShift::Rot(float rot) {
    const glm::vec3 axis(0.f, 0.f, 1.f);
    Transform& model = GetTransform();
    model.SetLocalRotation(glm::angleAxis(glm::radians(rot), axis));
    model.SetLocalScale({1.f, 1.f + std::abs(rot) / 30.f, 1.f});
    if (SceneObject* c = child.Get()) {
        c->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-2.f * rot / 3.f), axis));
        // At 15 degrees the two Y scales are 1.5 and 2/3, whose product is 1.
        c->GetTransform().SetLocalScale({1.f, 1.f - std::abs(rot) / 45.f, 1.f});
    }
}

} // namespace Orvane::Cannon
