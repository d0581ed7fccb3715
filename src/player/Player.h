#pragma once

#include "bonuses/BonusHandler.h"
#include "core/Game.h"
#include "core/IPlayable.h"
#include "economy/Bag.h"
#include "economy/IMiner.h"
#include "economy/Inventory.h"
#include "persistence/ISaveable.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/render/MeshOutline.h"
#include "platform/resources/Json.h"
#include "platform/scene/Object.h"
#include "player/Actor.h"
#include "world/IInteractor.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Orvane::Platform {
class Collider;
class SceneObject;
class SphereCollider;
} // namespace Orvane::Platform

namespace Orvane {

class Grid;
class IInteractable;
class IRequirable;
class Joy;

// The miner: the character the player steers through the mine. Each physics step it looks for
// something to act on in front of it and tells what is near to show its requirements; each frame
// it steers from the stick, keeps mining, unloads the bag in resource dumps and keeps the pickaxe,
// the outlines and its speed in line with its levels and bonuses. The mining clip's hit event
// delivers the blows.
class Player : public Actor, public IPlayable, public ISaveable, public IInteractor, public IMiner {
public:
    enum class State { Idle = 0, Walking = 1, Action = 2 };

    using OutlineSettings = Platform::MeshOutline::Settings;
    using OutlineMode = Platform::MeshOutline::Mode;

    using OnStatLevelChanged = Platform::Event<Player& /*sender*/, int32_t /*level*/>;
    using OnSkinChanged = Platform::Event<int32_t /*skin*/>;

    // How far ahead the interaction box reaches, and the radius within which requirements show.
    static constexpr float InteractionDistance = 0.8f;
    static constexpr float RequiredRadius = 2.4f;
    // Frames between two requirement checks.
    static constexpr int RequirementsCheckDelay = 5;
    // Seconds between vibrations while resources arrive, and the count of pickups in flight at
    // which they are shortest.
    static constexpr float HapticCooldown = 0.3f;
    static constexpr int HapticReceive = 100;
    // Seconds in a dump zone before the bag is unloaded.
    static constexpr float ResourceDumpCooldown = 0.1f;
    // Above this speed the miner counts as walking (a little over the jitter of pushing a wall).
    static constexpr float WalkingVelocity = 1.005f;
    static constexpr int SkinCount = 8;

    // Scene fields.
    Platform::Ref<Platform::SphereCollider> pickupColl;
    float speedupMultiplier = 1.5f;
    std::vector<Platform::Ref<Platform::SceneObject>> pickaxeModels;
    Platform::Ref<Platform::SceneObject> pickaxePivot;
    // The stick the miner follows; the first one in the scene when not set.
    Platform::Ref<Joy> joystick;
    // Where unloaded resources fly to; a point in front of the main camera when not set.
    Platform::Ref<Platform::SceneObject> inventoryReceivePoint;
    Platform::Ref<Platform::MeshOutline> outline;
    Platform::Ref<Platform::MeshOutline> pickaxeOutline;
    // Taken from `outline` on the first frame.
    OutlineSettings defaultOutlineSettings;
    // The pickaxe is too weak for the target.
    OutlineSettings pickaxeOutlineSetting{OutlineMode::OutlineAndSilhouette, {1.f, 0.29f, 0.f, 1.f}, 2.f};
    // A strength or speed bonus is active.
    OutlineSettings powerUpOutlineSetting{OutlineMode::OutlineAll, {1.f, 0.64f, 0.f, 1.f}, 3.f};
    OutlineSettings magnetOutlineSetting{OutlineMode::OutlineAll, {1.f, 0.f, 1.f, 1.f}, 3.f};

    Orvane::Inventory inventory;
    Orvane::Bag bag;
    BonusHandler StrengthBonus;
    BonusHandler SpeedBonus;
    BonusHandler MagnetBonus;
    int32_t SpeedTracks = 0;

    static Player* Instance() { return static_cast<Player*>(IMiner::Instance()); }
    static OnStatLevelChanged onPickaxeLevelChanged;
    static OnStatLevelChanged onBagLevelChanged;
    static OnSkinChanged onSkinChanged;
    static int32_t BlocksDestroyed;
    static std::array<bool, SkinCount> BoughtSkins;
    // Vibration length in milliseconds with no pickups in flight and with HapticReceive or more.
    static glm::ivec2 HapticTime;

    Player();

    Orvane::Inventory& Inventory() override { return inventory; }
    Orvane::Bag& Bag() override { return bag; }
    State CurrentState() const { return currentState; }
    IInteractable* ActiveInteractable() const;
    int Dumps() const { return dumps; }
    // The looks applied in the last frame.
    const OutlineSettings& CharacterOutline() const { return characterOutline; }
    const OutlineSettings& PickaxeOutlineLook() const { return pickaxeLook; }

    int32_t PickaxeLevel() const override { return pickaxeLevel; }
    float BlowStrength() const override;
    // Workshops are paid from the stored inventory, the resources setting off from the miner.
    IInventory* PaymentInventory() override { return &inventory; }
    glm::vec3 PaymentOrigin() const override { return GetTransform().Position(); }
    void SetPickaxeLevel(int32_t level) override;
    int32_t BagLevel() const override { return bagLevel; }
    void SetBagLevel(int32_t level) override;
    int32_t GetPickaxeStat() const;
    int32_t GetBagStat() const override;
    bool CanMove() const override { return Actor::CanMove(); }
    void SetCanMove(bool value) override { Actor::SetCanMove(value); }
    float SpeedKoeff() const override { return Actor::SpeedKoeff(); }
    const glm::vec3& Velocity() const override { return Actor::Velocity(); }
    Platform::SceneObject& MinerObject() override { return Owner(); }
    void UpdatePickaxe();
    void UpdateBag();

    static int32_t SelectedSkin() { return selectedSkin; }
    static void SetSelectedSkin(int32_t skin);
    // A block broke; those removed while a saved level is restored do not count.
    static void BlockDestroyed();
    // Back to the values of a fresh start (a new game, tests).
    static void ResetClassData();

    void TryToInteract(IInteractable& interactable);
    void StopInteraction(State newState);
    // The blow of the mining clip's hit event.
    void PickaxeHit();

    // IPlayable
    bool Active() const override { return active; }
    Platform::Transform& GetTransform() const override { return Component::GetTransform(); }
    void SetActive(bool value) override;
    void ReceiveBonus(BonusType type, BonusData data) override;

    // ISaveable
    // Where units flying into the inventory go: the HUD's inventory counter.
    Platform::Transform& ReceivePoint();

    std::shared_ptr<ISaveData> GetData() override;
    void Load(const std::shared_ptr<ISaveData>& data) override;
    void LeavingLevel() override { SetCanMove(false); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerLeave(Platform::Collider& other) override;

private:
    void CheckRequirements();
    void SearchInteraction();
    void OnMagnetChanged(BonusHandler& handler);
    void OnGameStateChanged(Game& game, int index, Game::GameState& state);
    void OnBlockDestroyed(Grid& grid);
    void Steer(float dt);
    void Vibrate(float dt);
    void Unload(float dt);
    Joy* Stick();

    int32_t pickaxeLevel = 1;
    int32_t bagLevel = 1;
    bool active = true;
    int dumps = 0;
    float dumpTime = 0.f;
    float startPickupRadius = 0.f;
    float startSpeed = 0.f;
    glm::vec3 startPickaxeScale{1.f};
    int64_t requirementsCheckTimestamp = 0;
    float hapticDelay = 0.f;
    State currentState = State::Idle;
    // Interfaces of components: held with their objects' lifetime, so a destroyed one reads as gone.
    Platform::Ref<IInteractable> activeInteractable;
    std::vector<Platform::Ref<IRequirable>> requirables;
    std::vector<Platform::Ref<IRequirable>> tempRequirables;
    std::vector<IInteractable*> interactables;
    // The colliders of the step's searches, kept so that they allocate nothing.
    std::vector<Platform::Collider*> nearby;
    OutlineSettings characterOutline;
    OutlineSettings pickaxeLook;

    static int32_t selectedSkin;
};

void from_json(const Platform::Json& j, Player& player);

} // namespace Orvane
