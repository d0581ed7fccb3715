/*
 * Ties a collider component to the physics world and builds its world-space shape. Enabling
 * registers it, a changed value asks the world to resync it, and disabling or destroying takes it
 * out. Each subclass supplies a scaled local shape, which ShapeAt then places at a pose.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Orvane::Platform {

namespace {
uint64_t nextSerial = 1;
}

Collider::Collider() : serial(nextSerial++) {}

Collider::~Collider() = default;

void Collider::OnReuse() {
    // Comes before the new serial is taken, since contacts are keyed by the old one.
    if (world) world->Forget(*this);
    serial = nextSerial++;
}

void Collider::SetCenter(const glm::vec3& value) {
    center = value;
    Changed();
}

void Collider::SetTrigger(bool value) {
    isTrigger = value;
    Changed();
}

int Collider::Layer() const {
    return Owner().Layer();
}

void Collider::Changed() {
    // Counted even while there is no world to tell.
    ++version;
    if (world) world->Resync(*this);
}

CollisionShape Collider::ShapeAt(const glm::vec3& position, const glm::quat& rotation) const {
    glm::vec3 scale = GetTransform().LossyScale();
    CollisionShape s = LocalShape(scale);
    // With center (1,0,0), scale 2 and a quarter turn about y, the offset is (0,0,-2).
    s.center = position + rotation * (center * scale + s.center);
    s.rotation = rotation * s.rotation;
    s.axis = rotation * s.axis;
    return s;
}

CollisionShape Collider::WorldShape() const {
    const Transform& t = GetTransform();
    return ShapeAt(t.Position(), t.Rotation());
}

Bounds Collider::GetBounds() const {
    return WorldShape().GetBounds();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Walks from the collider's own object up to the root, passing over disabled bodies, so one
    // further up can still be found.
    for (Transform* t = &GetTransform(); t; t = t->Parent())
        for (const auto& c : t->Owner().Components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->IsActiveAndEnabled())
                return body;
    return nullptr;
}

void Collider::OnEnable() {
    world = &Owner().GetEngine().OwnedSystem<PhysicsWorld>();
    world->Add(*this);
}

void Collider::OnDisable() {
    // The pointer is kept, so changes made while disabled still reach the world.
    if (world) world->Remove(*this);
}

void Collider::OnDestroy() {
    if (world) world->Forget(*this);
    // Cleared so that a later Changed no longer calls into the world.
    world = nullptr;
}

// --- shapes ------------------------------------------------------------------------------------

void SphereCollider::SetRadius(float value) {
    radius = value;
    Changed();
}

CollisionShape SphereCollider::LocalShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1,3,2) gives 1.5.
    return CollisionShape::Sphere(glm::vec3(0.f), std::abs(radius) * std::max({s.x, s.y, s.z}));
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    Changed();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    Changed();
}

void CapsuleCollider::SetDirection(int axis) {
    // Keeps the value a valid vector index for LocalShape.
    direction = std::clamp(axis, 0, 2);
    Changed();
}

CollisionShape CapsuleCollider::LocalShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // The capsule's own axis, then the two across it: direction 2 gives b = 0 and c = 1.
    int a = direction, b = (direction + 1) % 3, c = (direction + 2) % 3;
    // The wider cross axis sets the radius. Radius 0.5 and height 2 at scale 1 give a half segment
    // of 0.5.
    float r = std::abs(radius) * std::max(s[b], s[c]);
    // A capsule shorter than its two caps is a sphere.
    float half = std::max(0.f, std::abs(height) * s[a] * 0.5f - r);
    glm::vec3 axis{0.f};
    axis[a] = 1.f;
    return CollisionShape::Capsule(-axis * half, axis * half, r);
}

void BoxCollider::SetSize(const glm::vec3& value) {
    size = value;
    Changed();
}

CollisionShape BoxCollider::LocalShape(const glm::vec3& scale) const {
    // The absolute value keeps extents positive under mirroring: size 1 at scale -4 gives 2.
    return CollisionShape::Box(glm::vec3(0.f), glm::abs(size * scale) * 0.5f, glm::quat(1.f, 0.f, 0.f, 0.f));
}

} // namespace Orvane::Platform
