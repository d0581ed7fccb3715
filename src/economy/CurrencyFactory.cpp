/*
 * Spawns currency pickups from a pool, scattered around a point, and spreads larger amounts over
 * several frames. SpawnCurrencyCount puts such an amount into a shared Spread, which a sequence
 * works through batch by batch. The sequence owns the Spread, while the factory keeps only weak
 * pointers, through which FinishSpawns can make the rest at once. Both routes go through
 * SpawnBatch, whose spawned counter stops a unit from being made twice.
 */
#include "economy/CurrencyFactory.h"

#include "economy/CurrencyPickup.h"
#include "platform/base/ClassState.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace Orvane {

using namespace Platform;

Event<CurrencyPickup&> CurrencyFactory::onPickupSpawned;
static Platform::ClassState pickupSpawnedReset{[] { CurrencyFactory::onPickupSpawned.Clear(); }};

namespace {
Ref<CurrencyFactory> instance;
// Pool kind of the pickup template.
constexpr int PickupKind = 0;
} // namespace

CurrencyFactory* CurrencyFactory::Instance(bool onExit) {
    // On exit or without a running engine nothing is created, so callers must expect null.
    if (instance || onExit || !EngineRunning()) return instance.Get();
    if (auto* found = FindObjectOfType<CurrencyFactory>()) return found;
    return &CreateObject("CurrencyFactory").AddComponent<CurrencyFactory>();
}

void CurrencyFactory::OnEnable() {
    // The first factory enabled stays the instance; a later one destroys its own object.
    if (instance && instance.Get() != this) {
        DestroyNow(Owner());
        return;
    }
    instance = this;
    KeepAcrossScenes(Owner());
}

void CurrencyFactory::OnDisable() {
    // The check keeps a rejected duplicate from clearing the real instance as it goes.
    if (instance.Get() == this) instance = nullptr;
}

CurrencyPickup* CurrencyFactory::SpawnCurrency(Currency currency, const glm::vec3& start, Transform* end,
                                               ICurrencyReceiver* receiver) {
    glm::vec3 point = start;
    point.x += Random::Range(-Scatter, Scatter);
    point.z += Random::Range(-Scatter, Scatter);
    PoolObject* pooled = PoolObject::GetPoolObject(PickupKind, point);
    auto* pickup = dynamic_cast<CurrencyPickup*>(pooled);
    if (!pickup) {
        // An object of the wrong type is handed back before giving up, so it isn't left in the
        // scene.
        if (pooled) pooled->Dispose();
        Log::Error("The pool has no resource pickups to spawn");
        return nullptr;
    }
    pickup->Set(currency, point, end, receiver);
    if (onPickupSpawned) onPickupSpawned.Invoke(*pickup);
    return pickup;
}

void CurrencyFactory::SpawnCurrencyCount(CurrencyValue value, const glm::vec3& start, Transform* end,
                                         ICurrencyReceiver* receiver) {
    if (value.Count() < 1) return;
    if (value.Count() == 1) {
        SpawnCurrency(value.Currency(), start, end, receiver);
        return;
    }
    auto spread = std::make_shared<Spread>();
    spread->value = value;
    spread->start = start;
    spread->end = end ? &end->Owner() : nullptr;
    spread->hasEnd = end != nullptr;
    spread->receiver = receiver;
    // Drops entries whose sequence has ended, so the list doesn't grow with each spawn.
    std::erase_if(spreads, [](const std::weak_ptr<Spread>& s) { return s.expired(); });
    spreads.push_back(spread);
    StartSequence(SpawnOverFrames(std::move(spread)));
}

void CurrencyFactory::SpawnBatch(Spread& spread, int count) {
    // A destination gone before all were made: the rest stay on the ground rather than vanish.
    if (spread.hasEnd && !spread.end) {
        spread.hasEnd = false;
        spread.receiver = nullptr;
    }
    Transform* to = spread.end ? &spread.end->GetTransform() : nullptr;
    // Capped at what is still owed, so callers may ask for too much: with 8 of 10 made, a request
    // for 5 makes 2.
    count = std::min(count, spread.value.Count() - spread.spawned);
    for (int i = 0; i < count; ++i)
        SpawnCurrency(spread.value.Currency(), spread.start, to, spread.receiver);
    spread.spawned += std::max(count, 0);
}

Sequence CurrencyFactory::SpawnOverFrames(std::shared_ptr<Spread> spread) {
    const int count = spread->value.Count();
    // The remainder goes into the first batch, leaving full batches after it. If PickupsPerFrame
    // were 5, 13 units would come as 8 and then 5.
    SpawnBatch(*spread, PickupsPerFrame + count % PickupsPerFrame);
    while (spread->spawned < count) {
        co_await Wait::NextFrame{};
        SpawnBatch(*spread, PickupsPerFrame);
    }
}

void CurrencyFactory::FinishSpawns() {
    // Moved out first: a spawn may start another one.
    std::vector<std::weak_ptr<Spread>> pending = std::move(spreads);
    spreads.clear();
    // Asking for the whole count makes all that is left. A sequence that resumes later finds
    // nothing owed and ends.
    for (const std::weak_ptr<Spread>& weak : pending)
        if (std::shared_ptr<Spread> spread = weak.lock()) SpawnBatch(*spread, spread->value.Count());
}

} // namespace Orvane
