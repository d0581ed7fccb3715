/*
 * Keeps one process-wide table of factories by template name, from which Instantiate creates a
 * root object, places it and hands it to the factory.
 */
#include "platform/Templates.h"

#include "platform/Engine.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>

namespace Orvane::Platform {

namespace {
// Built on first use, so code that registers during static initialisation finds it ready.
std::map<std::string, Templates::Factory, std::less<>>& Registry() {
    static std::map<std::string, Templates::Factory, std::less<>> registry;
    return registry;
}
} // namespace

void Templates::Register(std::string name, Factory factory) {
    Registry()[std::move(name)] = std::move(factory);
}

const Templates::Factory* Templates::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::InFolder(std::string_view folder) {
    std::vector<std::string> names;
    // The slash keeps "Props" from matching "PropsOld/Crate"; deeper names such as
    // "Props/Small/Crate" do match.
    std::string prefix = std::string(folder) + "/";
    for (const auto& [name, factory] : Registry())
        if (name.starts_with(prefix)) names.push_back(name);
    return names;
}

void Templates::Clear() {
    Registry().clear();
}

SceneObject& Instantiate(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    const Templates::Factory* factory = Templates::Find(templateName);
    if (!factory) throw std::invalid_argument(fmt::format("Unknown template \"{}\"", templateName));
    Engine& engine = Engine::Current();
    Engine::SetUp setUp(engine);
    // The object is named after the last part: "Props/Crate" gives "Crate", and a name without a
    // slash stays whole.
    auto slash = templateName.rfind('/');
    std::string name(slash == std::string_view::npos ? templateName : templateName.substr(slash + 1));
    SceneObject& root = engine.CreateObject(name, parent);
    // Placed before the factory runs, so the factory can already read the position.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    (*factory)(root);
    return root;
}

} // namespace Orvane::Platform
