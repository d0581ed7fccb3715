#include "bonuses/BonusFactory.h"

#include "audio/Haptic.h"
#include "core/Utils.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Templates.h"
#include "world/IDamageable.h"

#include <array>
#include <string>

namespace Orvane {

using namespace Platform;

std::vector<Platform::Transform*> BonusFactory::Bonuses;
const std::vector<BonusType> BonusFactory::GunBonuses = {BonusType::Bomb, BonusType::Dexterity,
                                                         BonusType::Shield};
const std::vector<BonusType> BonusFactory::MiningBonuses = {BonusType::Bomb, BonusType::Magnet,
                                                            BonusType::Strength, BonusType::Speed};

namespace {
const char* TypeName(BonusType type) {
    switch (type) {
    case BonusType::Bomb:
        return "Bomb";
    case BonusType::Magnet:
        return "Magnet";
    case BonusType::Strength:
        return "Strength";
    case BonusType::Speed:
        return "Speed";
    case BonusType::Dexterity:
        return "Dexterity";
    case BonusType::Shield:
        return "Shield";
    }
    return "";
}
} // namespace

void BonusFactory::ClearBonuses() {
    // A bonus leaves the list when it is disabled, which destroying it does: work on a copy.
    auto lying = Bonuses;
    for (auto it = lying.rbegin(); it != lying.rend(); ++it)
        Platform::Destroy((*it)->Owner());
}

void BonusFactory::SpawnBonus(const glm::vec3& pos, BonusType type) {
    std::string name = std::string(TemplateFolder) + "/" + TypeName(type);
    if (Templates::Has(name)) Instantiate(name, pos);
}

void BonusFactory::SpawnBomb(const glm::vec3& pos, float damage, float radius) {
    if (Templates::Has(ExplosionTemplate)) {
        SceneObject& effect = Instantiate(ExplosionTemplate, pos);
        effect.GetTransform().SetLocalScale(glm::vec3(radius / 3.f));
        Destroy(effect, 2.f);
    }
    std::array<Collider*, BlastCapacity> found{};
    int count = Physics::OverlapSphere(pos, radius, found, Utils::InteractionEntityMask);
    // The hits may destroy colliders of the buffer; each is looked at through a handle.
    std::vector<Ref<Collider>> hit(found.begin(), found.begin() + count);
    for (Ref<Collider>& c : hit)
        if (Collider* collider = c.Get())
            if (IDamageable* target = collider->Owner().GetComponent<IDamageable>())
                target->DamageStraight(damage);
    Haptic::Vibrate(100, 35, IosImpact::Medium);
}

BonusType BonusFactory::GetRandomGunBonus() {
    return Utils::RandomElement(GunBonuses);
}

BonusType BonusFactory::GetRandomMiningBonus() {
    return Utils::RandomElement(MiningBonuses);
}

} // namespace Orvane
