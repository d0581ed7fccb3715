#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Orvane {

namespace Platform {
class Animator;
}
class Player;

// A strip of floor that makes the miner walk faster, in either direction. Its animation is told
// whether the miner walks along it (+1), against it (-1) or stands (0) through "Direction".
class SpeedTrack : public Platform::Component {
public:
    Platform::Ref<Platform::Animator> animator;
    // The miner on the track, none otherwise.
    Platform::Ref<Player> player;

    // The value last given to "Direction".
    float Direction() const { return direction; }

protected:
    // The object was made.
    void OnCreate() override;
    // Every frame.
    void OnUpdate() override;
    // The track is switched off or removed: a miner on it no longer counts it.
    void OnDisable() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerLeave(Platform::Collider& other) override;

private:
    static Player* MinerOf(Platform::Collider& other);

    float direction = 0.f;
};

void from_json(const Platform::Json& j, SpeedTrack& track);

} // namespace Orvane
