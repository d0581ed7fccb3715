/*
 * Places bonus and blast objects from templates and draws random types for its callers. A failed
 * template lookup is logged and yields null, so callers have to check the result. Enabled bonuses
 * register their transforms in the shared list, which ClearBonuses walks to empty the world.
 */
#include "bonuses/BonusFactory.h"

#include "bonuses/Bomb.h"
#include "bonuses/BonusConfig.h"
#include "core/Utils.h"
#include "platform/base/ClassState.h"
#include "platform/base/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/Templates.h"

namespace Orvane {

using namespace Platform;

const std::vector<BonusType> BonusFactory::GunBonuses = {BonusType::Bomb, BonusType::Dexterity,
                                                         BonusType::Shield};
// Bomb is in both lists while the other types belong to one each, so a draw from here cannot give
// Dexterity or Shield.
const std::vector<BonusType> BonusFactory::MiningBonuses = {BonusType::Bomb, BonusType::Magnet,
                                                            BonusType::Strength, BonusType::Speed};
std::vector<Transform*> BonusFactory::Bonuses;
static Platform::ClassState bonusesReset{[] { BonusFactory::Bonuses.clear(); }};

SceneObject* BonusFactory::SpawnBonus(const glm::vec3& pos, BonusType type) {
    const auto config = BonusConfig::Instance();
    const BonusConfig::BonusDefinition* definition = config ? config->GetBonus(type) : nullptr;
    if (!definition || definition->Prefab().empty()) {
        Log::Error("The bonus catalogue has no template for bonus type {}", static_cast<int>(type));
        return nullptr;
    }
    return &Instantiate(definition->Prefab(), pos);
}

SceneObject* BonusFactory::SpawnBomb(const glm::vec3& pos, float damage, float radius) {
    if (!Templates::Has(BombTemplate)) {
        Log::Error("There is no bomb template \"{}\"", BombTemplate);
        return nullptr;
    }
    SceneObject& bomb = Instantiate(BombTemplate, pos);
    // A template without a Bomb component is still placed and returned, but deals no damage.
    if (Bomb* blast = bomb.GetComponent<Bomb>()) blast->Set(damage, radius);
    return &bomb;
}

BonusType BonusFactory::GetRandomGunBonus() {
    return Utils::RandomElement(GunBonuses);
}

BonusType BonusFactory::GetRandomMiningBonus() {
    return Utils::RandomElement(MiningBonuses);
}

void BonusFactory::ClearBonuses() {
    // A bonus leaves the list when it is disabled, which destroying it does: work on a copy.
    auto lying = Bonuses;
    // Disabled bonuses are not in the list and stay. With A, B and C enabled in that order, C goes
    // first.
    for (auto it = lying.rbegin(); it != lying.rend(); ++it)
        Destroy((*it)->Owner());
}

} // namespace Orvane
