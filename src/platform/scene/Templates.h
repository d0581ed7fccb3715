#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

class SceneObject;
class Transform;

// Named factories that build an object tree on a fresh root object: what a level file places
// and what Instantiate makes at run time. Names may carry a folder ("Pickups/Coin").
class Templates {
public:
    using Factory = std::function<void(SceneObject& root)>;

    static void Register(std::string name, Factory factory);
    static const Factory* Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    static std::vector<std::string> InFolder(std::string_view folder);
    static void Clear();
};

// Builds the template's tree; the hooks of all its objects run once the whole tree exists.
// The root is named after the template (without its folder). Throws for an unknown name.
SceneObject& Instantiate(std::string_view templateName, const glm::vec3& position = glm::vec3(0.f),
                         const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f),
                         Transform* parent = nullptr);

// The same from the engine's pool: destroying it later hands it back to wait, switched off, and
// the next call takes a waiting one instead of building the tree again (each component's OnReuse
// runs first). For what is made by the hundred and lives briefly: shots, bursts.
SceneObject& InstantiatePooled(std::string_view templateName, const glm::vec3& position = glm::vec3(0.f),
                               const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f));

} // namespace Orvane::Platform
