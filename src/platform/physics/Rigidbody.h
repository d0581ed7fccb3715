#pragma once

#include "platform/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace Orvane::Platform {

class PhysicsWorld;

// Moves its object (and the colliders on it and below it) in the physics step. A non-kinematic
// body follows its velocities and is pushed out of the solid colliders it is moved into; a
// kinematic one goes exactly where it is moved and pushes nothing. Gravity is off unless asked
// for: the game's characters walk on a floor of their own.
class Rigidbody : public Component {
public:
    enum Constraints : int {
        None = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
    // World units per second squared.
    static constexpr glm::vec3 Gravity{0.f, -9.81f, 0.f};

    bool isKinematic = false;
    bool useGravity = false;
    // A mask of Constraints: frozen axes take no motion from velocities or push-out.
    int constraints = None;
    // World units per second.
    glm::vec3 velocity{0.f};
    // Radians per second about each world axis.
    glm::vec3 angularVelocity{0.f};

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Places the body at once, like a teleport.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    // Moves the body there in the next physics step, instead of following its velocity then.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    std::optional<glm::vec3> pendingPosition;
    std::optional<glm::quat> pendingRotation;
    PhysicsWorld* world = nullptr;
};

} // namespace Orvane::Platform
