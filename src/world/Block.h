#pragma once

#include "core/Currency.h"
#include "economy/Exchange.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Json.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"
#include "world/GridObject.h"
#include "world/IInteractable.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Orvane {

class ICurrencyReceiver;
class IPopup;
class IInventory;

// The grid object the miner works on: hit points, a required pickaxe level, resources that fall
// out at fixed fractions of its health and when it breaks, or a recovery after a cool-down. Its
// exchange makes it a workshop or a store as well.
class Block : public GridObject, public IInteractable {
public:
    // A level's first frame sets up every block before the save manager restores them.
    static constexpr int ExecutionOrder = -100;

    // Scene fields.
    bool sendAnalytics = false;
    uint8_t priority = 0;
    Exchange exchange;
    // 0: the pickaxe never mines it.
    int32_t requiredPickaxe = 0;
    // Seconds one conversion takes.
    float time = 0.f;
    float maxHP = 3.f;
    bool invincible = false;
    // Seconds of recovery; above 0 the block recovers instead of breaking.
    float cooldown = 0.f;
    // The block that keeps this block's output.
    Platform::Ref<Block> store;
    // The most this block keeps as a store; 0 is no limit.
    int32_t storeLimit = 0;
    // Receives the miner's action together with this one.
    Platform::Ref<Block> chain;
    // The part of the model that shakes when hit.
    Platform::Ref<Platform::SceneObject> visualHolder;
    // The particle effect of a hit; breaking leaves it behind to finish playing.
    Platform::Ref<Platform::SceneObject> miningEffect;
    // Damage stages of the model, index 0 intact.
    std::vector<Platform::Ref<Platform::SceneObject>> states;
    // Templates of the world displays; empty for none.
    std::string storeDisplayTemplate;
    std::string convertionDisplayTemplate;
    // The renderers the block layers give their material.
    std::vector<Platform::Ref<Platform::MeshRenderer>> renderers;
    // Falls out one unit at each health checkpoint; the count is the units over the whole health.
    CurrencyValue onHitCurrency;
    Platform::SceneEvent<> onHitEvent;
    Platform::SceneEvent<> onDeath;
    // A template left behind when it breaks; empty for none.
    std::string blockOnDeath;
    // The pooled burst played where it breaks, in the colour of its chips; empty for none. It
    // goes back to the pool after `DeathEffectTime`.
    std::string deathEffect;
    static constexpr float DeathEffectTime = 1.2f;
    // How high over its foot a block's "+n" starts.
    static constexpr float GainHeight = 1.4f;
    CurrencyValue destructionCurrency;

    Exchange& GetExchange() { return exchange; }
    int32_t RequiredPickaxe() const { return requiredPickaxe; }
    void SetRequiredPickaxe(int32_t level) { requiredPickaxe = level; }
    bool Invincible() const { return invincible; }
    void SetInvincible(bool value) { invincible = value; }
    int32_t StoreLimit() const { return storeLimit; }
    const std::vector<Platform::Ref<Platform::MeshRenderer>>& Renderers() const { return renderers; }
    CurrencyValue DestructionCurrency() const { return destructionCurrency; }
    float RecoverTime() const { return recoverTime; }
    // Seconds left of the running conversion.
    float ConvertionETA() const { return time - exchange.ConvertionTime; }
    // The fraction done; a workshop that takes no time is always done.
    float ConvertionETANormalized() const {
        return time > 0.f ? 1.f - (time - exchange.ConvertionTime) / time : 1.f;
    }

    // IInteractable
    uint8_t Priority() const override { return priority; }
    bool Active() const override;
    Platform::SceneObject& GO() const override { return Owner(); }
    bool DoAction(IInteractor& interactor) override;
    void StopAction() override;
    void ShowRequirements(IInteractor& interactor) override;
    void HideRequirements() override;
    float HP() const override { return hp; }
    bool Dead() const override { return dead; }
    // The amount is not used: the blow depends on the pickaxe level against the requirement.
    void Damage(float amount) override;
    void DamageStraight(float amount) override;
    void Death() override;

    // The value goes to the store block if it takes it, otherwise it falls out as pickups.
    void SpawnResources(CurrencyValue value, const glm::vec3& start);
    void SpawnResources(CurrencyValue value) { SpawnResources(value, GetTransform().Position()); }
    void ProcessStates();

    // Workshop side: the offers shown when the miner acts on the block.
    void ShowPopups(IInteractor& interactor);
    // Flies the paid amounts from `start` into `end` for show; 0.3 s later takes them from the
    // payer's inventory, hands them to `receiver` (none for a deal) and runs `action`, all in one
    // step, so that a save finds the price either with the miner or paid, never both or neither.
    // It stops with the block, which then has taken nothing.
    Platform::Sequence ExchangeSequence(glm::vec3 start, Platform::Ref<Platform::SceneObject> payer,
                                        std::vector<Currency> currency, std::vector<int32_t> amounts,
                                        Platform::Ref<Platform::SceneObject> end, ICurrencyReceiver* receiver,
                                        std::function<void()> action);

    // Store side: output offered by another block. Returns whether it took anything; `left` is
    // what it had no room for.
    bool Store(Currency currency, int32_t quantity, int32_t& left);
    void ReleaseStore();
    void UpdateStoreDisplay();
    void ChangeStoreLimit(int32_t limit);

    // For scene events.
    void KillBlock() { Death(); }
    void AddInCurrency(int32_t count) { exchange.AddInCurrency(count); }

    std::shared_ptr<ISaveData> GetData() override;
    void Load(const std::shared_ptr<ISaveData>& data) override;

    // The pickaxe blow for a level difference (miner's level minus the requirement).
    static float DamageForLevelDifference(int32_t difference);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // How long into a level effects are still left where the scene put them.
    static constexpr float EffectSettleTime = 0.1f;

    float hp = 0.f;
    bool dead = false;
    float recoverTime = 0.f;
    Platform::Ref<Platform::SceneObject> convertionDisplay;
    Platform::Ref<Platform::SceneObject> storeDisplay;
    Platform::Ref<IPopup> currentPopup;
    bool statesEmpty = true;
    int32_t lastRequiredPickaxe = 0;
    // The blow strength of the miner who last acted on it, taken when it acts: a bonus picked up
    // means a walk, and the walk a new action.
    float lastBlowStrength = 1.f;
    int32_t oldState = 0;
    float lastHPCheckpoint = 0.f;
    float currencyHPDifference = 0.f;
    // Hit units paid out since full health; checkpoint i lies at maxHP × (1 − i / count).
    int checkpointsPassed = 0;
    float Checkpoint(int index) const;
    // Set while the action passes along a chain, so a chain that loops back ends.
    bool acting = false;
    // The visual's scale at rest: every shake starts from it, so shakes in quick succession
    // never leave the model bigger or smaller.
    glm::vec3 visualScale{1.f};
    // From a payment setting off until it is finished.
    bool paying = false;

    // The workshop's part of the frame: the timer and the conversion of every whole batch. False
    // when nothing paid in makes a batch (its display is then off and its timer at 0).
    bool ConvertionStep();
    // Takes the frames up again after something changed what the next one does.
    void Wake();
    // The frame whose update this block has run.
    int64_t updatedFrame = -1;
    // Whether the pop-up this block remembers is still on screen for it.
    bool PopupShown() const;
    // The confirm action of an offer of these amounts.
    std::function<void()> Confirm(bool affordable, std::vector<int32_t> amounts, IInteractor& interactor);
    void ShakeAndPlayEffect();
    void Burst(const glm::vec3& at);
    // How far in front of the block, towards the miner, its output lands.
    static constexpr float DropDistance = 1.f;
    glm::vec3 DropPoint() const;
};

void from_json(const Platform::Json& j, Block& block);

} // namespace Orvane
