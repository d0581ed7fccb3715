#pragma once

#include "core/BonusType.h"
#include "platform/scene/Transform.h"

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace Orvane::Platform {
class SceneObject;
}

namespace Orvane {

// The class-wide service that places bonuses in the world and keeps track of those lying there.
class BonusFactory {
public:
    // The template of the blast a bomb leaves; the bomb lying in the mine is the catalogue's.
    static constexpr std::string_view BombTemplate = "Bonuses/Blast";
    // What a blast shows and sounds like, when there is such a template.
    static constexpr const char* ExplosionTemplate = "Explosion";

    // What enemies drop in a battle and what the mine hides.
    static const std::vector<BonusType> GunBonuses;
    static const std::vector<BonusType> MiningBonuses;

    // The transforms of every bonus object currently enabled; bonuses add and remove themselves.
    static std::vector<Platform::Transform*> Bonuses;

    // A copy of the type's template at `pos`, unturned; none (with an error line) when the
    // catalogue has no template for the type.
    static Platform::SceneObject* SpawnBonus(const glm::vec3& pos, BonusType type);
    // A blast at `pos` dealing `damage` within `radius`.
    static Platform::SceneObject* SpawnBomb(const glm::vec3& pos, float damage, float radius);
    static BonusType GetRandomGunBonus();
    static BonusType GetRandomMiningBonus();
    // Destroys every bonus lying in the world, the most recently placed first.
    static void ClearBonuses();
};

} // namespace Orvane
