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
    if (instance || onExit || !EngineRunning()) return instance.Get();
    if (auto* found = FindObjectOfType<CurrencyFactory>()) return found;
    return &CreateObject("CurrencyFactory").AddComponent<CurrencyFactory>();
}

void CurrencyFactory::OnEnable() {
    if (instance && instance.Get() != this) {
        DestroyNow(Owner());
        return;
    }
    instance = this;
    KeepAcrossScenes(Owner());
}

void CurrencyFactory::OnDisable() {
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
    Ref<SceneObject> destination = end ? &end->Owner() : nullptr;
    StartSequence(SpawnOverFrames(value, start, destination, end != nullptr, receiver));
}

Sequence CurrencyFactory::SpawnOverFrames(CurrencyValue value, glm::vec3 start, Ref<SceneObject> end,
                                          bool hasEnd, ICurrencyReceiver* receiver) {
    const int count = value.Count();
    int spawned = 0;
    int batch = std::min(count, PickupsPerFrame + count % PickupsPerFrame);
    for (;;) {
        // A destination gone before all were made: the rest stay on the ground rather than vanish.
        if (hasEnd && !end) {
            hasEnd = false;
            receiver = nullptr;
        }
        Transform* to = end ? &end->GetTransform() : nullptr;
        for (int i = 0; i < batch; ++i)
            SpawnCurrency(value.Currency(), start, to, receiver);
        spawned += batch;
        if (spawned >= count) co_return;
        batch = std::min(PickupsPerFrame, count - spawned);
        co_await Wait::NextFrame{};
    }
}

} // namespace Orvane
