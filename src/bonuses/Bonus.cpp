/*
 * Once started, a bonus either burns a fuse or waits to be taken. A player's touch and a shot both
 * end in ReceiveBonus, which passes the data to the miner or the cannon and destroys the object.
 * OnStart has to fill the data first; until then neither route hands anything over.
 */
#include "bonuses/Bonus.h"

#include "audio/Haptic.h"
#include "battle/Gun.h"
#include "bonuses/BonusConfig.h"
#include "bonuses/BonusFactory.h"
#include "core/IBonusReceiver.h"
#include "core/IHud.h"
#include "economy/IMiner.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

#include <algorithm>

namespace Orvane {

using namespace Platform;

void Bonus::OnEnable() {
    BonusFactory::Bonuses.push_back(&GetTransform());
}

void Bonus::OnDisable() {
    std::erase(BonusFactory::Bonuses, &GetTransform());
}

void Bonus::OnStart() {
    const auto config = BonusConfig::Instance();
    const BonusConfig::BonusDefinition* definition = config ? config->GetBonus(bonusType) : nullptr;
    // A type missing from the catalogue falls back to 5 for the time and 1 for the value, so Fuse
    // can dereference the data unchecked.
    bonusData = definition ? definition->GetBonusData() : BonusData{};
    hp = 1.f;
    if (bonusType == BonusType::Bomb)
        StartSequence(Fuse());
    else
        Destroy(Owner(), liveTime);
}

Sequence Bonus::Fuse() {
    co_await Wait::Seconds{bombTime};
    // With the fallback data this is damage 1 within radius 5.
    BonusFactory::SpawnBomb(GetTransform().Position(), bonusData->Value(), bonusData->Time());
    Destroy(Owner());
}

void Bonus::OnTriggerEnter(Collider& other) {
    if (dead || !other.Owner().CompareTag("Player")) return;
    if (auto* miner = other.Owner().GetComponentInParent<IMiner>())
        if (auto* receiver = dynamic_cast<IBonusReceiver*>(miner)) ReceiveBonus(*receiver);
}

void Bonus::ReceiveBonus(IBonusReceiver& receiver) {
    if (bonusType == BonusType::Bomb || !bonusData) return;
    if (IHud* ui = IHud::Instance()) ui->UpgradeSound();
    receiver.ReceiveBonus(bonusType, *bonusData);
    dead = true;
    Haptic::Vibrate(20, 20, IosImpact::Light);
    Destroy(Owner());
}

void Bonus::SetHP(float value) {
    hp = std::min(value, 1.f);
    if (hp <= 0.f) Death();
}

void Bonus::Damage(float amount) {
    DamageStraight(amount);
}

void Bonus::DamageStraight(float) {
    if (bonusType == BonusType::Bomb) return;
    hp = 0.f;
    Death();
}

void Bonus::Death() {
    // ReceiveBonus does not look at `dead`, so the flag is tested and set here to keep a second
    // shot from granting the bonus again.
    if (!bonusData || dead) return;
    dead = true;
    if (Cannon::Gun* cannon = Cannon::Gun::Instance()) ReceiveBonus(*cannon);
}

void from_json(const Json& j, Bonus& bonus) {
    Read(j, "bonusType", bonus.bonusType);
    Read(j, "liveTime", bonus.liveTime);
    Read(j, "bombTime", bonus.bombTime);
}

} // namespace Orvane
