/*
 * Finds JSON assets by name under a root folder and caches them in two layers: parsed documents
 * here, and converted objects in the map that the header's Load template fills from them. Both are
 * keyed without the root.
 */
#include "platform/resources/Resources.h"

#include <algorithm>

namespace Orvane::Platform {

namespace {
std::filesystem::path root = "data/resources";
std::map<std::string, std::shared_ptr<const Json>, std::less<>> jsonCache;
} // namespace

Resources::TypedCache& Resources::Typed() {
    static TypedCache cache;
    return cache;
}

void Resources::SetRoot(std::filesystem::path value) {
    root = std::move(value);
    // Names cached under the old root would otherwise hide the new root's files. This also drops
    // provided values, so set the root first.
    ClearCache();
}

const std::filesystem::path& Resources::Root() {
    return root;
}

std::filesystem::path Resources::PathOf(std::string_view name) {
    return root / (std::string(name) + ".json");
}

std::shared_ptr<const Json> Resources::LoadJson(std::string_view name) {
    if (auto it = jsonCache.find(name); it != jsonCache.end()) return it->second;
    auto path = PathOf(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto json = std::make_shared<const Json>(ParseJsonFile(path.string()));
    jsonCache.emplace(std::string(name), json);
    return json;
}

void Resources::ProvideJson(std::string_view name, Json value) {
    // Objects already converted from this name stay in the typed cache, so provide the JSON before
    // the first Load.
    jsonCache[std::string(name)] = std::make_shared<const Json>(std::move(value));
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing folder lists nothing from disk instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(root / folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(std::string(folder) + "/" + entry.path().stem().string());
    std::string prefix = std::string(folder) + "/";
    // Adds names provided without a file; loaded files are in both places, hence the duplicate
    // check. Values given through Provide are not listed.
    for (const auto& [name, value] : jsonCache)
        if (name.starts_with(prefix) && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void Resources::ClearCache() {
    jsonCache.clear();
    Typed().clear();
}

} // namespace Orvane::Platform
