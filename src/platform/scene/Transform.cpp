/*
 * Stores each transform's local pose and derives its world pose on demand. The setters write local
 * values and call Invalidate, which marks the subtree dirty and enters watched transforms in their
 * MoveLog; LocalToWorld later rebuilds the cached values, bringing the parent's up to date first.
 * World setters convert into the parent's space and go through the local ones. A transform's
 * parent pointer and its parent's child list must agree, so Detach and SetParent change them
 * together.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <atomic>

namespace Orvane::Platform {

namespace {
// Atomic because jobs move transforms on worker threads.
std::atomic<uint64_t> changeCount{0};
} // namespace

uint64_t Transform::ChangeCount() {
    return changeCount.load(std::memory_order_relaxed);
}

const std::vector<Transform*>& MoveLog::Take() {
    std::lock_guard lock(mutex);
    taken.clear();
    // The swap leaves the emptied buffer to collect the next moves, so both lists keep their
    // capacity.
    taken.swap(moved);
    // The flags are cleared under the lock, and from then on a new move enters the transform
    // again.
    for (Transform* t : taken)
        t->logged.store(false, std::memory_order_relaxed);
    return taken;
}

void MoveLog::Push(Transform& t) {
    std::lock_guard lock(mutex);
    moved.push_back(&t);
}

void MoveLog::Drop(Transform& t) {
    std::lock_guard lock(mutex);
    std::erase(moved, &t);
    t.logged.store(false, std::memory_order_relaxed);
}

Transform::~Transform() {
    // A transform still waiting in the log leaves it, so that a later Take does not return a
    // destroyed one.
    if (moveLog && logged.load(std::memory_order_relaxed)) moveLog->Drop(*this);
}

void Transform::Watch(MoveLog* log, void* tag) {
    // A pending entry leaves the old log, which also clears the flag; otherwise the next change
    // would not be entered in the new log.
    if (moveLog && moveLog != log && logged.load(std::memory_order_relaxed)) moveLog->Drop(*this);
    moveLog = log;
    watchTag = log ? tag : nullptr;
}

void Transform::Invalidate() {
    // Counted before the early return, so a change to an already dirty transform still shows.
    changeCount.fetch_add(1, std::memory_order_relaxed);
    // A clean transform may have dirty descendants only if it was never read; a dirty one always
    // has dirty descendants, so the walk can stop there.
    if (worldDirty) return;
    worldDirty = true;
    ++worldVersion;
    // The exchange returns the old flag, so just the first change since the last Take is pushed
    // and the list has no duplicates.
    if (moveLog && !logged.exchange(true, std::memory_order_relaxed)) moveLog->Push(*this);
    for (Transform* child : children)
        child->Invalidate();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition = p;
    // Cleared so that Invalidate does not stop here when the transform is already dirty. Two sets
    // with no read between them thus raise the version twice, while children left dirty by the
    // first end the walk on the second.
    worldDirty = false;
    Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalizing keeps rounding errors of repeated turns from building up and distorting the
    // matrix.
    localRotation = glm::normalize(q);
    worldDirty = false;
    Invalidate();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale = s;
    worldDirty = false;
    Invalidate();
}

const glm::mat4& Transform::LocalToWorld() const {
    if (worldDirty) {
        // Applied to a point from right to left: scale, rotation, translation. With scale 2, no
        // rotation and position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                          glm::scale(glm::mat4(1.f), localScale);
        if (parent) {
            localToWorld = parent->LocalToWorld() * local;
            // The rotation is chained apart from the matrix, whose columns also carry scale and
            // possibly skew.
            worldRotation = glm::normalize(parent->Rotation() * localRotation);
        } else {
            localToWorld = local;
            worldRotation = localRotation;
        }
        worldDirty = false;
        inverseDirty = true;
    }
    return localToWorld;
}

glm::mat4 Transform::WorldToLocal() const {
    // This must come before the test below, because rebuilding the matrix is what marks the
    // inverse as stale.
    const glm::mat4& world = LocalToWorld();
    // Kept, since every child placed under a holder asks its parent for the same inverse.
    if (inverseDirty) {
        worldToLocal = glm::inverse(world);
        inverseDirty = false;
    }
    return worldToLocal;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

glm::quat Transform::Rotation() const {
    LocalToWorld();
    return worldRotation;
}

glm::vec3 Transform::LossyScale() const {
    const glm::mat4& m = LocalToWorld();
    // The columns' lengths have no sign, so a scale of -2 on an axis reads as 2.
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

void Transform::SetPosition(const glm::vec3& p) {
    // Under an unrotated parent at (10, 0, 0) with scale 2, the world point (14, 0, 0) becomes the
    // local (2, 0, 0).
    SetLocalPosition(parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(p, 1.f)) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetRotation(q);
    SetPosition(p);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.f));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
    glm::vec3 d = worldPoint - Position();
    // A point closer than about a millionth of a unit gives no usable direction, so the rotation
    // stays as it is.
    if (glm::dot(d, d) > 1e-12f) SetRotation(Rotation::LookRotation(d, up));
}

void Transform::Detach() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // Hanging a transform below itself would close a loop, and walks up the parents such as Root
    // would not end.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
    // The world pose is read before Detach, while the old parent still defines it.
    glm::vec3 p = Position();
    glm::quat q = Rotation();
    glm::vec3 s = LossyScale();
    Detach();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    if (worldPositionStays) {
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.f);
        // A world scale of 6 under a parent scale of 2 gives 3; the lower bound avoids dividing by
        // zero. The field is written directly because the two setters below invalidate anyway.
        localScale = s / glm::max(parentScale, glm::vec3(1e-6f));
        SetRotation(q);
        SetPosition(p);
    } else {
        worldDirty = false;
        Invalidate();
    }
    owner->ParentChanged();
}

int Transform::SiblingIndex() const {
    if (!parent) return 0;
    auto& siblings = parent->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped to the size after removal, so a large index means the end. Moving A to 1 in A, B, C
    // gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return *t;
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // Each name in the path matches one level, so a plain name finds direct children only. Where
    // siblings share a name, the next is tried if the rest of the path is not under the first.
    for (Transform* child : children) {
        if (child->owner->Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

} // namespace Orvane::Platform
