#pragma once

#include "platform/base/Math.h"
#include "platform/physics/CollisionShape.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Orvane::Platform {

class PhysicsWorld;
class Rigidbody;
struct PhysicsEntry;

// A volume of the physics world that follows its object's transform and activation: solid, or a
// trigger that reports what enters and leaves it. Its layer is its object's layer.
class Collider : public Component {
public:
    ~Collider() override;

    // Offset of the shape from the object's origin, in the object's own axes (scaled with it).
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& value);
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    int Layer() const;

    // World-space bounds of the shape where the object stands now (also while disabled).
    Bounds GetBounds() const;
    // The shape placed at a pose of its object, with the object's current lossy scale.
    CollisionShape ShapeAt(const glm::vec3& position, const glm::quat& rotation) const;
    CollisionShape WorldShape() const;
    // The rigid body that moves this collider: the nearest enabled one on its object or above.
    Rigidbody* AttachedRigidbody() const;
    // Stable over the collider's life and increasing with creation: the order query results are in.
    uint64_t Serial() const { return serial; }

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A new life: the pairs it ignored are forgotten and it takes the next serial, so it sorts as a
    // newly made collider would.
    void OnReuse() override;
    // Shape in the object's local frame with scale applied.
    virtual CollisionShape LocalShape(const glm::vec3& scale) const = 0;
    void Changed();

private:
    friend class PhysicsWorld;

    glm::vec3 center{0.f};
    bool isTrigger = false;
    uint64_t serial;
    // Bumped by every change of the shape's own values, so the world knows to rebuild it.
    uint32_t version = 0;
    PhysicsWorld* world = nullptr;
    PhysicsEntry* entry = nullptr;
};

class SphereCollider final : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);

protected:
    CollisionShape LocalShape(const glm::vec3& scale) const override;

private:
    float radius = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };

    float Radius() const { return radius; }
    void SetRadius(float value);
    // Full height, end caps included.
    float Height() const { return height; }
    void SetHeight(float value);
    int GetDirection() const { return direction; }
    void SetDirection(int axis);

protected:
    CollisionShape LocalShape(const glm::vec3& scale) const override;

private:
    float radius = 0.5f;
    float height = 2.f;
    int direction = YAxis;
};

class BoxCollider final : public Collider {
public:
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value);

protected:
    CollisionShape LocalShape(const glm::vec3& scale) const override;

private:
    glm::vec3 size{1.f};
};

} // namespace Orvane::Platform
