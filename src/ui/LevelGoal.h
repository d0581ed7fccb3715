#pragma once

#include "platform/scene/Object.h"

#include <glm/vec3.hpp>
#include <string>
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
    struct Goal {
        std::string line;
        bool pointed = false;
        glm::vec3 at{0.f};
        bool operator==(const Goal&) const = default;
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
