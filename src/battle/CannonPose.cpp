/*
 * Every frame turns the animator's progress through the shot into a kick share between -0.08 and
 * 1, then shifts and tilts the barrel models by it. Shifts start from the places taken in OnStart,
 * so they never add up. Separately, a turning rate eases towards its target and spins one more
 * model.
 */
#include "battle/CannonPose.h"

#include "battle/Gun.h"
#include "platform/base/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Orvane::Cannon {

using namespace Platform;

float CannonPose::KickAt(float phase) {
    float p = std::clamp(phase, 0.f, 1.f);
    const float shot = LeadTime / ShootLength;
    // A slight draw forward while the charge catches, a hard jump back on the shot, and an eased
    // return that ends at rest with the clip.
    if (p < shot) {
        float t = p / shot;
        return -0.08f * t * t;
    }
    const float peak = shot + 0.06f;
    if (p < peak) {
        float t = (p - shot) / (peak - shot);
        return -0.08f + 1.08f * t;
    }
    float t = (p - peak) / (1.f - peak);
    float ease = 1.f - t;
    // Falls from 1 to 0 with no slope at either end; t = 0.5 gives 0.25 * 2 = 0.5.
    return ease * ease * (1.f + 2.f * t);
}

void CannonPose::OnStart() {
    rest.clear();
    // A missing model still gets an entry, so `rest` and `bodies` share indices.
    for (const Ref<SceneObject>& body : bodies)
        rest.push_back(body ? body->GetTransform().LocalPosition() : glm::vec3(0.f));
}

void CannonPose::OnUpdate() {
    Animator* a = animator.Get();
    float kick = 0.f;
    if (a && a->IsInState("Shoot")) kick = KickAt(a->NormalizedTime());
    glm::quat tilt = glm::angleAxis(glm::radians(-KickTilt * kick), glm::vec3(1.f, 0.f, 0.f));
    for (size_t i = 0; i < bodies.size() && i < rest.size(); ++i)
        if (SceneObject* body = bodies[i].Get()) {
            body->GetTransform().SetLocalPosition(rest[i] - glm::vec3(0.f, 0.f, Kick * kick));
            body->GetTransform().SetLocalRotation(tilt);
        }

    bool spinning = a && a->GetBool("Spin") && gun && gun->Active();
    float dt = Time::DeltaTime();
    // The cap stops frames longer than 1/3 s from overshooting.
    spinRate += ((spinning ? SpinSpeed : 0.f) - spinRate) * std::min(1.f, SpinUp * dt);
    spinAngle = std::fmod(spinAngle + spinRate * dt, 360.f);
    if (SceneObject* s = spinner.Get())
        s->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(spinAngle), glm::vec3(0.f, 0.f, 1.f)));
}

} // namespace Orvane::Cannon
