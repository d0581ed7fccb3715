/*
 * Turns a build index into a live scene. A requested load waits in requestedIndex until
 * PerformRequestedLoad runs it, while LoadSceneNow loads at once. Either way the level's JSON is
 * read first, then the old scene's objects are destroyed, and Build makes the new ones in two
 * passes: Place creates the object tree, then components are found or added and configured.
 * Listeners are told only after Build has finished. The build list must be set before any index is
 * valid.
 */
#include "platform/scene/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneReferences.h"
#include "platform/scene/Templates.h"

#include <fmt/format.h>

namespace Orvane::Platform {

void SceneManager::LoadBuildList(const std::filesystem::path& root) {
    auto path = (root / "build.json").string();
    Json build = ParseJsonFile(path);
    std::vector<std::string> list;
    try {
        list = build.at("scenes").get<std::vector<std::string>>();
    } catch (const Json::exception& e) {
        throw DataError(fmt::format("{}: {}", path, e.what()));
    }
    if (list.empty()) throw DataError(fmt::format("{}: the build lists no scenes", path));
    SetBuildList(std::move(list), root);
}

void SceneManager::SetBuildList(std::vector<std::string> paths, std::filesystem::path root) {
    scenes = std::move(paths);
    dataRoot = std::move(root);
}

// Only one request is pending at a time, so the latest wins. An operation from an earlier
// LoadSceneAsync that is still waiting is let go here and never becomes done.
void SceneManager::LoadScene(int buildIndex) {
    requestedIndex = buildIndex;
    requestedOperation.reset();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    requestedIndex = buildIndex;
    requestedOperation = std::make_shared<AsyncOperation>();
    return requestedOperation;
}

void SceneManager::PerformRequestedLoad() {
    if (requestedIndex < 0) return;
    // The request stays in place while activation is held back, and each later call checks again.
    if (requestedOperation && !requestedOperation->allowSceneActivation) return;
    // Cleared before loading, so that a load requested by a sceneLoaded listener survives as the
    // next request. If loading throws, this request is not retried.
    int index = std::exchange(requestedIndex, -1);
    auto operation = std::exchange(requestedOperation, nullptr);
    LoadSceneNow(index);
    if (operation) {
        operation->done = true;
        operation->completed.Invoke(*operation);
    }
}

Json SceneManager::ReadLevel(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount())
        throw std::out_of_range(fmt::format("No scene with build index {}", buildIndex));
    return ParseJsonFile((dataRoot / scenes[static_cast<size_t>(buildIndex)]).string());
}

void SceneManager::LoadSceneNow(int buildIndex) {
    // Read before anything is destroyed: a bad index or an unparsable file throws with the current
    // scene still in place.
    Json level = ReadLevel(buildIndex);
    LoadSceneFromJson(level, buildIndex, (dataRoot / scenes[static_cast<size_t>(buildIndex)]).string());
}

void SceneManager::LoadSceneFromJson(const Json& level, int buildIndex, const std::string& source) {
    engine.DestroySceneObjects();
    activeIndex = buildIndex;
    Build(level, source);
    engine.MarkLevelLoaded();
    sceneLoaded.Invoke(buildIndex);
    engine.NotifySceneLoaded(buildIndex);
}

namespace {
// The entry points into the level's JSON, which has to outlive the list. The path in `where` is
// for error messages, such as objects[2].children[0].
struct Placed {
    SceneObject* object;
    const Json* entry;
    std::string where;
};

void Place(const Json& entry, Transform* parent, std::vector<Placed>& placed, const std::string& where) {
    std::string templateName = entry.value("template", "");
    SceneObject* object;
    if (templateName.empty()) {
        object = &Engine::Current().CreateObject(entry.value("name", "Object"), parent);
    } else {
        if (!Templates::Has(templateName))
            throw Json::type_error::create(302, fmt::format("unknown template \"{}\"", templateName), &entry);
        object = &Instantiate(templateName, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), parent);
    }
    Transform& t = object->GetTransform();
    if (entry.contains("name")) object->SetName(entry.at("name").get<std::string>());
    if (entry.contains("position")) t.SetLocalPosition(entry.at("position").get<glm::vec3>());
    if (entry.contains("rotation")) t.SetLocalEulerAngles(entry.at("rotation").get<glm::vec3>());
    if (entry.contains("scale")) t.SetLocalScale(entry.at("scale").get<glm::vec3>());
    if (entry.contains("tag")) object->SetTag(entry.at("tag").get<std::string>());
    if (entry.contains("layer")) {
        const Json& layer = entry.at("layer");
        // A layer may be given by name or by number; a negative result from either is refused.
        int index = layer.is_string() ? Layers::NameToLayer(layer.get<std::string>()) : layer.get<int>();
        if (index < 0) throw Json::type_error::create(302, "unknown layer " + layer.dump(), &layer);
        object->SetLayer(index);
    }
    if (entry.contains("uid")) object->SetSceneUid(entry.at("uid").get<int>());
    if (entry.contains("active")) object->SetActive(entry.at("active").get<bool>());
    // Added before its children, so the second pass configures a parent ahead of them.
    placed.push_back({object, &entry, where});
    if (entry.contains("children")) {
        int i = 0;
        for (const auto& child : entry.at("children"))
            Place(child, &t, placed, fmt::format("{}.children[{}]", where, i++));
    }
}
} // namespace

void SceneManager::Build(const Json& level, const std::string& source) {
    // Spans both passes, and ends when Build returns or throws.
    Engine::SetUp setUp(engine);
    std::vector<Placed> placed;
    try {
        const Json& list = level.at("objects");
        int i = 0;
        for (const auto& entry : list)
            Place(entry, nullptr, placed, fmt::format("objects[{}]", i++));
    } catch (const Json::exception& e) {
        throw DataError(fmt::format("{}: {}", source, e.what()));
    }

    // Fields are read once every object exists, so that references by name find their target.
    std::vector<SceneObject*> all;
    for (const auto& p : placed)
        all.push_back(p.object);
    // Objects kept from earlier scenes join the list after the new ones, so that fields can refer
    // to them too. The search keeps an object already placed from being listed twice.
    for (SceneObject* o : engine.Objects())
        if (o->KeptAcrossScenes() && std::find(all.begin(), all.end(), o) == all.end()) all.push_back(o);
    SceneReferences references(all);
    for (const auto& p : placed) {
        auto it = p.entry->find("components");
        if (it == p.entry->end()) continue;
        for (const auto& [typeName, fields] : it->items()) {
            const ComponentTypes::Entry* type = ComponentTypes::Find(typeName);
            if (!type)
                throw DataError(
                    fmt::format("{}: {}: unknown component type \"{}\"", source, p.where, typeName));
            // A component that the template already brought is reused, so the entry's fields
            // adjust it instead of configuring a second one.
            Component* component = type->find(*p.object);
            if (!component) component = &type->add(*p.object);
            try {
                type->configure(fields, *component);
            } catch (const std::exception& e) {
                // Catches every standard exception, not just JSON ones, to add the place: a
                // failure in an object named Door at objects[2] reads "source: objects[2]
                // (Door).components.Type: reason".
                throw DataError(fmt::format("{}: {} ({}).components.{}: {}", source, p.where,
                                            p.object->Name(), typeName, e.what()));
            }
        }
    }
}

} // namespace Orvane::Platform
