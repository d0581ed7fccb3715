#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

#include <fmt/format.h>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

// While a level file is read, its objects can refer to each other by name ("Miner"), by path
// ("Shop/Door") or by uid (a number). Only one context is open at a time.
class SceneReferences {
public:
    explicit SceneReferences(std::vector<SceneObject*> objects);
    ~SceneReferences();
    SceneReferences(const SceneReferences&) = delete;
    SceneReferences& operator=(const SceneReferences&) = delete;

    static SceneObject* Resolve(const Json& reference);
    static bool Open() { return current != nullptr; }

private:
    SceneObject* Lookup(const Json& reference) const;
    std::vector<SceneObject*> objects;
    SceneReferences* previous;
    static SceneReferences* current;
};

// A reference field in a level file: null, a name, a path or a uid. A component reference finds
// the component on the named object.
template <class T> void from_json(const Json& j, Ref<T>& ref) {
    if (j.is_null()) {
        ref = nullptr;
        return;
    }
    SceneObject* object = SceneReferences::Resolve(j);
    if constexpr (std::is_same_v<T, SceneObject>) {
        ref = object;
    } else {
        T* component = object->GetComponent<T>();
        if (!component)
            throw Json::type_error::create(
                302, fmt::format("object \"{}\" lacks the component referred to", object->Name()), &j);
        ref = component;
    }
}

} // namespace Orvane::Platform
