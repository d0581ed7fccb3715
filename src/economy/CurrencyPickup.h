#pragma once

#include "core/Currency.h"
#include "core/PoolObject.h"
#include "persistence/CurrencyData.h"
#include "platform/base/Math.h"
#include "platform/resources/Json.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Orvane {

namespace Platform {
class Collider;
class MeshRenderer;
class SceneObject;
class Transform;
} // namespace Platform
class ICurrencyReceiver;

// One unit of a currency in the world, taken from the pool. It either lies on the ground with its
// trigger on until the miner touches it, or flies along an arc to a destination with its trigger
// off and is handed to a receiver there. The mover ticks the flying ones; a pickup has no frame
// hook of its own.
class CurrencyPickup : public PoolObject {
public:
    // Seconds of flight.
    static constexpr float DeathTweenTime = 0.5f;
    // A unit picked up this long after it came to lie shows its own "+1": one picked up at once
    // was shown by the blow that knocked it out.
    static constexpr float LooseAfter = 1.f;
    // How high over where it lay its "+1" starts.
    static constexpr float GainHeight = 1.f;

    // Takes the currency's look; defaults to the first renderer below the pickup.
    Platform::Ref<Platform::MeshRenderer> meshRenderer;
    // Height of the arc over the flight, time 0..1.
    Platform::AnimationCurve curve;
    // On: lying and collectable. Off: flying. Defaults to the pickup's own collider.
    Platform::Ref<Platform::Collider> coll;

    Currency CurrencyType() const { return currencyType; }
    ICurrencyReceiver* Receiver() const { return receiver; }
    const glm::vec3& Start() const { return start; }
    Platform::Transform* End() const;
    // Seconds of flight so far; below 0 it is still waiting to leave.
    float T() const { return t; }
    bool Lying() const;
    bool Flying() const;
    // On its way to where it was sent (a block it paid, the inventory), not into the bag: such a
    // unit is no loot, it belongs to its destination or to nobody.
    bool Delivering() const { return Flying() && delivery; }

    // Without `end` the pickup lies at `start`; with one it waits up to half a second, then flies.
    void Set(Currency currency, const glm::vec3& start, Platform::Transform* end,
             ICurrencyReceiver* receiver);
    // The miner touched it: it flies from where it lies into the miner's bag.
    void Collect(Platform::Transform& miner, ICurrencyReceiver& bag);
    // Sent from where it lies to `receiver` at `to`, as a delivery; it keeps pop-ups closed on
    // the way, as a unit flying to the miner does.
    void Deliver(Platform::Transform& to, ICurrencyReceiver& receiver);
    // One frame of flight.
    void Tick();

    void Dispose() override;
    void Occupy(const glm::vec3& pos) override;

    // Every pickup lying on the ground.
    static std::vector<CurrencyPickup*> GetActiveCurrency();
    // Every pickup in use that is saved with the level as loot: lying, or flying into the bag
    // (which may send it back to the ground); deliveries are not.
    static CurrencyData GetCurrencyData();
    // The units of each currency (indexed by its value) now delivering to `receiver`: a save
    // counts them where they are going.
    static std::vector<int32_t> InFlightTo(const ICurrencyReceiver& receiver);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    friend class CurrencyPickupMover;
    // Lies down again where it started (the receiver was full, or the destination went away).
    void FallBack();
    // Only the units that were on their way to the miner count as arriving there.
    void StopCounting();
    void FlyFromHere(Platform::Transform& to, ICurrencyReceiver& into, bool deliver);

    Currency currencyType = Currency::None;
    ICurrencyReceiver* receiver = nullptr;
    glm::vec3 start{0.f};
    Platform::Ref<Platform::SceneObject> end;
    bool hasEnd = false;
    float t = 0.f;
    bool counted = false;
    bool delivery = false;
    // Scaled time it came to lie where it is.
    double laidAt = 0.0;
    // Slot in the mover's list, -1 when not in it.
    int moverSlot = -1;
};

void from_json(const Platform::Json& j, CurrencyPickup& pickup);

} // namespace Orvane
