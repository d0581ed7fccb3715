/*
 * Holds the shared count of pickups flying to the miner, registers its reset to 0, and tells the
 * miner's solid body from its triggers.
 */
#include "economy/IMiner.h"

#include "platform/base/ClassState.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace Orvane {

int32_t IMiner::receivingResources = 0;
static Platform::ClassState receivingReset{[] { IMiner::SetReceivingResources(0); }};

bool IMiner::IsMinerBody(const Platform::Collider& other) {
    return !other.IsTrigger() && other.Owner().CompareTag("Player");
}

} // namespace Orvane
