/*
 * Keeps spent objects by kind so they can be used again. Adopt makes the kind an object's
 * recycler, recycling puts the object on that kind's waiting list, and Take draws it out through
 * Next and has the engine revive it.
 */
#include "platform/engine/ObjectPool.h"

namespace Orvane::Platform {

ObjectPool::ObjectPool(Engine& e) : engine(e) {}

void ObjectPool::Kind::Recycle(SceneObject& object) {
    waiting.emplace_back(object);
}

ObjectPool::Kind* ObjectPool::Find(std::string_view kind) const {
    for (const auto& k : kinds)
        if (k->name == kind) return k.get();
    return nullptr;
}

SceneObject* ObjectPool::Next(std::string_view kind) {
    Kind* k = Find(kind);
    if (!k) return nullptr;
    // A scene's end destroys what waits; those references read empty.
    while (!k->waiting.empty()) {
        // The one handed back last goes out first; dead references met on the way are dropped for
        // good.
        SceneObject* object = k->waiting.back().Get();
        k->waiting.pop_back();
        if (object && !object->Destroying()) return object;
    }
    return nullptr;
}

SceneObject* ObjectPool::Take(std::string_view kind, size_t most) {
    SceneObject* object = Next(kind);
    Kind* k = Find(kind);
    // An unknown kind, or one still below `most`, falls through to null.
    if (!object && k && k->members.size() >= most) {
        // Round the kind's members: each is the one taken longest ago when its turn comes.
        std::erase_if(k->members, [](const Ref<SceneObject>& m) { return !m || m->Destroying(); });
        if (!k->members.empty()) {
            // With three members the index goes 0, 1, 2, then 3 % 3 is 0 again; the remainder also
            // keeps it in range after the erase.
            k->oldest %= k->members.size();
            SceneObject& busy = *k->members[k->oldest++].Get();
            engine.Recycle(busy);
            object = Next(kind);
        }
    }
    if (object) engine.Revive(*object);
    return object;
}

SceneObject* ObjectPool::Take(std::string_view kind, const glm::vec3& position, const glm::quat& rotation) {
    SceneObject* object = Next(kind);
    if (!object) return nullptr;
    // Placed before the revival, so OnReuse already sees the new pose.
    object->GetTransform().SetPositionAndRotation(position, rotation);
    engine.Revive(*object);
    return object;
}

void ObjectPool::Adopt(SceneObject& object, std::string_view kind) {
    Kind* k = Find(kind);
    if (!k) {
        // Allocated singly: objects keep this address as their recycler, so it must not move when
        // the list grows.
        kinds.push_back(std::make_unique<Kind>());
        k = kinds.back().get();
        k->name = kind;
        // Room for a crowded battle's shots in flight.
        k->waiting.reserve(256);
    }
    std::erase_if(k->members, [](const Ref<SceneObject>& m) { return !m || m->Destroying(); });
    k->members.emplace_back(object);
    object.SetRecycler(k);
}

size_t ObjectPool::Waiting(std::string_view kind) const {
    const Kind* k = Find(kind);
    size_t n = 0;
    if (k)
        for (const auto& ref : k->waiting)
            n += ref ? 1 : 0;
    return n;
}

} // namespace Orvane::Platform
