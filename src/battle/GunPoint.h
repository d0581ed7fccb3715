#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Orvane {
class SpaceChecker;
}

namespace Orvane::Cannon {

// The battle start spot on the mine floor: the miner who stays on it for `timeOut` seconds is
// put at the cannon. It exists only while a battle is unlocked (the cannon shows it).
class GunPoint : public Platform::Component {
public:
    // The spot's volume.
    Platform::Ref<SpaceChecker> spaceChecker;
    // Seconds the miner must stay.
    float timeOut = 1.f;
    // Remaining seconds.
    float time = 0.f;

    static GunPoint* CurrentPoint() { return currentPoint; }
    // A different spot restarts its countdown.
    static void SetCurrentPoint(GunPoint* point);

protected:
    // Every physics step: who stands on the spot.
    void OnFixedStep() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    static GunPoint* currentPoint;
};

void from_json(const Platform::Json& j, GunPoint& point);

} // namespace Orvane::Cannon
