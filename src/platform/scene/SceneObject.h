#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

class Engine;

template <class T>
concept HasExecutionOrder = requires {
    { T::ExecutionOrder } -> std::convertible_to<int>;
};

// An object of a scene: a name, a tag, a layer, an activity flag, a transform and the
// components it owns. Made and destroyed through the engine.
// Takes back an object that was destroyed in play, to hand it out again: Destroy then only switches
// it off, which spares the allocations of building the same object over and over (shots, bursts).
class Recycler {
public:
    virtual void Recycle(SceneObject& object) = 0;

protected:
    ~Recycler() = default;
};

class SceneObject final : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    Engine& GetEngine() const { return *engine; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }
    // The identifier the level file gave this object, 0 when it has none.
    int SceneUid() const { return sceneUid; }
    void SetSceneUid(int uid) { sceneUid = uid; }

    bool ActiveSelf() const { return activeSelf; }
    // Itself and every parent active (and its scene's set-up finished).
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    template <class T, class... A> T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        if constexpr (HasExecutionOrder<T>) ref.executionOrder = T::ExecutionOrder;
        Attach(std::move(component));
        return ref;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : components)
            if (c && !c->destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components)
            if (c && !c->destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Calls `call` with each component of type T the object has now, as long as it still has it
    // when its turn comes: the calls may add, remove or destroy components. Allocates nothing.
    template <class T, class F> void ForEachComponent(F&& call) {
        const size_t count = components.size();
        for (size_t i = 0; i < count && i < components.size() && Alive(); ++i) {
            Component* c = components[i].get();
            if (!c || c->destroying) continue;
            if (auto* t = dynamic_cast<T*>(c)) call(*t);
        }
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform.Children())
            if (T* t = child->Owner().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // The same, appended to a buffer the caller keeps, so that a search every frame allocates nothing.
    template <class T> void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) {
        CollectInChildren(found, includeInactive);
    }
    template <class T> T* GetComponentInParent() {
        for (Transform* t = &transform; t; t = t->Parent())
            if (T* c = t->Owner().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    bool KeptAcrossScenes() const { return keepAcrossScenes; }
    // Destroy and a due delayed Destroy switch the object off and hand it to the recycler instead;
    // a scene's end or the engine's still destroys it.
    void SetRecycler(Recycler* value) { recycler = value; }
    Recycler* GetRecycler() const { return recycler; }
    // Counts the times the object was recycled: a Destroy asked for in an earlier life is void.
    uint32_t Life() const { return life; }
    bool Destroying() const { return destroying; }

private:
    friend class Engine;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    void ParentChanged();
    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& c : components)
            if (c && !c->destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (Transform* child : transform.Children())
            child->Owner().CollectInChildren(found, includeInactive);
    }

    Engine* engine;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    int sceneUid = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    // Held back while its scene or template is still being built.
    bool settingUp = false;
    bool keepAcrossScenes = false;
    bool destroying = false;
    size_t registrySlot = 0;
    Recycler* recycler = nullptr;
    uint32_t life = 0;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace Orvane::Platform
