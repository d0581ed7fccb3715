#pragma once

#include <algorithm>

#include "bonuses/BonusHandler.h"
#include "core/Game.h"
#include "core/IPlayable.h"
#include "core/SceneSingleton.h"
#include "persistence/ISaveable.h"
#include "platform/render/MeshOutline.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Orvane {
class GunData;
}

namespace Orvane::Platform {
class Animator;
class AudioClip;
class AudioSource;
class SceneObject;
class Transform;
} // namespace Orvane::Platform

namespace Orvane::Cannon {

// The cannon of the battle: it rolls sideways along its track towards the held finger (or the
// keys and the gamepad's stick on the desktop) and fires on its own timer from every muzzle.
// It is the playable of the battle state and keeps what is saved of the cannon: the owned
// types, the selected one, the upgrade level and whether a battle is unlocked.
class Gun : public Platform::Component, public SceneSingleton<Gun>, public IPlayable, public ISaveable {
public:
    // One cannon type, authored with the scene; the same index as the catalogue's cannons.
    class GunData {
    public:
        Platform::Ref<Platform::SceneObject> visuals;
        // Template name of what one shot spawns.
        std::string bullet;
        std::vector<Platform::Ref<Platform::SceneObject>> muzzles;
        std::shared_ptr<Platform::AudioClip> gunSound;
        int32_t bulletsPerShot = 1;
        // Total width of the spread, degrees.
        float spreadAngle = 0.f;
        // Evenly fanned, or random within the spread.
        bool fixedSpread = true;
        float bulletSpeed = 20.f;
        float bulletLifetime = 2.f;
        bool bulletInvincible = false;

        Platform::SceneObject* Visuals() const { return visuals.Get(); }
        const std::string& Bullet() const { return bullet; }
        const std::vector<Platform::Ref<Platform::SceneObject>>& Muzzles() const { return muzzles; }
        int32_t BulletsPerShot() const { return bulletsPerShot; }
        float SpreadAngle() const { return spreadAngle; }
        bool FixedSpread() const { return fixedSpread; }
        float BulletSpeed() const { return bulletSpeed; }
        float BulletLifetime() const { return bulletLifetime; }
        bool BulletInvincible() const { return bulletInvincible; }
        // What one shot sends towards the enemies: a volley from every muzzle.
        int32_t PelletsPerShot() const {
            return static_cast<int32_t>(muzzles.size()) * std::max<int32_t>(bulletsPerShot, 0);
        }
    };

    using OutlineSettings = Platform::MeshOutline::Settings;
    using OutlineMode = Platform::MeshOutline::Mode;

    static constexpr float UpgradeMultiplier = 1.04f;
    static constexpr int GunCount = 6;
    // How far ahead of the cannon the keys and the stick put its target, at full deflection.
    static constexpr float KeyReach = 0.8f;

    // Scene fields.
    Platform::Ref<Platform::SceneObject> skin;
    // The world X the cannon may reach, minimum and maximum.
    glm::vec2 xRange{-6.f, 6.f};
    // Rate of the approach to the target X, per second.
    float speed = 10.f;
    int32_t currentGun = 0;
    std::vector<GunData> guns;
    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::AudioSource> minecartSound;
    Platform::Ref<Platform::AudioSource> gunSound;
    Platform::Ref<Platform::SceneObject> lockEffect;
    Platform::Ref<Platform::SceneObject> gunPoint;
    Platform::Ref<Platform::SceneObject> shieldEffect;
    Platform::Ref<Platform::MeshOutline> outline;
    // The pooled flash and smoke at every muzzle that fires; empty for none.
    std::string muzzleFlash;
    static constexpr float MuzzleFlashTime = 0.5f;
    // Taken from `outline` on the first frame.
    OutlineSettings defaultOutlineSettings;
    // The Dexterity bonus is active. The colour is kept as authored, unscaled.
    OutlineSettings powerUpOutlineSetting{OutlineMode::OutlineAll, {256.f, 165.f, 0.f, 1.f}, 3.f};

    // World X moved during the last frame.
    float XChange = 0.f;
    BonusHandler DexterityBonus;
    BonusHandler ShieldBonus;
    int32_t UpgradeLevel = 0;
    // A battle is unlocked: set by a cannon upgrade, cleared by a won battle.
    bool EnhancementBought = false;
    std::vector<bool> BoughtGuns = std::vector<bool>(GunCount, false);

    int32_t CurrentGun() const { return currentGun; }
    void SetCurrentGun(int32_t value);
    const std::vector<GunData>& Guns() const { return guns; }
    // Clamps the selection into the table and shows its model only.
    void UpdateGun();
    // The catalogue's stats of the current cannon; none without a catalogue.
    const Orvane::GunData* GetGunData() const;
    void LevelUpGun();
    // One shot from every muzzle.
    void Fire();
    // Damage of one projectile at the current upgrade level.
    static float UpgradedDamage(float damage, int32_t upgradeLevel);
    // The spread angle of projectile j of n, in degrees.
    static float FixedSpreadAngle(float spreadAngle, int32_t n, int32_t j);
    // The target X for a finger at `fraction` of the screen's width, within the track.
    float PointerTarget(float fraction) const;
    glm::vec2 Bounds() const { return bounds; }
    float NextFire() const { return nextfire; }

    // IPlayable
    bool Active() const override { return active; }
    Platform::Transform& GetTransform() const override { return Component::GetTransform(); }
    void SetActive(bool value) override;
    void ReceiveBonus(BonusType type, BonusData data) override;

    // ISaveable
    std::shared_ptr<ISaveData> GetData() override;
    void Load(const std::shared_ptr<ISaveData>& data) override;

protected:
    // The object was made: the track's height and depth.
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(Game& game, int index, Game::GameState& state);
    void Steer(float dt);
    void ComputeBounds();

    bool active = false;
    float oldXPos = 0.f;
    float nextfire = 0.f;
    glm::vec3 startPos{0.f};
    bool trigger = false;
    glm::vec2 bounds{-6.f, 6.f};
};

void from_json(const Platform::Json& j, Gun::GunData& data);
void from_json(const Platform::Json& j, Gun& gun);

} // namespace Orvane::Cannon
