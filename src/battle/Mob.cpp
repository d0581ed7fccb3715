/*
 * Runs one enemy from creation to death. Wave enemies are set up by WaveManager and report to the
 * mover through the two callbacks, while enemies released by others register in a static list and
 * walk by themselves in OnUpdate. Every way of dying ends in Death, which acts once and pays out
 * unless the enemy broke through the defence line. A breakthrough without a shield goes on to tell
 * the wave manager that the battle is lost.
 */
#include "battle/Mob.h"

#include "audio/Haptic.h"
#include "battle/Gun.h"
#include "battle/Healthbar.h"
#include "battle/WaveManager.h"
#include "bonuses/BonusFactory.h"
#include "core/IHud.h"
#include "core/Utils.h"
#include "economy/CurrencyJson.h"
#include "economy/ICurrencySpawner.h"
#include "platform/audio/AudioClips.h"
#include "platform/base/Random.h"
#include "platform/engine/World.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "player/BlinkEffect.h"

#include <algorithm>

namespace Orvane::Cannon {

using namespace Platform;

std::vector<Mob*> Mob::children;

void Mob::OnCreate() {
    hp = maxHP;
    if (Healthbar* bar = healthbar.Get()) {
        bar->Init(maxHP);
        bar->SetValue(hp);
    }
    // A zero delay counts as already released, so OnUpdate never starts the timed release.
    if (spawnChildrenAfterTime == 0.f) spawned = true;
}

void Mob::OnEnable() {
    // Children get no callbacks from SpawnChild, hence the check.
    if (OnActivate) OnActivate(Index);
}

void Mob::OnStart() {
    Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    glm::vec2 range = WaveManager::XRange;
    // A reversed range, such as the initial 1 to -1, means that no range is set, and std::clamp
    // must not be given one. With a range of -3 to 3, an enemy placed at 5 starts at 3.
    if (range.x <= range.y) p.x = std::clamp(p.x, range.x, range.y);
    t.SetPosition(p);
}

void Mob::OnDestroy() {
    SetChild(false);
}

void Mob::SetChild(bool value) {
    // Keeps one listener and one list entry per child, and lets OnDestroy call this again after
    // Death has already unregistered it.
    if (value == child) return;
    child = value;
    if (child) {
        Game::onGameStateChanged.Add(this, &Mob::OnGameStateChanged);
        children.push_back(this);
    } else {
        Game::onGameStateChanged.Remove(this, &Mob::OnGameStateChanged);
        std::erase(children, this);
    }
}

void Mob::OnGameStateChanged(Game&, int index, Game::GameState&) {
    // State 0 ends the battle; children are not in the wave manager's list, so they remove
    // themselves here.
    if (index == 0) Destroy(Owner());
}

void Mob::SetHP(float value) {
    hp = value;
    if (hp <= 0.f)
        Death();
    else if (hp > maxHP)
        hp = maxHP;
}

void Mob::Damage(float damage) {
    if (damage <= 0.f) return;
    if (BlinkEffect* blink = blinkEffect.Get()) blink->Blink();
    hp -= damage;
    if (hp <= 0.f)
        Death();
    else
        hp = std::min(hp, maxHP);
    if (Healthbar* bar = healthbar.Get()) bar->SetValue(hp);
    if (!hitSound.empty())
        if (const auto& clip = Utils::RandomElement(hitSound)) Utils::PlayAudio(clip, 0.15f, 1.f);
}

void Mob::Death() {
    if (dead) return;
    // Set before any callback, bomb or child, so a second call returns above and the reward is
    // paid once.
    dead = true;
    Owner().SetActive(false);
    if (OnDestroyed) OnDestroyed(Index);
    // An enemy that broke through drops nothing, does not explode and releases no children.
    if (lastMob) {
        if (child) {
            SetChild(false);
            Destroy(Owner());
        }
        return;
    }
    glm::vec3 position = GetTransform().Position();
    if (!deathEffect.empty() && Templates::Has(deathEffect))
        Destroy(InstantiatePooled(deathEffect, position), 1.5f);
    if (Utils::CalculateChance(static_cast<int>(bonusChance)))
        BonusFactory::SpawnBonus(position, BonusFactory::GetRandomGunBonus());
    // Drops never land behind the back wall.
    glm::vec3 drop = position;
    // With the wall at Z 20, a death at 19.6 drops its currency at 19. The bonus and the bomb keep
    // the real position.
    if (drop.z > WaveManager::WallZPos - 1.f) drop.z = WaveManager::WallZPos - 1.f;
    if (ICurrencySpawner* spawner = ICurrencySpawner::Current()) {
        for (const CurrencyValue& value : Score)
            if (value.Count() > 0) {
                spawner->SpawnCurrencyCount(value, drop, nullptr, nullptr);
                if (IHud* hud = IHud::Instance())
                    hud->ShowWorldGain(drop + glm::vec3(0.f, 1.6f, 0.f), value.Currency(), value.Count());
            }
        for (const CurrencyValue& value : deathCurrency)
            if (value.Count() > 0) spawner->SpawnCurrencyCount(value, drop, nullptr, nullptr);
    }
    if (explode) BonusFactory::SpawnBomb(position, explosionDamage, explosionRadius);
    // Children register inside this call, so the battle's count of live enemies already includes
    // them when it is next taken.
    if (spawnChildrenOnDeath)
        for (const std::string& mob : childrenMobs)
            if (!mob.empty()) SpawnChild(mob);
    Haptic::Vibrate(20, 20, IosImpact::Light);
    // A dead child would otherwise count as a live enemy until the battle ends, and a battle
    // with a splitter could never be won.
    if (child) {
        SetChild(false);
        Destroy(Owner());
    }
}

void Mob::SpawnChild(const std::string& mob) {
    glm::vec3 p = Random::InsideUnitSphere();
    glm::vec3 own = GetTransform().Position();
    // The offset is at most 2 units along X and Z, and the child keeps its parent's height.
    SceneObject& made = Instantiate(mob, {own.x + 2.f * p.x, own.y, own.z + 2.f * p.z});
    if (Mob* born = made.GetComponent<Mob>()) {
        // Index and Score are left at their defaults: a child has no slot in the mover and no
        // share of the wave's reward.
        born->waveManager = waveManager;
        born->MinZ = MinZ;
        born->SetChild(true);
    }
}

void Mob::OnUpdate() {
    if (dead) return;
    float dt = Time::DeltaTime();
    if (!spawned) {
        spawnChildrenAfterTime -= dt;
        if (spawnChildrenAfterTime <= 0.f) {
            spawned = true;
            for (const std::string& mob : childrenMobs)
                if (!mob.empty()) SpawnChild(mob);
        }
    }
    Transform& t = GetTransform();
    // The mover holds only the wave's enemies, so a child walks itself towards negative Z.
    if (child) {
        const glm::vec3 back(0.f, 0.f, -1.f);
        t.SetPosition(t.Position() + back * speed * dt);
        t.SetForward(back);
    }
    if (t.Position().z >= MinZ) return;
    Gun* gun = Gun::Instance();
    if (gun && gun->ShieldBonus.Active()) {
        // The shield takes one breakthrough, and the enemy still drops its share.
        hp = 0.f;
        Death();
        gun->ShieldBonus.Disable();
        return;
    }
    // Set before Death, which reads it to skip the payout. Lost comes last because it flushes the
    // wave's enemies, this one included.
    lastMob = true;
    hp = 0.f;
    Death();
    if (waveManager) waveManager->Lost();
}

void from_json(const Json& j, Mob& mob) {
    Read(j, "maxHP", mob.maxHP);
    Read(j, "speed", mob.speed);
    Read(j, "bonusChance", mob.bonusChance);
    Read(j, "deathCurrency", mob.deathCurrency);
    Read(j, "explode", mob.explode);
    Read(j, "explosionDamage", mob.explosionDamage);
    Read(j, "explosionRadius", mob.explosionRadius);
    Read(j, "childrenMobs", mob.childrenMobs);
    Read(j, "deathEffect", mob.deathEffect);
    Read(j, "spawnChildrenAfterTime", mob.spawnChildrenAfterTime);
    Read(j, "spawnChildrenOnDeath", mob.spawnChildrenOnDeath);
    // Names that match no clip are skipped, and the rest are added to the sounds already there.
    if (auto sounds = j.find("hitSound"); sounds != j.end())
        for (const auto& name : *sounds)
            if (auto clip = AudioClips::Find(name.get<std::string>())) mob.hitSound.push_back(clip);
}

} // namespace Orvane::Cannon
