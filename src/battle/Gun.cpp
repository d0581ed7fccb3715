/*
 * Runs the battle cannon: steering, timed volleys, bonuses, the selected type and the saved state.
 * Once the cannon is active, each update steers it, measures how far it moved, fires when the
 * scheduled time is reached and cues the firing clip for the next shot. `nextfire` and `trigger`
 * tie takeover, firing and animation together, so a change to one of these steps affects the
 * others. `currentGun` indexes both the scene's gun table and the shop's catalogue, and
 * `UpdateGun` brings it into the table's range before `Fire` relies on it.
 */
#include "battle/Gun.h"

#include "analytics/AnalyticsFacts.h"
#include "battle/Projectile.h"
#include "core/SavedValue.h"
#include "economy/ShopManager.h"
#include "persistence/GunSaveData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Tween.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/base/Math.h"
#include "platform/base/Random.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneReferences.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "player/Joy.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Orvane::Cannon {

using namespace Platform;

void Gun::OnCreate() {
    // `Steer` later pulls the cannon back to this Y and Z. Starting `oldXPos` here keeps the first
    // measured movement from being counted from zero.
    startPos = GetTransform().Position();
    oldXPos = startPos.x;
    ComputeBounds();
}

void Gun::OnEnable() {
    SetInstance(this);
    // The callback captures nothing and looks the instance up when called, so it reports level 0
    // while no cannon is registered.
    Analytics::AnalyticsFacts::cannonLevel = [] { return Instance() ? Instance()->UpgradeLevel : 0; };
    // Removing before adding keeps a single subscription even if enabling runs twice.
    Game::onGameStateChanged.Remove(this, &Gun::OnGameStateChanged);
    Game::onGameStateChanged.Add(this, &Gun::OnGameStateChanged);
}

void Gun::OnDisable() {
    Release(this);
    Game::onGameStateChanged.Remove(this, &Gun::OnGameStateChanged);
}

// The outline's own settings must be taken before the first update applies any, or there would be
// nothing to return to after the Dexterity bonus. `UpdateGun` then corrects a `currentGun` that
// was read directly from the level file.
void Gun::OnStart() {
    if (outline) defaultOutlineSettings = outline->GetSettings();
    if (SceneObject* s = skin.Get()) s->SetActive(active);
    UpdateGun();
}

// Both bonuses end on any state change, whichever state is entered.
void Gun::OnGameStateChanged(Game&, int, Game::GameState&) {
    DexterityBonus.Disable();
    ShieldBonus.Disable();
}

void Gun::SetActive(bool value) {
    if (value != active) {
        active = value;
        // The first shot a second after the cannon is taken over.
        if (active) nextfire = Time::Now() + 1.f;
        // Clears the cue so the first shot gets its own clip: taken over at 10 s, the cannon cues
        // the clip from 10.8 s and fires at 11 s.
        trigger = false;
    }
    // Applied even when the value is unchanged, so the model cannot drift from the flag.
    if (SceneObject* s = skin.Get()) s->SetActive(active);
}

// Bonus types other than these two are ignored.
void Gun::ReceiveBonus(BonusType type, BonusData data) {
    if (type == BonusType::Shield)
        ShieldBonus.Set(data);
    else if (type == BonusType::Dexterity)
        DexterityBonus.Set(data);
}

void Gun::SetCurrentGun(int32_t value) {
    if (value == currentGun) return;
    currentGun = value;
    UpdateGun();
}

void Gun::UpdateGun() {
    int count = static_cast<int>(guns.size());
    // The upper clamp comes first: with an empty table it gives -1, which the next line lifts to
    // 0. Index 0 is then still not a valid entry, so `Fire` checks for an empty table itself.
    if (currentGun >= count) currentGun = count - 1;
    if (currentGun < 0) currentGun = 0;
    for (int i = 0; i < count; ++i)
        if (SceneObject* visuals = guns[static_cast<size_t>(i)].Visuals())
            visuals->SetActive(i == currentGun);
    if (animator) animator->SetBool("Spin", currentGun == 2);
}

const Orvane::GunData* Gun::GetGunData() const {
    auto shop = ShopManager::Instance();
    if (!shop || shop->gunItems.empty()) return nullptr;
    return &shop->GetGunItem(currentGun).Data();
}

void Gun::LevelUpGun() {
    ++UpgradeLevel;
    EnhancementBought = true;
}

// Compounds 4% per level: 10 damage at level 2 becomes 10.4, then 10.816. A level of zero or less
// returns the damage unchanged.
float Gun::UpgradedDamage(float damage, int32_t upgradeLevel) {
    // Repeated multiplication, as the shop window shows it; once it is beyond any number it stays there.
    for (int32_t i = 0; i < upgradeLevel && std::isfinite(damage); ++i)
        damage *= UpgradeMultiplier;
    return damage;
}

float Gun::FixedSpreadAngle(float spreadAngle, int32_t n, int32_t j) {
    // A single projectile of a fan flies straight ahead.
    if (n < 2) return 0.f;
    // Spreads the fan evenly around zero: 30 degrees over three projectiles gives -15, 0 and 15.
    // The check above also keeps `n - 1` from being zero.
    return spreadAngle / static_cast<float>(n - 1) * static_cast<float>(j) - spreadAngle * 0.5f;
}

// Finds the world X of the screen's left and right edges at the cannon's height on screen and its
// distance from the camera. Without a main camera the previous bounds stay.
void Gun::ComputeBounds() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    glm::vec3 position = GetTransform().Position();
    float vy = camera->WorldToViewportPoint(position).y;
    float d = glm::length(position - camera->GetTransform().Position());
    bounds = {camera->ViewportToWorldPoint({0.f, vy, d}).x, camera->ViewportToWorldPoint({1.f, vy, d}).x};
}

float Gun::PointerTarget(float fraction) const {
    float f = Mathf::Clamp01(fraction);
    // The finger maps across the visible width first, and the track limits it afterwards. With
    // bounds of -8 to 8 and a track of -6 to 6, a fraction of 0.25 gives -4, while 0.9 gives 6.4
    // and is held at 6.
    return std::clamp(bounds.x + f * (bounds.y - bounds.x), xRange.x, xRange.y);
}

void Gun::OnUpdate() {
    // Bonuses tick and the effects refresh before the inactive check, so they keep up to date
    // while the cannon is out of play.
    DexterityBonus.Tick();
    ShieldBonus.Tick();
    if (outline) outline->Apply(DexterityBonus.Active() ? powerUpOutlineSetting : defaultOutlineSettings);
    if (SceneObject* s = shieldEffect.Get()) s->SetActive(active && ShieldBonus.Active());
    if (SceneObject* l = lockEffect.Get()) l->SetActive(!EnhancementBought);
    if (SceneObject* p = gunPoint.Get()) p->SetActive(EnhancementBought);
    if (!active) {
        XChange = 0.f;
        if (minecartSound) minecartSound->volume = 0.f;
        return;
    }
    float dt = Time::DeltaTime();
    Steer(dt);
    if (minecartSound) minecartSound->volume = std::min(std::abs(XChange), 1.f) * 0.15f;
    float x = GetTransform().Position().x;
    XChange = x - oldXPos;
    oldXPos = x;
    float now = Time::Now();
    if (now >= nextfire) Fire();
    // `trigger` lets the clip be cued once per shot. This runs after `Fire`, so with a delay of
    // 0.2 s or less the next clip is cued in the same frame.
    if (!trigger && nextfire <= now + 0.2f) {
        // The firing clip starts 0.2 s before each shot.
        if (animator) animator->SetTrigger("Shoot");
        trigger = true;
    }
}

void Gun::Steer(float dt) {
    // The screen as the battle camera sees it: the camera eases over after the switch.
    ComputeBounds();
    Transform& t = GetTransform();
    glm::vec3 position = t.Position();
    float target;
    // A held pointer takes precedence over the keys and the stick. With neither, the cannon stays
    // where it is.
    if (Input::PointerHeld()) {
        int width = std::max(1, Screen::Width());
        target = PointerTarget(Input::PointerPosition().x / static_cast<float>(width));
    } else if (float deflection = Joy::SteeringInput().x; deflection != 0.f) {
        // On the desktop A/D, the arrows or a gamepad's stick roll the cannon.
        target = std::clamp(position.x + deflection * KeyReach * speed * 0.5f, xRange.x, xRange.y);
    } else {
        return;
    }
    glm::vec3 goal(target, startPos.y, startPos.z);
    // Covers a share of the remaining distance: at speed 10, a 0.016 s frame moves 16% of the way.
    // The clamp stops a long frame from overshooting the goal.
    t.SetPosition(position + (goal - position) * Mathf::Clamp01(dt * speed));
}

void Gun::Fire() {
    if (guns.empty()) return;
    const Orvane::GunData* stats = GetGunData();
    // Without a catalogue the cannon still fires, with 1 damage and a 1 s delay.
    float baseDamage = stats ? stats->Damage() : 1.f;
    float fireDelay = stats ? stats->FireDelay() : 1.f;
    const GunData& type = guns[static_cast<size_t>(currentGun)];
    if (gunSound && type.gunSound) {
        gunSound->clip = type.gunSound;
        gunSound->Play();
    }
    // The bonus value divides the delay, so 2 turns 1 s into 0.5 s; a value of zero or below
    // leaves the delay alone.
    float delay = DexterityBonus.Active() && DexterityBonus.Value() > 0.f ? fireDelay / DexterityBonus.Value()
                                                                          : fireDelay;
    // Counted from now rather than from the planned time, so a slow frame does not cause a burst
    // of catch-up shots.
    nextfire = Time::Now() + delay;
    // The barrel kicks back with the shot.
    if (SceneObject* visuals = type.Visuals())
        Tween::PunchScale(visuals->GetTransform(), {0.12f, 0.12f, -0.22f}, 0.25f, 4, 0.5f);
    // Worked out once per shot and given in full to each projectile: two muzzles with three
    // bullets each send six projectiles of this damage.
    float damage = UpgradedDamage(baseDamage, UpgradeLevel);
    for (const Ref<SceneObject>& muzzle : type.Muzzles()) {
        SceneObject* m = muzzle.Get();
        if (!m || type.Bullet().empty()) continue;
        glm::vec3 at = m->GetTransform().Position();
        // A shot the player sees leave: fire and smoke at the mouth, drawn only, taken from the pool.
        if (!muzzleFlash.empty())
            Destroy(InstantiatePooled(muzzleFlash, at,
                                      glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f))),
                    MuzzleFlashTime);
        for (int32_t j = 0; j < type.BulletsPerShot(); ++j) {
            float angle = type.FixedSpread()
                              ? FixedSpreadAngle(type.SpreadAngle(), type.BulletsPerShot(), j)
                              : Random::Range(-type.SpreadAngle() * 0.5f, type.SpreadAngle() * 0.5f);
            // Volleys fly along the world's forward axis whatever the muzzle's own turn.
            glm::quat rotation = glm::angleAxis(glm::radians(angle), glm::vec3(0.f, 1.f, 0.f));
            // Pooled objects may have flown before, so the projectile's lifetime, speed, damage
            // and invincibility are set on every launch.
            SceneObject& shot = InstantiatePooled(type.Bullet(), at, rotation);
            if (Projectile* projectile = shot.GetComponent<Projectile>())
                projectile->Set(type.BulletLifetime(), type.BulletSpeed(), damage, type.BulletInvincible());
        }
    }
    trigger = false;
}

std::shared_ptr<ISaveData> Gun::GetData() {
    return std::make_shared<GunSaveData>(BoughtGuns, UpgradeLevel, currentGun, EnhancementBought);
}

// A null record or one of another type leaves the cannon as it is.
void Gun::Load(const std::shared_ptr<ISaveData>& data) {
    auto record = std::dynamic_pointer_cast<GunSaveData>(data);
    if (!record) return;
    BoughtGuns = record->BoughtGuns;
    // A damaged record must not shrink the ownership table that the shop indexes.
    if (BoughtGuns.size() < static_cast<size_t>(GunCount)) BoughtGuns.resize(GunCount, false);
    // Past the catalogue's last upgrade price every upgrade is bought; a level beyond that is no level.
    auto shop = ShopManager::Instance();
    // The upper limit is the number of upgrade prices, so five prices allow levels 0 to 5. Without
    // a shop, the general saved-count limit applies.
    const int32_t upgrades = shop ? static_cast<int32_t>(shop->upgradePrices.size()) : SavedValue::MaxCount;
    UpgradeLevel = SavedValue::InRange("cannon upgrade level", record->UpgradeLevel, 0, upgrades);
    SetCurrentGun(SavedValue::InRange("cannon", record->SelectedGun, 0, GunCount - 1));
    EnhancementBought = record->EnhancementBought;
}

void from_json(const Json& j, Gun::GunData& data) {
    Read(j, "visuals", data.visuals);
    Read(j, "bullet", data.bullet);
    Read(j, "muzzles", data.muzzles);
    // The level file gives the sound by name, resolved here to a registered clip; without the key
    // the current clip is kept.
    if (auto clip = j.find("gunSound"); clip != j.end())
        data.gunSound = AudioClips::Find(clip->get<std::string>());
    Read(j, "bulletsPerShot", data.bulletsPerShot);
    Read(j, "spreadAngle", data.spreadAngle);
    Read(j, "fixedSpread", data.fixedSpread);
    Read(j, "bulletSpeed", data.bulletSpeed);
    Read(j, "bulletLifetime", data.bulletLifetime);
    Read(j, "bulletInvincible", data.bulletInvincible);
}

// The animator, the outline and the two audio sources are not set here, and the code using them
// checks for null first.
void from_json(const Json& j, Gun& gun) {
    Read(j, "skin", gun.skin);
    Read(j, "xRange", gun.xRange);
    Read(j, "speed", gun.speed);
    Read(j, "currentGun", gun.currentGun);
    if (j.contains("guns")) Read(j, "guns", gun.guns);
    Read(j, "lockEffect", gun.lockEffect);
    Read(j, "gunPoint", gun.gunPoint);
    Read(j, "shieldEffect", gun.shieldEffect);
    Read(j, "muzzleFlash", gun.muzzleFlash);
}

} // namespace Orvane::Cannon
