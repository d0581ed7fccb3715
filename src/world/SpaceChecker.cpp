/*
 * Trigger events from the miner's body switch checking on and off. While it is on, each physics
 * step refills the shared slots with what overlaps the zone's box. The same flag gates what
 * readers get, so an old result stays hidden once the miner leaves.
 */
#include "world/SpaceChecker.h"

#include "core/Utils.h"
#include "economy/IMiner.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"

namespace Orvane {

using namespace Platform;

std::array<Collider*, SpaceChecker::MaxColliders> SpaceChecker::colls{};

void SpaceChecker::SetChecking(bool value) {
    if (checking == value) return;
    // Stored before the event, so a listener that calls Checking() sees the new value.
    checking = value;
    onCheckingChanged(*this, value);
}

std::span<Collider* const> SpaceChecker::Colliders() const {
    if (!checking) return {};
    return colls;
}

void SpaceChecker::OnTriggerEnter(Collider& other) {
    if (IMiner::IsMinerBody(other) && !checking) SetChecking(true);
}

void SpaceChecker::OnTriggerLeave(Collider& other) {
    if (IMiner::IsMinerBody(other) && checking) SetChecking(false);
}

void SpaceChecker::OnDisable() {
    SetChecking(false);
    colls.fill(nullptr);
}

void SpaceChecker::OnFixedStep() {
    if (!checking) return;
    // Cleared first, so a step that finds 3 after one that found 5 leaves no old pointers in slots
    // 3 and 4.
    colls.fill(nullptr);
    Collider* zone = triggerZone.Get();
    if (!zone) {
        count = 0;
        return;
    }
    Bounds bounds = zone->GetBounds();
    count = Physics::OverlapBox(bounds.center, bounds.extents, colls, GetTransform().Rotation(),
                                Utils::EntityMask);
}

void from_json(const Json& j, SpaceChecker& checker) {
    Read(j, "triggerZone", checker.triggerZone);
}

} // namespace Orvane
