/*
 * Keeps named factories in one process-wide registry and builds object trees from them.
 * Instantiate looks the name up, creates a root, poses it and lets the factory fill it in; the
 * pooled variant first asks the engine's pool and falls back on a fresh build.
 */
#include "platform/scene/Templates.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <unordered_map>

namespace Orvane::Platform {

namespace {
// Sorted for the folder listings; the hashed index (keys borrowed from the map's stable nodes)
// serves the look-ups, which a mine's generation makes tens of thousands of times.
struct Registry {
    std::map<std::string, Templates::Factory, std::less<>> byName;
    std::unordered_map<std::string_view, const Templates::Factory*> index;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
} // namespace

// Registering a name again replaces the factory inside its existing map node, so pointers from
// Find stay valid and lead to the new one.
void Templates::Register(std::string name, Factory factory) {
    Registry& r = TheRegistry();
    auto [it, inserted] = r.byName.insert_or_assign(std::move(name), std::move(factory));
    // The key must view the map's own string, since the argument dies with this call.
    r.index[it->first] = &it->second;
}

const Templates::Factory* Templates::Find(std::string_view name) {
    const auto& index = TheRegistry().index;
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

std::vector<std::string> Templates::InFolder(std::string_view folder) {
    std::vector<std::string> names;
    // The slash keeps "Pickups" from matching "PickupsOld/Coin"; names in deeper folders do match.
    std::string prefix = std::string(folder) + "/";
    for (const auto& [name, factory] : TheRegistry().byName)
        if (name.starts_with(prefix)) names.push_back(name);
    return names;
}

void Templates::Clear() {
    // Emptied first, because its keys and pointers refer into the map's nodes.
    TheRegistry().index.clear();
    TheRegistry().byName.clear();
}

SceneObject& Instantiate(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    const Templates::Factory* factory = Templates::Find(templateName);
    if (!factory) throw std::invalid_argument(fmt::format("Unknown template \"{}\"", templateName));
    Engine& engine = Engine::Current();
    // Lives until the return, so it spans both the root's creation and the factory's work.
    Engine::SetUp setUp(engine);
    auto slash = templateName.rfind('/');
    std::string name(slash == std::string_view::npos ? templateName : templateName.substr(slash + 1));
    SceneObject& root = engine.CreateObject(std::move(name), parent);
    // Posed before the factory runs, which therefore sees the root already in place.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    (*factory)(root);
    return root;
}

SceneObject& InstantiatePooled(std::string_view templateName, const glm::vec3& position,
                               const glm::quat& rotation) {
    auto& pool = Engine::Current().OwnedSystem<ObjectPool>();
    if (SceneObject* waiting = pool.Take(templateName, position, rotation)) return *waiting;
    SceneObject& made = Instantiate(templateName, position, rotation);
    // Adopted only once built; an unknown name has thrown before this.
    pool.Adopt(made, templateName);
    return made;
}

} // namespace Orvane::Platform
