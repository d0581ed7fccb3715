#pragma once

#include "core/BonusData.h"
#include "core/BonusType.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "world/IDamageable.h"

#include <optional>

namespace Orvane {

class IBonusReceiver;

// One bonus lying in the world. The miner collects it by walking into it, the cannon by shooting
// it; uncollected it vanishes after a while. A bomb is never collected: it goes off by itself.
class Bonus : public Platform::Component, public IDamageable {
public:
    // Scene fields.
    BonusType bonusType = BonusType::Bomb;
    // Seconds before an uncollected bonus vanishes.
    float liveTime = 10.f;
    // Seconds of a bomb's fuse.
    float bombTime = 3.f;

    BonusType Type() const { return bonusType; }
    // The catalogue's data, from the bonus's first frame on.
    const std::optional<BonusData>& GetBonusData() const { return bonusData; }

    // Switches the bonus's effect on for `receiver` and removes the bonus; a bomb ignores it.
    void ReceiveBonus(IBonusReceiver& receiver);

    // IDamageable: a shot collects the bonus for the cannon; bombs do not mind shots.
    float HP() const override { return hp; }
    void SetHP(float value);
    bool Dead() const override { return dead; }
    void Damage(float amount) override;
    void DamageStraight(float amount) override;
    void Death() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    Platform::Sequence Fuse();

    float hp = 1.f;
    bool dead = false;
    std::optional<BonusData> bonusData;
};

void from_json(const Platform::Json& j, Bonus& bonus);

} // namespace Orvane
