#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/SceneObject.h"

#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace Orvane::Platform {

// The component types that level files can name. A type's fields are read by
// `from_json(const Json&, T&)`, which overrides only the fields the file gives (see Read).
class ComponentTypes {
public:
    struct Entry {
        std::string name;
        std::function<Component&(SceneObject&)> add;
        std::function<Component*(SceneObject&)> find;
        std::function<void(const Json&, Component&)> configure;
    };

    template <class T> static void Register(std::string name) {
        Entry entry;
        entry.name = name;
        entry.add = [](SceneObject& o) -> Component& { return o.AddComponent<T>(); };
        entry.find = [](SceneObject& o) -> Component* { return o.GetComponent<T>(); };
        entry.configure = [](const Json& j, Component& c) { from_json(j, static_cast<T&>(c)); };
        Add(std::type_index(typeid(T)), std::move(entry));
    }
    // A type whose scene fields are not configurable from files.
    template <class T> static void RegisterPlain(std::string name) {
        Entry entry;
        entry.name = name;
        entry.add = [](SceneObject& o) -> Component& { return o.AddComponent<T>(); };
        entry.find = [](SceneObject& o) -> Component* { return o.GetComponent<T>(); };
        entry.configure = [name](const Json& j, Component&) {
            if (!j.empty()) throw DataError(fmt::format("{} has no fields to set", name));
        };
        Add(std::type_index(typeid(T)), std::move(entry));
    }

    static const Entry* Find(std::string_view name);
    static const Entry* Find(const std::type_index& type);
    template <class T> static const Entry* Of() { return Find(std::type_index(typeid(T))); }
    static void Clear();

private:
    static void Add(std::type_index type, Entry entry);
};

} // namespace Orvane::Platform
