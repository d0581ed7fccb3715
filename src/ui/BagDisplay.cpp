/*
 * Draws a bag as a pool of units that are made once and afterwards only switched on or off and
 * moved. Bind subscribes to the miner's bag, whose change event runs Refresh; that decides how
 * many units show and what they look like. OnUpdate binds again if the miner has another bag, then
 * places the units from a smoothed speed factor and velocity. The bag is a raw pointer, so it is
 * read only while its owner's token says the owner is alive.
 */
#include "ui/BagDisplay.h"

#include <fmt/format.h>

#include "platform/ui/Text.h"

#include "platform/render/Camera.h"

#include "economy/BagEntity.h"
#include "economy/CurrencyConfig.h"
#include "platform/animation/Animator.h"
#include "platform/scene/SceneReferences.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "player/CharacterSkinSystem.h"
#include "player/Player.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

using namespace Platform;

namespace {
// Where the chest is on a miner whose model has no chest bone.
constexpr float ChestHeight = 1.3f;
} // namespace

void from_json(const Json& j, BagDisplay& d) {
    Read(j, "player", d.player);
    Read(j, "offset", d.offset);
    Read(j, "bagEntity", d.bagEntity);
    Read(j, "entitesHolder", d.entitesHolder);
    Read(j, "entitiesSpacing", d.entitiesSpacing);
    Read(j, "velocityLerp", d.velocityLerp);
    Read(j, "velocityEntitiesOffset", d.velocityEntitiesOffset);
    Read(j, "stepFrequency", d.stepFrequency);
    Read(j, "stepOffset", d.stepOffset);
    Read(j, "stepHeightOffset", d.stepHeightOffset);
    Read(j, "stepLerpDamp", d.stepLerpDamp);
    Read(j, "shownLimit", d.shownLimit);
}

// Without the template the array stays empty, which is why the code that walks the units skips
// null ones.
void BagDisplay::OnCreate() {
    if (!Templates::Has(bagEntity)) return;
    Transform& parent = entitesHolder ? entitesHolder->GetTransform() : GetTransform();
    for (int i = 0; i < MaxCount; ++i) {
        SceneObject& unit = Instantiate(bagEntity, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), &parent);
        unit.GetTransform().SetLocalPosition({0.f, entitiesSpacing * static_cast<float>(i), 0.f});
        unit.SetActive(false);
        bagEntities[static_cast<size_t>(i)] = &unit;
    }
}

Player* BagDisplay::Miner() const {
    return player ? player.Get() : Player::Instance();
}

// Can be called every frame: it returns at once when this bag is already bound, so the handler is
// added a single time. A different bag is taken only after the old one is let go.
void BagDisplay::Bind() {
    Player* miner = Miner();
    if (!miner || bag == &miner->Bag()) return;
    Unbind();
    bag = &miner->Bag();
    bagOwner = miner->Owner().Token();
    bag->OnChanged().Add(this, &BagDisplay::OnBagChanged);
}

// The handler is removed only while the owner lives, as the bag pointer may dangle after that.
// Clearing the pointer lets a later Bind subscribe again, even to the same bag.
void BagDisplay::Unbind() {
    if (bag && bagOwner && bagOwner->alive) bag->OnChanged().Remove(this, &BagDisplay::OnBagChanged);
    bag = nullptr;
    bagOwner.reset();
}

void BagDisplay::OnEnable() {
    Bind();
}

void BagDisplay::OnDisable() {
    Unbind();
}

void BagDisplay::OnStart() {
    Bind();
    Refresh();
}

void BagDisplay::OnBagChanged(IInventory&, CurrencyValue) {
    Refresh();
}

int BagDisplay::ShownCount() const {
    return static_cast<int>(std::count_if(bagEntities.begin(), bagEntities.end(),
                                          [](const auto& unit) { return unit && unit->ActiveSelf(); }));
}

void BagDisplay::Refresh() {
    for (auto& unit : bagEntities)
        if (unit) unit->SetActive(false);
    if (!bag || !bagOwner || !bagOwner->alive) return;
    auto config = CurrencyConfig::Instance();
    // The smallest of the three wins: a capacity of 35 with a limit of 8 draws 8 units and the
    // label reads 35, while a capacity of 5 draws 5 and hides the label. A limit of 0 or less
    // counts as 1.
    const int shown = std::min({bag->Capacity(), MaxCount, std::max(shownLimit, 1)});
    if (SceneObject* holder = countHolder.Get()) {
        holder->SetActive(bag->Capacity() > shown);
        if (Text* text = countText.Get()) text->text = fmt::format("\u00d7{}", bag->Capacity());
    }
    for (int i = 0; i < shown; ++i) {
        SceneObject* unit = bagEntities[static_cast<size_t>(i)].Get();
        if (!unit) continue;
        unit->SetActive(true);
        if (BagEntity* entity = unit->GetComponent<BagEntity>(); entity && config)
            entity->Set(config->GetCurrencyDefinition(bag->Currencies(i)));
    }
}

void BagDisplay::OnUpdate() {
    Player* miner = Miner();
    if (!miner) return;
    Bind();
    float dt = Time::DeltaTime();
    // Closes a share of the gap each frame: with a damp of 6 and a frame of 1/60 s, a tenth of it.
    // The clamp keeps a long frame from pushing the factor out of 0..1.
    speedKoeff = std::clamp(speedKoeff + (miner->SpeedKoeff() - speedKoeff) * stepLerpDamp * dt, 0.f, 1.f);
    velocity += (miner->Velocity() - velocity) * (velocityLerp * dt);

    // The worn skin can change; its chest is looked up again when the old one has gone.
    if (!spine)
        if (auto* skins = miner->Owner().GetComponentInChildren<CharacterSkinSystem>())
            if (Animator* animator = skins->SkinAnimator())
                if (Transform* chest = animator->GetBoneTransform(HumanBodyBones::Chest))
                    spine = &chest->Owner();
    const Transform& body = miner->GetTransform();
    glm::vec3 chest = spine ? spine->GetTransform().Position() : body.Position() + Up * ChestHeight;
    glm::vec3 at = chest + body.Right() * offset.x + body.Up() * offset.y + body.Forward() * offset.z;
    // Moved before the units, which are its children when no holder is set; moving it after them
    // would carry them off the places given below.
    GetTransform().SetPosition(at);

    float now = Time::Now();
    float spring = springCurve.Evaluate(speedKoeff);
    for (int i = 0; i < MaxCount; ++i) {
        SceneObject* unit = bagEntities[static_cast<size_t>(i)].Get();
        if (!unit) continue;
        float fi = static_cast<float>(i);
        float phase = stepFrequency * (now + stepOffset * fi);
        // Only the fraction of the phase is used, so the curve repeats: a phase of 2.35 reads it
        // at 0.35.
        float bob = stepCurve.Evaluate(phase - std::floor(phase));
        // The bob fades out with the speed factor, leaving the plain stack when the miner stands.
        // Higher units bob more: at a stepHeightOffset of 0.02, unit 10 moves 1.2 times as far as
        // unit 0.
        float h = bob * speedKoeff * (stepHeightOffset * fi + 1.f) + entitiesSpacing * fi;
        // The lag grows with the unit's place and unit 0 has none. With a spring of 1, a speed of
        // 5 and an offset of 0.02, unit 10 trails by 1.
        unit->GetTransform().SetPosition(at + Up * h - velocity * spring * velocityEntitiesOffset * fi);
        unit->GetTransform().SetRotation(body.Rotation());
    }
    // The count floats over the top unit drawn, turned to the camera like a sign.
    if (SceneObject* holder = countHolder.Get(); holder && holder->ActiveSelf()) {
        // Refresh turns the label on only when the bag exceeds the units shown, so the limit alone
        // gives the top one: a limit of 8 means unit 7. The clamp keeps the index valid for a
        // limit of 0 or less.
        const int top = std::clamp(std::min(shownLimit, MaxCount) - 1, 0, MaxCount - 1);
        if (SceneObject* unit = bagEntities[static_cast<size_t>(top)].Get())
            holder->GetTransform().SetPosition(unit->GetTransform().Position() + Up * CountHeight);
        if (Camera* camera = Camera::Main())
            holder->GetTransform().SetRotation(camera->GetTransform().Rotation());
    }
}

} // namespace Orvane
