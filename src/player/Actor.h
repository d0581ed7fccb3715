#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Orvane::Platform {
class Collider;
class Rigidbody;
} // namespace Orvane::Platform

namespace Orvane {

class AnimatorAnchor;

// The base of every character that walks on the mine floor. Whoever owns it writes MoveDir each
// frame; each physics step the actor moves its body that way at `speed`, measures the velocity
// that came of it, and each frame turns the character towards where it walks. Derived classes
// that override the step or the frame run this version first.
class Actor : public Platform::Component {
public:
    // Above this speed a step may be long enough to jump into a wall, so it is checked first.
    static constexpr float FastMoveSpeed = 5.f;
    // A step is refused when it would sink the collider this share of the step or more into a wall.
    static constexpr float FastMoveTolerance = 0.98f;

    // The moved body; its own velocities are zeroed every physics step. Defaults to the object's.
    Platform::Ref<Platform::Rigidbody> rigid;
    // The actor's own collider; the fast-move check wants a capsule. Defaults to the object's.
    Platform::Ref<Platform::Collider> coll;
    // World units per second.
    float speed = 5.f;
    Platform::Ref<AnimatorAnchor> animatorAnchor;

    AnimatorAnchor* GetAnimatorAnchor() const { return animatorAnchor.Get(); }
    bool CanMove() const { return canMove; }
    void SetCanMove(bool value) { canMove = value; }
    const glm::vec3& Velocity() const { return velocity; }
    void SetVelocity(const glm::vec3& value) { velocity = value; }
    const glm::vec3& MoveDir() const { return moveDir; }
    void SetMoveDir(const glm::vec3& value) { moveDir = value; }
    // 1 when walking at full speed (the walk animation, footsteps and the carried stack follow it).
    float SpeedKoeff() const;

protected:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnUpdate() override;

private:
    // Where the step would end, or where the body stands when the step would jump into a wall.
    glm::vec3 CheckFastMove(const glm::vec3& target, const glm::vec3& step);

    glm::vec3 oldPos{0.f};
    glm::vec3 lookDir{0.f};
    bool canMove = true;
    glm::vec3 velocity{0.f};
    glm::vec3 moveDir{0.f};
    bool reportedMissingBody = false;
    bool reportedWrongCollider = false;
    // The fast-move check's colliders, kept so that a step allocates nothing.
    std::vector<Platform::Collider*> inTheWay;
};

} // namespace Orvane
