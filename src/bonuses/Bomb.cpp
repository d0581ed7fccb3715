#include "bonuses/Bomb.h"

#include "audio/Haptic.h"
#include "core/Utils.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "world/IDamageable.h"

namespace Orvane {

using namespace Platform;

void Bomb::Set(float damage, float radius) {
    colliders.fill(nullptr);
    const int found =
        Physics::OverlapSphere(GetTransform().Position(), radius, colliders, Utils::InteractionEntityMask);
    for (int i = 0; i < found; ++i) {
        // A hit may destroy what a later slot points at; its memory lasts until the frame ends.
        Collider* hit = colliders[static_cast<size_t>(i)];
        if (!hit || !hit->Alive()) continue;
        if (IDamageable* target = hit->Owner().GetComponent<IDamageable>()) target->DamageStraight(damage);
    }
    Haptic::Vibrate(100, 35, IosImpact::Medium);
    Destroy(Owner(), EffectTime);
}

} // namespace Orvane
