#include "world/Block.h"

#include "analytics/AnalyticsEvents.h"
#include "core/IHud.h"
#include "core/SavedValue.h"
#include "economy/CurrencyJson.h"
#include "economy/ICurrencySpawner.h"
#include "persistence/BlockData.h"
#include "persistence/ExchangeData.h"
#include "platform/animation/Tween.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "world/Effect.h"
#include "world/IBlockDisplay.h"
#include "world/IInteractor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvane {

using namespace Platform;

// --- set-up and frames ---------------------------------------------------------------------------

void Block::OnStart() {
    hp = lastHPCheckpoint = maxHP;
    checkpointsPassed = 0;
    // A block with no hit currency (or a nonsensical negative count) yields no hit units.
    currencyHPDifference = onHitCurrency.Count() > 0 ? maxHP / static_cast<float>(onHitCurrency.Count())
                                                     : std::numeric_limits<float>::infinity();
    glm::vec3 here = GetTransform().Position();
    glm::quat still(1.f, 0.f, 0.f, 0.f);
    if (!storeDisplayTemplate.empty() && Templates::Has(storeDisplayTemplate)) {
        storeDisplay = &Instantiate(storeDisplayTemplate, here, still, &GetTransform());
        UpdateStoreDisplay();
    }
    if (!convertionDisplayTemplate.empty() && Templates::Has(convertionDisplayTemplate)) {
        convertionDisplay = &Instantiate(convertionDisplayTemplate, here, still, &GetTransform());
        convertionDisplay->SetActive(false);
        if (auto* display = convertionDisplay->GetComponent<IBlockDisplay>())
            display->Set(*this, exchange.OutCurrency());
    }
    exchange.Init();
    // A pay-in, a price change or a restore may start a conversion: the idle block takes its
    // frames up again.
    exchange.OnChanged = [this] { Wake(); };
    statesEmpty = states.empty();
    if (visualHolder) visualScale = visualHolder->GetTransform().LocalScale();
}

void Block::OnEnable() {
    // Whatever changed while it was off is looked at on its next frame.
    Wake();
    // A payment cut off by the block going off never finished; the block offers again.
    paying = false;
    // Breaking leaves the effect behind to finish; a block switched on again takes it back. In the
    // level's first moments the scene's own arrangement stands.
    if (miningEffect && Time::TimeSinceLevelLoad() > EffectSettleTime &&
        !miningEffect->GetTransform().IsChildOf(GetTransform()))
        miningEffect->GetTransform().SetParent(&GetTransform());
}

void Block::OnUpdate() {
    // A block that went idle earlier in this frame and was set going again by something later in
    // it has had its frame.
    const int64_t frame = Time::FrameCount();
    if (frame == updatedFrame) return;
    updatedFrame = frame;
    ProcessStates();
    const bool recovering = recoverTime > 0.f;
    if (recovering) recoverTime -= Time::DeltaTime();
    // Idle once its stages show its health, it is not recovering and nothing paid in makes a batch:
    // a mine's thousands of untouched blocks then cost nothing per frame.
    if (!ConvertionStep() && !recovering) SetUpdating(false);
}

void Block::Wake() {
    if (IsActiveAndEnabled()) SetUpdating(true);
}

bool Block::Active() const {
    return Owner().ActiveInHierarchy() && recoverTime <= 0.f;
}

void Block::ProcessStates() {
    if (statesEmpty) return;
    const int n = static_cast<int>(states.size());
    int stage = n;
    if (recoverTime <= 0.f) {
        float f = maxHP > 0.f ? Mathf::Clamp01(hp / maxHP) : 0.f;
        stage = static_cast<int>(std::ceil(static_cast<float>(n) - static_cast<float>(n) * f));
        if (stage >= n && hp > 0.f) stage = n - 1;
    }
    if (stage == oldState) return;
    for (int i = 0; i < n; ++i)
        if (SceneObject* s = states[static_cast<size_t>(i)].Get()) s->SetActive(i == stage);
    oldState = stage;
}

// --- the miner's action --------------------------------------------------------------------------

bool Block::DoAction(IInteractor& interactor) {
    if (!Active()) return false;
    ShowPopups(interactor);
    ReleaseStore();
    if (chain && !acting) {
        acting = true;
        chain->DoAction(interactor);
        acting = false;
    }
    bool mined = requiredPickaxe > 0 && interactor.PickaxeLevel() >= requiredPickaxe;
    lastRequiredPickaxe = interactor.PickaxeLevel();
    lastBlowStrength = interactor.BlowStrength();
    return mined;
}

void Block::StopAction() {
    if (!currentPopup) return;
    if (IHud* ui = IHud::Instance()) ui->PopupClose(&Owner());
    currentPopup = nullptr;
}

void Block::ShowRequirements(IInteractor& interactor) {
    if (currentPopup || requiredPickaxe <= 0 || interactor.PickaxeLevel() >= requiredPickaxe) return;
    if (IHud* ui = IHud::Instance())
        if (IPopup* popup = ui->PopupPickaxe(&Owner(), requiredPickaxe, GetTransform().Position()))
            currentPopup = popup;
}

void Block::HideRequirements() {
    if (!currentPopup) return;
    if (IHud* ui = IHud::Instance()) ui->PopupClose(&Owner());
    currentPopup = nullptr;
}

// --- hits ----------------------------------------------------------------------------------------

float Block::DamageForLevelDifference(int32_t d) {
    if (d >= 2) return 5.f;
    if (d == 1) return 1.67f;
    if (d == 0) return 1.f;
    if (d == -1) return 0.34f;
    return 0.12f;
}

void Block::Damage(float /*amount*/) {
    int64_t difference = static_cast<int64_t>(lastRequiredPickaxe) - requiredPickaxe;
    // The table keeps pickaxe levels the gate; the Strength bonus multiplies whatever it gives.
    float strength = std::isfinite(lastBlowStrength) && lastBlowStrength > 0.f ? lastBlowStrength : 1.f;
    DamageStraight(strength *
                   DamageForLevelDifference(static_cast<int32_t>(std::clamp<int64_t>(difference, -2, 2))));
}

float Block::Checkpoint(int index) const {
    // Computed from the index rather than by repeated subtraction, so the last checkpoint is
    // exactly 0 and no unit is lost to rounding.
    int count = onHitCurrency.Count();
    if (index >= count) return 0.f;
    return maxHP * static_cast<float>(count - index) / static_cast<float>(count);
}

void Block::DamageStraight(float amount) {
    if (dead || invincible) return;
    // Its stages follow the health on the next frame.
    Wake();
    onHitEvent.Invoke();
    ShakeAndPlayEffect();
    hp -= amount;
    while (lastHPCheckpoint > 0.f && checkpointsPassed < onHitCurrency.Count()) {
        float next = Checkpoint(checkpointsPassed + 1);
        if (hp > next) break;
        ++checkpointsPassed;
        lastHPCheckpoint = next;
        SpawnResources(CurrencyValue(onHitCurrency.Currency(), 1));
    }
    if (hp <= 0.f) Death();
}

void Block::ShakeAndPlayEffect() {
    if (SceneObject* visual = visualHolder.Get()) {
        Transform& t = visual->GetTransform();
        t.SetLocalScale(visualScale);
        Tween::PunchScale(t, glm::vec3(0.2f), 0.3f, 5, 0.4f);
    }
    if (SceneObject* effect = miningEffect.Get())
        if (auto* fx = effect->GetComponent<Effect>()) fx->Play();
}

void Block::Death() {
    if (dead) return;
    Wake();
    if (cooldown <= 0.f) dead = true;
    StopAction();
    hp = 0.f;
    if (destructionCurrency.Currency() != Currency::None && destructionCurrency.Count() > 0)
        SpawnResources(destructionCurrency);
    glm::vec3 here = GetTransform().Position();
    glm::quat still(1.f, 0.f, 0.f, 0.f);
    if (cooldown > 0.f) {
        recoverTime = cooldown;
        hp = lastHPCheckpoint = maxHP;
        checkpointsPassed = 0;
    } else {
        if (miningEffect && Time::TimeSinceLevelLoad() > EffectSettleTime)
            miningEffect->GetTransform().SetParent(GetTransform().Parent());
        ProcessStates();
        // Sent before the block is switched off, so the count is of the blocks broken before it.
        if (sendAnalytics) Analytics::AnalyticsEvents::SendDoorDestroyed(requiredPickaxe);
        if (!deathEffect.empty() && Templates::Has(deathEffect))
            Burst(visualHolder ? visualHolder->GetTransform().Position() : here);
        // The disable handler tells the grid, which frees the cell and reveals the neighbours.
        Owner().SetActive(false);
    }
    onDeath.Invoke();
    if (!blockOnDeath.empty() && Templates::Has(blockOnDeath)) Instantiate(blockOnDeath, here, still);
}

// The shards of a broken block are chips of its own colour, a burst of them at once. Blocks break
// by the hundred in a level, so the burst comes from the pool and goes back to it.
void Block::Burst(const glm::vec3& at) {
    SceneObject& burst = InstantiatePooled(deathEffect, at);
    const ParticleSystem* chips = miningEffect ? miningEffect->GetComponent<ParticleSystem>() : nullptr;
    if (chips)
        for (ParticleSystem* shards : burst.GetComponentsInChildren<ParticleSystem>()) {
            // The template's alpha stays: a puff of dust is thinner than a shard.
            float alpha = shards->startColor.a;
            shards->startColor = chips->startColor;
            shards->startColor.a = alpha;
        }
    if (Effect* effect = burst.GetComponent<Effect>()) effect->Play();
    Destroy(burst, DeathEffectTime);
}

// --- resources and the store ---------------------------------------------------------------------

void Block::SpawnResources(CurrencyValue value, const glm::vec3& start) {
    // What the block gives shows where it gives it, wherever it goes next.
    if (value.Count() > 0 && value.Currency() != Currency::None)
        if (IHud* hud = IHud::Instance())
            hud->ShowWorldGain(start + glm::vec3(0.f, GainHeight, 0.f), value.Currency(), value.Count());
    if (Block* keeper = store.Get()) {
        int32_t left = 0;
        if (keeper->Store(value.Currency(), value.Count(), left)) {
            // What the store has no room for falls out here rather than being lost.
            if (left <= 0) return;
            value.SetCount(left);
        }
    }
    if (value.Count() <= 0) return;
    if (ICurrencySpawner* spawner = ICurrencySpawner::Current()) {
        spawner->SpawnCurrencyCount(value, start, nullptr, nullptr);
    } else {
        Log::Error("{}: no pickup factory to drop {} of currency {}", Owner().Name(), value.Count(),
                   static_cast<int>(value.Currency()));
    }
}

// --- saving --------------------------------------------------------------------------------------

std::shared_ptr<ISaveData> Block::GetData() {
    auto data = std::make_shared<BlockData>();
    data->ID = ID();
    data->Enabled = Owner().ActiveSelf();
    data->Dead = dead;
    data->RecoverTime = recoverTime;
    data->HP = hp;
    data->ExchangeData = std::dynamic_pointer_cast<ExchangeData>(exchange.GetData());
    return data;
}

void Block::Load(const std::shared_ptr<ISaveData>& data) {
    auto saved = std::dynamic_pointer_cast<BlockData>(data);
    if (!saved) return;
    Wake();
    Owner().SetActive(saved->Enabled);
    dead = saved->Dead;
    recoverTime =
        SavedValue::Amount("recovery time of " + saved->ID, saved->RecoverTime, SavedValue::MaxSeconds);
    hp = SavedValue::Amount("health of " + saved->ID, saved->HP, maxHP);
    // The checkpoints above the restored health were paid out before the save; without this the
    // next blow would pay them out again.
    checkpointsPassed = 0;
    lastHPCheckpoint = maxHP;
    while (checkpointsPassed < onHitCurrency.Count() && hp <= Checkpoint(checkpointsPassed + 1)) {
        ++checkpointsPassed;
        lastHPCheckpoint = Checkpoint(checkpointsPassed);
    }
    exchange.Load(saved->ExchangeData);
    // What the displays show comes from the restored exchange, not from the empty one of the
    // block's set-up.
    UpdateStoreDisplay();
    if (SceneObject* display = convertionDisplay.Get()) display->SetActive(exchange.CanConvert());
}

// --- data ----------------------------------------------------------------------------------------

void from_json(const Json& j, Block& block) {
    from_json(j, static_cast<GridObject&>(block));
    Read(j, "sendAnalytics", block.sendAnalytics);
    if (j.contains("priority")) {
        int priority = j.at("priority").get<int>();
        if (priority < 0 || priority > 255)
            throw Json::type_error::create(302, "priority: expected 0..255", &j);
        block.priority = static_cast<uint8_t>(priority);
    }
    Read(j, "exchange", block.exchange);
    Read(j, "requiredPickaxe", block.requiredPickaxe);
    Read(j, "time", block.time);
    Read(j, "maxHP", block.maxHP);
    Read(j, "invincible", block.invincible);
    Read(j, "cooldown", block.cooldown);
    Read(j, "store", block.store);
    Read(j, "storeLimit", block.storeLimit);
    Read(j, "chain", block.chain);
    Read(j, "visualHolder", block.visualHolder);
    Read(j, "miningEffect", block.miningEffect);
    Read(j, "states", block.states);
    Read(j, "storeDisplayTemplate", block.storeDisplayTemplate);
    Read(j, "convertionDisplayTemplate", block.convertionDisplayTemplate);
    Read(j, "renderers", block.renderers);
    Read(j, "onHitCurrency", block.onHitCurrency);
    Read(j, "onHitEvent", block.onHitEvent);
    Read(j, "onDeath", block.onDeath);
    Read(j, "blockOnDeath", block.blockOnDeath);
    Read(j, "deathEffect", block.deathEffect);
    Read(j, "destructionCurrency", block.destructionCurrency);
}

} // namespace Orvane
