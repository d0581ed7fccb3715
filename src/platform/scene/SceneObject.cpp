#include "platform/scene/SceneObject.h"

#include "platform/engine/Engine.h"

namespace Orvane::Platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine(&engine), name(std::move(name)), transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    engine->RefreshActivation(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    // Most objects carry one or two components: room for two at once spares a regrowth.
    if (components.capacity() == 0) components.reserve(2);
    components.push_back(std::move(component));
    engine->AttachComponent(*this, c);
}

void SceneObject::ParentChanged() {
    engine->RefreshActivation(*this);
}

} // namespace Orvane::Platform
