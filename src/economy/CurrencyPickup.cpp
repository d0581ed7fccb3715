/*
 * Runs a pooled currency unit through its life: Occupy takes it into use and registers it with the
 * mover, Set lays it down or sends it off, Tick flies it, and Dispose hands it back. The
 * collider's enabled flag is the state switch: on means lying, off means flying. A touch by the
 * miner or a delivery turns it off, and FallBack turns it on again. Units sent from the ground
 * also raise a shared count in IMiner, which must drop once for each.
 */
#include "economy/CurrencyPickup.h"

#include "core/IHud.h"
#include "economy/Bag.h"
#include "economy/CurrencyConfig.h"
#include "economy/CurrencyPickupMover.h"
#include "economy/ICurrencyReceiver.h"
#include "economy/IMiner.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane {

using namespace Platform;

Transform* CurrencyPickup::End() const {
    return end ? &end->GetTransform() : nullptr;
}

bool CurrencyPickup::Lying() const {
    return coll && coll->Enabled();
}

bool CurrencyPickup::Flying() const {
    return Occupied() && coll && !coll->Enabled();
}

void CurrencyPickup::OnCreate() {
    if (!coll) coll = GetComponent<Collider>();
    if (!meshRenderer) meshRenderer = Owner().GetComponentInChildren<MeshRenderer>(true);
}

void CurrencyPickup::Set(Currency currency, const glm::vec3& from, Transform* to, ICurrencyReceiver* into) {
    currencyType = currency;
    if (auto config = CurrencyConfig::Instance(); config && meshRenderer) {
        const auto& look = config->GetCurrencyDefinition(currency);
        meshRenderer->mesh = look.mesh;
        meshRenderer->material = look.material;
    }
    start = from;
    laidAt = Time::NowPrecise();
    end = to ? &to->Owner() : nullptr;
    hasEnd = to != nullptr;
    receiver = into;
    counted = false;
    delivery = to != nullptr;
    // A negative time is a wait: from -0.3 the unit holds back for 0.3 seconds, then flies for
    // 0.5, so units spawned together leave apart.
    t = Random::Range(-0.5f, 0.f);
    if (!to) {
        t = 0.f;
        if (coll) coll->SetEnabled(true);
    }
}

// `start` and `t` are kept: a lying unit has `t` at 0, so the arc begins where it lies and
// FallBack can return it there. The `counted` check stops a second send from counting the unit
// twice.
void CurrencyPickup::FlyFromHere(Transform& to, ICurrencyReceiver& into, bool deliver) {
    if (!counted) IMiner::SetReceivingResources(IMiner::ReceivingResources() + 1);
    counted = true;
    end = &to.Owner();
    hasEnd = true;
    receiver = &into;
    delivery = deliver;
    if (coll) coll->SetEnabled(false);
}

void CurrencyPickup::Collect(Transform& miner, ICurrencyReceiver& bag) {
    FlyFromHere(miner, bag, false);
}

void CurrencyPickup::Deliver(Transform& to, ICurrencyReceiver& into) {
    FlyFromHere(to, into, true);
}

void CurrencyPickup::OnTriggerEnter(Collider& other) {
    if (!Lying() || !Occupied() || !other.Owner().CompareTag("Player")) return;
    IMiner* miner = other.Owner().GetComponentInParent<IMiner>();
    if (!miner || miner->Bag().Full()) return;
    if (Time::NowPrecise() - laidAt >= LooseAfter)
        if (IHud* hud = IHud::Instance())
            hud->ShowWorldGain(GetTransform().Position() + glm::vec3(0.f, GainHeight, 0.f), currencyType, 1);
    Collect(miner->GetTransform(), miner->Bag());
}

// Dispose and OnDisable may both get here for one unit; the flag lets only the first lower the
// shared count.
void CurrencyPickup::StopCounting() {
    if (!counted) return;
    counted = false;
    IMiner::SetReceivingResources(IMiner::ReceivingResources() - 1);
}

// Clearing `delivery` makes the unit loot again, so a level save can include it; the new `laidAt`
// restarts the wait for its own "+1".
void CurrencyPickup::FallBack() {
    GetTransform().SetPosition(start);
    laidAt = Time::NowPrecise();
    GetTransform().SetLocalScale(glm::vec3(1.f));
    t = 0.f;
    delivery = false;
    StopCounting();
    if (coll) coll->SetEnabled(true);
}

void CurrencyPickup::Tick() {
    if (!coll || coll->Enabled()) return;
    // `hasEnd` remembers that there was a destination, which an empty `end` alone cannot tell from
    // a unit sent nowhere.
    if (hasEnd && !end) {
        // Whoever it flew to is gone; the unit stays in the world rather than vanish.
        hasEnd = false;
        receiver = nullptr;
        FallBack();
        return;
    }
    if (t < DeathTweenTime) {
        t += Time::DeltaTime();
        // At t = 0.1, u is 0.2: a fifth of the way, at scale 0.8. From u = 0.5 on the scale holds
        // at 0.5. The target is read anew each frame, so a moving one is followed.
        float u = t / DeathTweenTime;
        float s = Mathf::Clamp01(u);
        glm::vec3 target = (end ? end->GetTransform().Position() : start) + Up;
        GetTransform().SetPosition(start + (target - start) * s + Up * curve.Evaluate(u));
        GetTransform().SetLocalScale(glm::vec3(std::clamp(1.f - u, 0.5f, 1.f)));
        return;
    }
    // Asked on arrival, since the receiver may have filled up during the flight.
    if (receiver && receiver->Full()) {
        FallBack();
        return;
    }
    if (receiver) receiver->Add({currencyType, 1});
    Dispose();
}

void CurrencyPickup::Dispose() {
    receiver = nullptr;
    end = nullptr;
    hasEnd = false;
    delivery = false;
    StopCounting();
    PoolObject::Dispose();
}

void CurrencyPickup::Occupy(const glm::vec3& pos) {
    PoolObject::Occupy(pos);
    t = 0.f;
    GetTransform().SetLocalScale(glm::vec3(1.f));
    if (CurrencyPickupMover* mover = CurrencyPickupMover::Instance()) mover->Add(*this);
}

// Passing true avoids making a mover during teardown just to remove from it.
void CurrencyPickup::OnDisable() {
    // Handed back, or gone with its level: either way the mover stops ticking it.
    if (CurrencyPickupMover* mover = CurrencyPickupMover::Instance(true)) mover->Remove(*this);
    StopCounting();
}

std::vector<CurrencyPickup*> CurrencyPickup::GetActiveCurrency() {
    std::vector<CurrencyPickup*> lying;
    for (const auto& ref : Pool())
        if (auto* p = dynamic_cast<CurrencyPickup*>(ref.Get()))
            if (p->Occupied() && p->Lying()) lying.push_back(p);
    return lying;
}

CurrencyData CurrencyPickup::GetCurrencyData() {
    std::vector<CurrencyData::Pickup> saved;
    for (const auto& ref : Pool())
        if (auto* p = dynamic_cast<CurrencyPickup*>(ref.Get()))
            if (p->Occupied() && p->Saveable() && !p->Delivering())
                saved.push_back({p->GetTransform().Position(), p->CurrencyType()});
    return CurrencyData(saved);
}

std::vector<int32_t> CurrencyPickup::InFlightTo(const ICurrencyReceiver& to) {
    std::vector<int32_t> units(4, 0);
    for (const auto& ref : Pool())
        if (auto* p = dynamic_cast<CurrencyPickup*>(ref.Get()))
            if (p->Delivering() && p->receiver == &to) {
                // None is -1, which becomes a huge index here and fails the size check, so it is
                // not counted.
                auto index = static_cast<size_t>(p->CurrencyType());
                if (index < units.size()) ++units[index];
            }
    return units;
}

void from_json(const Json& j, CurrencyPickup& pickup) {
    from_json(j, static_cast<PoolObject&>(pickup));
    Read(j, "curve", pickup.curve);
    Read(j, "coll", pickup.coll);
    Read(j, "meshRenderer", pickup.meshRenderer);
}

} // namespace Orvane
