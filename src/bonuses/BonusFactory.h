#pragma once

#include "bonuses/BonusType.h"
#include "platform/scene/Transform.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Orvane {

// The class-wide service that places bonuses in the world and keeps track of those lying there.
class BonusFactory {
public:
    // The transforms of every bonus object currently enabled; bonuses add and remove themselves.
    static std::vector<Platform::Transform*> Bonuses;
    static const std::vector<BonusType> GunBonuses;
    static const std::vector<BonusType> MiningBonuses;
    // Where a bonus type's template lives: "Bonuses/" and the type's name.
    static constexpr const char* TemplateFolder = "Bonuses";
    // Shown where a bomb goes off, when there is such a template.
    static constexpr const char* ExplosionTemplate = "Explosion";
    // The most damageables one blast reaches.
    static constexpr int BlastCapacity = 20;

    // Destroys every bonus lying in the world, the most recently placed first.
    static void ClearBonuses();
    // A copy of the type's template at `pos`; nothing when the type has none.
    static void SpawnBonus(const glm::vec3& pos, BonusType type);
    // A blast of `damage` on every damageable within `radius` of `pos`.
    static void SpawnBomb(const glm::vec3& pos, float damage, float radius);
    static BonusType GetRandomGunBonus();
    static BonusType GetRandomMiningBonus();
};

} // namespace Orvane
