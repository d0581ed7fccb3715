#pragma once

#include "platform/resources/Json.h"

#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Orvane::Platform {

// Packaged assets by resource name: "BiomeConfig" is <root>/BiomeConfig.json, "Shop/ShopManager"
// is <root>/Shop/ShopManager.json. Each is read once and cached; a missing one gives an empty
// value (and is looked for again on the next load); a malformed one is a DataError.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    static std::shared_ptr<const Json> LoadJson(std::string_view name);
    // Names of the resources in a folder ("Pickups" → "Pickups/Coin", ...), sorted.
    static std::vector<std::string> List(std::string_view folder);

    // The asset converted by from_json(const Json&, T&); one shared instance per name.
    template <class T> static std::shared_ptr<T> Load(std::string_view name) {
        auto key = std::make_pair(std::type_index(typeid(T)), std::string(name));
        auto& cache = Typed();
        if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<T>(it->second);
        auto json = LoadJson(name);
        if (!json) return nullptr;
        auto value = std::make_shared<T>();
        try {
            from_json(*json, *value);
        } catch (const std::exception& e) {
            // Whatever the reader refused (a field, a missing part, a file it refers to), the line names this
            // file.
            throw DataError(fmt::format("{}: {}", PathOf(name).string(), e.what()));
        }
        cache[key] = value;
        return value;
    }

    template <class T> static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> all;
        for (const auto& name : List(folder))
            if (auto value = Load<T>(name)) all.push_back(value);
        return all;
    }

    // Puts a value in place of the file (tests, procedural assets).
    template <class T> static void Provide(std::string_view name, std::shared_ptr<T> value) {
        Typed()[std::make_pair(std::type_index(typeid(T)), std::string(name))] = std::move(value);
    }
    static void ProvideJson(std::string_view name, Json value);
    static void ClearCache();
    static std::filesystem::path PathOf(std::string_view name);

private:
    using TypedCache = std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>;
    static TypedCache& Typed();
};

} // namespace Orvane::Platform
