/*
 * Moves a character through its rigid body and turns it towards its heading. A physics step first
 * measures velocity from how far the body really came since the last one, then asks for the next
 * target, so a blocked actor reads as slow. Steps above the fast-move speed pass an overlap test
 * that can hold the body where it stands. Turning runs per frame, apart from the physics; both
 * follow moveDir.
 */
#include "player/Actor.h"

#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "player/AnimatorAnchor.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Orvane {

using namespace Platform;

namespace {

// Turns direction a towards b by the share t of the angle between them; the length goes linearly.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = Mathf::Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    // A vector of no length has no direction to turn, and normalizing it would divide by zero.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    glm::vec3 na = a / la, nb = b / lb;
    float length = la + (lb - la) * t;
    float angle = std::acos(std::clamp(glm::dot(na, nb), -1.f, 1.f));
    if (angle < 1e-5f) return glm::normalize(na + (nb - na) * t) * length;
    glm::vec3 axis = glm::cross(na, nb);
    if (glm::dot(axis, axis) < 1e-10f) {
        // Opposite directions: any turn about an axis at right angles will do; prefer turning about up.
        axis = glm::cross(na, Up);
        if (glm::dot(axis, axis) < 1e-10f) axis = glm::cross(na, Right);
    }
    return glm::angleAxis(angle * t, glm::normalize(axis)) * na * length;
}

} // namespace

float Actor::SpeedKoeff() const {
    // At speed 5, a body that came 0.05 units in a 0.02 s step has velocity 2.5, which gives 0.5.
    return speed != 0.f ? glm::length(velocity) / speed : 0.f;
}

void Actor::OnCreate() {
    inTheWay.reserve(16);
    if (!rigid) rigid = GetComponent<Rigidbody>();
    if (!coll) coll = GetComponent<Collider>();
    // Without this the first step would measure the way from the origin as velocity.
    oldPos = rigid ? rigid->Position() : GetTransform().Position();
    if (AnimatorAnchor* anchor = animatorAnchor.Get()) anchor->Set(*this);
}

void Actor::OnFixedStep() {
    if (!rigid) {
        if (!reportedMissingBody) Log::Error("Actor {} has no rigid body to move", Name());
        reportedMissingBody = true;
        return;
    }
    float dt = Time::FixedDeltaTime();
    glm::vec3 position = rigid->Position();
    velocity = (position - oldPos) / dt;
    oldPos = position;

    if (canMove) {
        glm::vec3 step = moveDir * speed * dt;
        glm::vec3 target = position + step;
        if (speed > FastMoveSpeed) target = CheckFastMove(target, step);
        rigid->MovePosition(target);
    }
    // Only the targets move the actor: nothing another body did to it carries over.
    rigid->velocity = glm::vec3(0.f);
    rigid->angularVelocity = glm::vec3(0.f);
}

glm::vec3 Actor::CheckFastMove(const glm::vec3& target, const glm::vec3& step) {
    auto* capsule = dynamic_cast<CapsuleCollider*>(coll.Get());
    if (!capsule) {
        if (!reportedWrongCollider) Log::Error("Actor {} needs a capsule collider to move fast", Name());
        reportedWrongCollider = true;
        return target;
    }
    float r = capsule->Radius();
    float h = capsule->Height();
    // At speed 10, a 0.02 s step along a unit moveDir is 0.2 long and the limit 0.196: sinking
    // 0.198 deep refuses the whole step, 0.1 lets it through.
    float limit = FastMoveTolerance * glm::length(step);
    const glm::quat upright{1.f, 0.f, 0.f, 0.f};
    Physics::OverlapCapsule(target + Up * r, target + Up * (h - r), r, inTheWay);
    for (Collider* other : inTheWay) {
        if (other == capsule || other->IsTrigger()) continue;
        const Transform& t = other->GetTransform();
        glm::vec3 direction;
        float distance = 0.f;
        if (!Physics::ComputePenetration(*capsule, target, upright, *other, t.Position(), t.Rotation(),
                                         direction, distance))
            continue;
        if (distance > limit) return rigid->Position();
    }
    return target;
}

void Actor::OnUpdate() {
    if (glm::length(moveDir) > 0.2f && canMove) {
        lookDir = moveDir;
        Transform& t = GetTransform();
        // Slerp clamps the share: a 0.02 s frame turns a fifth of the remaining angle, one of 0.1
        // s or longer all of it.
        t.SetForward(Slerp(t.Forward(), lookDir, Time::DeltaTime() * 10.f));
    }
}

} // namespace Orvane
