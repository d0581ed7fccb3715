#pragma once

#include "core/SceneSingleton.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Orvane::Platform {
class Collider;
class SceneObject;
class Transform;
} // namespace Orvane::Platform

namespace Orvane {

class Bag;
class Inventory;

// The miner as the rest of the game sees it: its stored inventory and its bag, its two levels,
// whether it may move, and where it is. The miner of the level claims the place while it is
// enabled and keeps it while switched off for a battle.
class IMiner : public SceneSingleton<IMiner> {
public:
    virtual ~IMiner() = default;

    virtual Orvane::Inventory& Inventory() = 0;
    virtual Orvane::Bag& Bag() = 0;
    virtual int32_t PickaxeLevel() const = 0;
    virtual void SetPickaxeLevel(int32_t level) = 0;
    virtual int32_t BagLevel() const = 0;
    virtual void SetBagLevel(int32_t level) = 0;
    // The bag's capacity at its level, from the catalogue.
    virtual int32_t GetBagStat() const = 0;
    virtual bool CanMove() const = 0;
    virtual void SetCanMove(bool value) = 0;
    // 0 standing, 1 at full speed.
    virtual float SpeedKoeff() const = 0;
    virtual const glm::vec3& Velocity() const = 0;
    virtual Platform::SceneObject& MinerObject() = 0;
    virtual Platform::Transform& GetTransform() const = 0;

    // Pickups flying to the miner; never below 0.
    static int32_t ReceivingResources() { return receivingResources; }
    static void SetReceivingResources(int32_t count) { receivingResources = count < 0 ? 0 : count; }
    // The miner's body, tagged "Player". The miner also carries a wide trigger sphere for
    // pickups, which enters a zone before the body and leaves after it: zones that ask whether
    // the miner stands in them go by the body alone.
    static bool IsMinerBody(const Platform::Collider& other);

private:
    static int32_t receivingResources;
};

} // namespace Orvane
