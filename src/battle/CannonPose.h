#pragma once

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Orvane::Cannon {

class Gun;

// Moves the cannon's barrels from its animator: the kick of every shot and the heavy cannon's
// turning barrels. The clips carry only timing, so the motion is made here. Only the models move;
// the muzzles stay where the shots leave from.
class CannonPose : public Platform::Component {
public:
    // The "Shoot" clip starts this long before its shot: the kick lands on the shot.
    static constexpr float LeadTime = 0.2f;
    // How far the barrels jump back at a shot (world units) and how far they tip up (degrees).
    static constexpr float Kick = 0.22f;
    static constexpr float KickTilt = 7.f;
    // The turning barrels' full speed (degrees a second) and how fast they get there.
    static constexpr float SpinSpeed = 720.f;
    static constexpr float SpinUp = 3.f;

    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Gun> gun;
    // One model per cannon type, as the gun's types are listed.
    std::vector<Platform::Ref<Platform::SceneObject>> bodies;
    // Turns about its forward axis while "Spin" is on and the cannon is in play.
    Platform::Ref<Platform::SceneObject> spinner;

    // The share of the full kick at a point of the "Shoot" clip (0 at its start and end).
    static float KickAt(float phase);
    // The shot clip's length, which the kick's timing assumes.
    static constexpr float ShootLength = 0.45f;

protected:
    // Runs once before the first update: takes the models' rest places.
    void OnStart() override;
    // Runs every frame: places the models for the animator's state.
    void OnUpdate() override;

private:
    std::vector<glm::vec3> rest;
    float spinRate = 0.f;
    float spinAngle = 0.f;
};

} // namespace Orvane::Cannon
