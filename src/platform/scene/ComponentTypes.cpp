/*
 * Keeps the process-wide table of component types, reachable by name for level files and by C++
 * type for code. Both maps share the one entry made by a registration, and a lookup returns null
 * for an unknown key.
 */
#include "platform/scene/ComponentTypes.h"

#include <map>
#include <memory>

namespace Orvane::Platform {

namespace {
struct Registry {
    std::map<std::string, std::shared_ptr<ComponentTypes::Entry>, std::less<>> byName;
    std::map<std::type_index, std::shared_ptr<ComponentTypes::Entry>> byType;
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
} // namespace

void ComponentTypes::Add(std::type_index type, Entry entry) {
    auto shared = std::make_shared<Entry>(std::move(entry));
    TheRegistry().byName[shared->name] = shared;
    TheRegistry().byType[type] = shared;
}

const ComponentTypes::Entry* ComponentTypes::Find(std::string_view name) {
    auto& map = TheRegistry().byName;
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

const ComponentTypes::Entry* ComponentTypes::Find(const std::type_index& type) {
    auto& map = TheRegistry().byType;
    auto it = map.find(type);
    return it == map.end() ? nullptr : it->second.get();
}

// Drops both maps' hold on the entries, so pointers that Find returned earlier must not be used
// afterwards.
void ComponentTypes::Clear() {
    TheRegistry().byName.clear();
    TheRegistry().byType.clear();
}

} // namespace Orvane::Platform
