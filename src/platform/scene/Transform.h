#pragma once

#include "platform/base/Math.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

class SceneObject;
class Transform;

// The transforms of one watcher (the physics world's colliders) that moved since it last looked,
// so that it visits those instead of all it watches. Jobs move transforms on worker threads, so
// the list is locked.
class MoveLog {
public:
    // Room for a busy step's moves, so that play does not meet an allocation at each new high.
    MoveLog() {
        moved.reserve(1024);
        taken.reserve(1024);
    }
    // The watched transforms that moved since the last call, each once; valid until the next.
    const std::vector<Transform*>& Take();

private:
    friend class Transform;
    void Push(Transform& t);
    void Drop(Transform& t);
    std::mutex mutex;
    std::vector<Transform*> moved;
    std::vector<Transform*> taken;
};

// Position, rotation and scale of a scene object relative to its parent, and its place in the
// hierarchy. World values are cached and recomputed only after a change above them.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner; }
    // Grows with every change of any transform: a cheap way to tell that nothing has moved.
    static uint64_t ChangeCount();
    // Goes up whenever this transform's world pose may have changed, so that caches of it (the
    // physics world's shapes) can tell at the price of one comparison.
    uint32_t WorldVersion() const { return worldVersion; }

    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& s);
    // Degrees, each in [0, 360).
    glm::vec3 LocalEulerAngles() const { return Rotation::ToEuler(localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Rotation::FromEuler(degrees)); }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const { return Rotation::ToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(Rotation::FromEuler(degrees)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    // The scale as seen in the world (exact only without skew).
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * Platform::Forward; }
    glm::vec3 Right() const { return Rotation() * Platform::Right; }
    glm::vec3 Up() const { return Rotation() * Platform::Up; }
    void SetForward(const glm::vec3& forward) { SetRotation(Rotation::LookRotation(forward)); }

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    // Turns about the object's own axes by Euler angles in degrees.
    void Rotate(const glm::vec3& degrees) { SetLocalRotation(localRotation * Rotation::FromEuler(degrees)); }
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = Platform::Up);

    // Reports each change of the world pose to `log` (null: to none); `tag` is the watcher's own.
    void Watch(MoveLog* log, void* tag);
    void* WatchTag() const { return watchTag; }

    Transform* Parent() const { return parent; }
    // Keeps the world pose by default, as moving an object between folders of a scene should.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform& GetChild(int index) const { return *children.at(static_cast<size_t>(index)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform& Root();
    // A descendant by name or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class SceneObject;
    friend class Engine;
    friend class MoveLog;
    void Invalidate();
    void Detach();

    SceneObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};

    mutable bool worldDirty = true;
    uint32_t worldVersion = 0;
    mutable glm::mat4 localToWorld{1.f};
    mutable glm::quat worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable bool inverseDirty = true;
    mutable glm::mat4 worldToLocal{1.f};
    MoveLog* moveLog = nullptr;
    void* watchTag = nullptr;
    std::atomic<bool> logged{false};
};

} // namespace Orvane::Platform
