#pragma once

#include "platform/engine/Engine.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

// Objects handed out again once destroyed, by kind (a template's name, or one its maker gives):
// Destroy switches a pooled object off and it waits for the next take of its kind. What a battle
// makes by the hundred (shots, bursts, one-shot sounds) is then built once, not every time.
class ObjectPool final : public EngineSystem {
public:
    explicit ObjectPool(Engine& engine);

    // A waiting object of the kind, back in play (where it was, or at the pose); null when none waits.
    // With `most` of the kind made and none waiting, the one taken longest ago is taken again.
    SceneObject* Take(std::string_view kind, size_t most = SIZE_MAX);
    SceneObject* Take(std::string_view kind, const glm::vec3& position, const glm::quat& rotation);
    // A newly made object joins the kind: from now on destroying it hands it back.
    void Adopt(SceneObject& object, std::string_view kind);
    // Objects of the kind waiting to be taken.
    size_t Waiting(std::string_view kind) const;

private:
    struct Kind final : Recycler {
        std::string name;
        std::vector<Ref<SceneObject>> waiting;
        // Every object of the kind, in the order they were made; the next to be taken again.
        std::vector<Ref<SceneObject>> members;
        size_t oldest = 0;
        void Recycle(SceneObject& object) override;
    };
    Kind* Find(std::string_view kind) const;
    SceneObject* Next(std::string_view kind);

    Engine& engine;
    // Few kinds, each asked for often: a short list read in order beats a map.
    std::vector<std::unique_ptr<Kind>> kinds;
};

} // namespace Orvane::Platform
