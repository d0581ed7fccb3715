#pragma once

#include "core/Currency.h"
#include "core/Game.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "world/IDamageable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::Platform {
class AudioClip;
}

namespace Orvane {
class BlinkEffect;
}

namespace Orvane::Cannon {

class Healthbar;
class WaveManager;

// An enemy of the battle: walks towards the cannon, takes hits, and on death drops its share of
// the reward, sometimes a cannon bonus, and may explode or release smaller enemies. Crossing the
// defence line loses the battle unless the cannon's shield takes it.
class Mob : public Platform::Component, public IDamageable {
public:
    float maxHP = 1.f;
    float speed = 3.f;
    Platform::Ref<BlinkEffect> blinkEffect;
    // Shows the health of the big ones; may be absent.
    Platform::Ref<Healthbar> healthbar;
    std::vector<std::shared_ptr<Platform::AudioClip>> hitSound;
    // Template of the puff shown where it dies; none when empty.
    std::string deathEffect;
    // Percent.
    int32_t bonusChance = 0;
    std::vector<CurrencyValue> deathCurrency;
    bool explode = false;
    float explosionDamage = 1.f;
    float explosionRadius = 3.f;
    // Template names of the enemies it releases.
    std::vector<std::string> childrenMobs;
    // Seconds before the children come out while it lives; 0 = never while alive.
    float spawnChildrenAfterTime = 0.f;
    bool spawnChildrenOnDeath = false;

    // The defence line: below this Z the battle is lost.
    float MinZ = -1e9f;
    // Its share of the wave's reward.
    std::vector<CurrencyValue> Score;
    WaveManager* waveManager = nullptr;
    // Its slot in the mover's buffers.
    int32_t Index = 0;
    std::function<void(int32_t)> OnDestroyed;
    std::function<void(int32_t)> OnActivate;

    float Speed() const { return speed; }
    bool Child() const { return child; }
    void SetChild(bool value);
    void SetHP(float value);
    bool LastMob() const { return lastMob; }

    // The live enemies released by others.
    static const std::vector<Mob*>& Children() { return children; }
    static int ChildrenCount() { return static_cast<int>(children.size()); }

    // Releases one child made from the template `mob`.
    void SpawnChild(const std::string& mob);

    // IDamageable
    float HP() const override { return hp; }
    bool Dead() const override { return dead; }
    void Damage(float damage) override;
    void DamageStraight(float damage) override { Damage(damage); }
    void Death() override;

protected:
    // The object was made: full health.
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(Game& game, int index, Game::GameState& state);

    float hp = 1.f;
    bool child = false;
    bool spawned = false;
    bool dead = false;
    bool lastMob = false;
    static std::vector<Mob*> children;
};

// One wave enemy and the wave it belongs to.
class MobData {
public:
    Platform::Ref<Mob> mob;
    int32_t WaveIndex = 0;
    MobData(Mob* mob, int32_t waveIndex) : mob(mob), WaveIndex(waveIndex) {}
    Mob* GetMob() const { return mob.Get(); }
};

void from_json(const Platform::Json& j, Mob& mob);

} // namespace Orvane::Cannon
