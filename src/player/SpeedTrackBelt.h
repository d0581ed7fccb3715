#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

namespace Orvane {

namespace Platform {
class Animator;
class SceneObject;
} // namespace Platform

// The moving look of a speed track: arrows that creep along it while nobody walks on it and run
// with the miner, either way, while someone does. Reads the track's "Direction".
class SpeedTrackBelt : public Platform::Component {
public:
    // Units per second of the arrows while the track is idle and while it carries the miner.
    static constexpr float IdleSpeed = 0.35f;
    static constexpr float RunSpeed = 2.2f;

    Platform::Ref<Platform::Animator> animator;
    // Evenly spaced along the local z axis, centred on the track.
    std::vector<Platform::Ref<Platform::SceneObject>> arrows;
    float length = 1.f;

protected:
    // Every frame.
    void OnUpdate() override;

private:
    float offset = 0.f;
};

} // namespace Orvane
