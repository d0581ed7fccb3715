/*
 * Free functions that pass each call on to the current engine, so game code needs no Engine of its
 * own at hand. The pool calls go to an ObjectPool the engine makes on first use and owns.
 */
#include "platform/engine/World.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"

namespace Orvane::Platform {

bool EngineRunning() {
    return Engine::HasCurrent();
}

SceneObject& CreateObject(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

// Null means the caller has to make the object itself and can hand it to AdoptPooled under the
// same kind.
SceneObject* TakeWaiting(std::string_view kind, size_t most) {
    return Engine::Current().OwnedSystem<ObjectPool>().Take(kind, most);
}

void AdoptPooled(SceneObject& object, std::string_view kind) {
    Engine::Current().OwnedSystem<ObjectPool>().Adopt(object, kind);
}

void Destroy(Object& target, float delay) {
    Engine::Current().Destroy(target, delay);
}

void DestroyNow(Object& target) {
    Engine::Current().DestroyNow(target);
}

void KeepAcrossScenes(SceneObject& object) {
    Engine::Current().KeepAcrossScenes(object);
}

SceneObject* Find(std::string_view name) {
    return Engine::Current().Find(name);
}

const std::vector<SceneObject*>& SceneObjects() {
    return Engine::Current().Objects();
}

SceneManager& Scenes() {
    return Engine::Current().Scenes();
}

SequenceScheduler& Sequences() {
    return Engine::Current().Sequences();
}

void RequestQuit() {
    Engine::Current().RequestQuit();
}

void RunQuitHooks() {
    Engine::Current().DispatchQuit();
}

// Holds the engine's set-up open for as long as the batch lives; batches may nest inside one
// another.
struct ObjectBatch::Open {
    Engine::SetUp setUp{Engine::Current()};
};

ObjectBatch::ObjectBatch() : open(std::make_unique<Open>()) {}

// Defaulted here, where Open is complete and can be deleted; this closes the set-up.
ObjectBatch::~ObjectBatch() = default;

} // namespace Orvane::Platform
