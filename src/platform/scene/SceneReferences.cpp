/*
 * Turns the references found in level data into scene objects. Constructing a SceneReferences
 * makes it the current context and destroying it brings back the one before, so contexts must end
 * in the reverse order of their making. Resolve hands a reference to the current context's Lookup
 * and turns a failed search into a JSON type error.
 */
#include "platform/scene/SceneReferences.h"

namespace Orvane::Platform {

SceneReferences* SceneReferences::current = nullptr;

SceneReferences::SceneReferences(std::vector<SceneObject*> list)
    : objects(std::move(list)), previous(current) {
    current = this;
}

SceneReferences::~SceneReferences() {
    current = previous;
}

SceneObject* SceneReferences::Resolve(const Json& reference) {
    if (!current)
        throw Json::type_error::create(302, "object references are only allowed in level files", &reference);
    SceneObject* found = current->Lookup(reference);
    if (!found)
        throw Json::type_error::create(302, fmt::format("no object {} in this scene", reference.dump()),
                                       &reference);
    return found;
}

SceneObject* SceneReferences::Lookup(const Json& reference) const {
    if (reference.is_number_integer()) {
        int uid = reference.get<int>();
        for (SceneObject* o : objects)
            if (o->SceneUid() == uid) return o;
        return nullptr;
    }
    if (!reference.is_string()) return nullptr;
    std::string_view path = reference.get_ref<const std::string&>();
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (SceneObject* o : objects) {
        // The first name must be that of a root: "Shop/Door" finds the root Shop, then asks it for
        // "Door". If that Shop has no Door, the loop goes on to the next root called Shop.
        if (o->Name() != head || o->GetTransform().Parent()) continue;
        if (slash == std::string_view::npos) return o;
        if (Transform* t = o->GetTransform().Find(path.substr(slash + 1))) return &t->Owner();
    }
    // A plain name may also be any object of the scene, nested or not.
    if (slash == std::string_view::npos)
        for (SceneObject* o : objects)
            if (o->Name() == head) return o;
    return nullptr;
}

} // namespace Orvane::Platform
