#pragma once

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Orvane {

// Poses a character model's bones from its animator's state and play position. Our clips carry
// only timing and events, so the motion itself is made here: a walk cycle whose footfalls meet
// the clip's footstep events, the two-handed mining swing that strikes at the clip's hit event,
// idle breathing and getting up. A change of state blends over a short moment.
class CharacterPose : public Platform::Component {
public:
    // Seconds over which one state's pose hands over to the next.
    static constexpr float BlendTime = 0.15f;

    // Bones the pose moves, in this order.
    static constexpr std::array<Platform::HumanBodyBones, 11> Bones{
        Platform::HumanBodyBones::Hips,          Platform::HumanBodyBones::Chest,
        Platform::HumanBodyBones::Head,          Platform::HumanBodyBones::LeftUpperArm,
        Platform::HumanBodyBones::LeftLowerArm,  Platform::HumanBodyBones::RightUpperArm,
        Platform::HumanBodyBones::RightLowerArm, Platform::HumanBodyBones::LeftUpperLeg,
        Platform::HumanBodyBones::LeftLowerLeg,  Platform::HumanBodyBones::RightUpperLeg,
        Platform::HumanBodyBones::RightLowerLeg};

    // Euler angles per bone (degrees) and the hips' lift in model units.
    struct Pose {
        std::array<glm::vec3, Bones.size()> angles{};
        float lift = 0.f;
    };

    Platform::Ref<Platform::Animator> animator;

    // The pose of a state at a normalized play position (the fraction of the clip's loop).
    static Pose PoseOf(std::string_view state, float phase);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Apply(const Pose& pose);

    std::array<Platform::Transform*, Bones.size()> bones{};
    std::array<glm::quat, Bones.size()> rest{};
    glm::vec3 hipsRest{0.f};
    std::string state;
    Pose from;
    Pose shown;
    float blend = 1.f;
};

} // namespace Orvane
