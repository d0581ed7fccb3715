#pragma once

#include "platform/scene/Object.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

namespace Platform {
class SceneObject;
}

class Block;
class Player;
class Shop;

// The next thing worth doing in a level, for a player the tutorial no longer leads: a line to read
// and, where there is one, the spot the arrow points at. A full bag comes first in every level.
class LevelGoal {
public:
    // Named by its key (and the one figure a line may carry) rather than by its text, so that a
    // frame can tell an unchanged goal without composing it.
    struct Goal {
        std::string_view key;
        int32_t number = NoNumber;
        bool pointed = false;
        glm::vec3 at{0.f};
        bool operator==(const Goal&) const = default;

        static constexpr int32_t NoNumber = -1;
        bool Some() const { return !key.empty(); }
        // The line in the player's language.
        std::string Line() const;
    };

    // The key of the bag-full line in the string tables.
    static constexpr const char* BagFullKey = "goal.bagFull";

    // The dump nearest to the miner, or `fallback` in a level without one.
    Goal BagFull(const Player& miner, const glm::vec3& fallback);
    // The portal once it is open or a core is held, an upgrade the inventory pays for, else the
    // core block; nothing when the level offers none of them.
    Goal Next(Player& miner);

private:
    // The level's pieces, looked up once: the level makes them all when it loads.
    void Gather();

    bool gathered = false;
    std::vector<Platform::Ref<Platform::SceneObject>> dumps;
    std::vector<Platform::Ref<Shop>> shops;
    Platform::Ref<Block> core;
};

} // namespace Orvane
