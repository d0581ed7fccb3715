#pragma once

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What game code may ask of the running engine: make, destroy and find objects, reach the scene
// manager and the sequences. Time, input and templates have headers of their own
// (platform/time/Time.h, platform/input/Input.h, platform/scene/Templates.h); the engine's own
// machinery (platform/engine/Engine.h) is for the engine and the program that drives it.
namespace Orvane::Platform {

class SceneManager;

// False before the program has made its engine and while it is tearing down: class-wide services
// that would otherwise create an object on first use ask this first.
bool EngineRunning();

// A new object is active and belongs to the loaded scene.
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
// Destruction at the end of this frame, or after `delay` seconds of scaled time.
void Destroy(Object& target, float delay = 0.f);
// Destruction now: hooks run at once; the memory is released at the end of the frame.
void DestroyNow(Object& target);
void KeepAcrossScenes(SceneObject& object);
// First object of that name that is active in the hierarchy.
SceneObject* Find(std::string_view name);
// Every live object of the loaded scenes, in creation order.
const std::vector<SceneObject*>& SceneObjects();

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    for (SceneObject* o : SceneObjects())
        if (!o->Destroying() && (includeInactive || o->ActiveInHierarchy()))
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (SceneObject* o : SceneObjects())
        if (!o->Destroying() && (includeInactive || o->ActiveInHierarchy()))
            for (T* t : o->GetComponents<T>())
                found.push_back(t);
    return found;
}

// Objects made by the hundred and destroyed soon after come from the engine's pool (see
// InstantiatePooled for templates): a waiting object of the kind is taken, switched back on where it
// was left (each component's OnReuse first); only when none waits is `make` asked for a new one,
// which joins the kind. Destroying it then hands it back.
// With `most` of the kind made and all in use, the one taken longest ago is taken again.
SceneObject* TakeWaiting(std::string_view kind, size_t most);
void AdoptPooled(SceneObject& object, std::string_view kind);
template <class Make> SceneObject& TakePooled(std::string_view kind, Make&& make, size_t most = SIZE_MAX) {
    if (SceneObject* waiting = TakeWaiting(kind, most)) return *waiting;
    SceneObject& made = make();
    AdoptPooled(made, kind);
    return made;
}

SceneManager& Scenes();
SequenceScheduler& Sequences();
// The program ends after this frame, the way it ends on a desktop (quit hooks run).
void RequestQuit();
// The quit hooks run now, as at the end of the program (the saves a quit makes), and the program goes on.
void RunQuitHooks();

// While a batch is open, new objects wait: their OnCreate/OnEnable run when the last batch closes,
// in creation order, so that a set of objects all exist before any of their hooks runs.
class ObjectBatch {
public:
    ObjectBatch();
    ~ObjectBatch();
    ObjectBatch(const ObjectBatch&) = delete;
    ObjectBatch& operator=(const ObjectBatch&) = delete;

private:
    struct Open;
    std::unique_ptr<Open> open;
};

} // namespace Orvane::Platform
