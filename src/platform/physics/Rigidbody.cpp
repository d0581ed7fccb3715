/*
 * Holds a body's movement requests between physics steps: moves wait in the pending fields for
 * PhysicsWorld, a friend class, while direct placement writes the transform at once.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"

namespace Orvane::Platform {

glm::vec3 Rigidbody::Position() const {
    return GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    // Drops a move requested earlier, which would otherwise still be waiting and could override
    // this placement.
    pendingPosition.reset();
    GetTransform().SetPosition(position);
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    pendingRotation.reset();
    GetTransform().SetRotation(rotation);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    pendingPosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    pendingRotation = glm::normalize(rotation);
}

void Rigidbody::OnEnable() {
    world = &Owner().GetEngine().OwnedSystem<PhysicsWorld>();
    world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Requests don't outlive disabling, so a body enabled again starts without an old target.
    pendingPosition.reset();
    pendingRotation.reset();
    if (world) world->RemoveBody(*this);
}

} // namespace Orvane::Platform
