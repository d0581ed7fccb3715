#include "bonuses/Bomb.h"

#include "audio/Haptic.h"
#include "core/Utils.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "world/IDamageable.h"

#include <vector>

namespace Orvane {

using namespace Platform;

void Bomb::Set(float damage, float radius) {
    colliders.fill(nullptr);
    const int found =
        Physics::OverlapSphere(GetTransform().Position(), radius, colliders, Utils::InteractionEntityMask);
    // A hit may destroy what a later slot points at: each is looked at through a handle.
    std::vector<Ref<Collider>> hits(colliders.begin(), colliders.begin() + found);
    for (const Ref<Collider>& hit : hits)
        if (Collider* collider = hit.Get())
            if (IDamageable* target = collider->Owner().GetComponent<IDamageable>())
                target->DamageStraight(damage);
    Haptic::Vibrate(100, 35, IosImpact::Medium);
    Destroy(Owner(), EffectTime);
}

} // namespace Orvane
