#pragma once

#include "economy/ICurrencySpawner.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Orvane {

class CurrencyPickup;

// Puts pickups into the world from the pool: one at a time, or a count spread over frames so that
// a big reward does not stall a frame. A service: made on first use, one only, kept across level
// loads. Blocks reach it through ICurrencySpawner.
class CurrencyFactory : public Platform::Component, public ICurrencySpawner {
public:
    // After the first frame of a mass spawn, which also takes the remainder.
    static constexpr int PickupsPerFrame = 5;
    // How far from the start a new pickup may land, on x and on z.
    static constexpr float Scatter = 0.75f;

    // Every new pickup (the battle listens, to keep its rewards apart).
    static Platform::Event<CurrencyPickup&> onPickupSpawned;

    // The factory; made on demand unless `onExit` (then null when there is none).
    static CurrencyFactory* Instance(bool onExit = false);

    // One pickup near `start`; null when the pool has no pickups.
    CurrencyPickup* SpawnCurrency(Currency currency, const glm::vec3& start, Platform::Transform* end,
                                  ICurrencyReceiver* receiver);
    void SpawnCurrencyCount(CurrencyValue value, const glm::vec3& start, Platform::Transform* end,
                            ICurrencyReceiver* receiver) override;
    // Every unit still waiting in a spawn spread over frames comes out now, so that whoever
    // listens for new pickups hears of all of them before it stops listening.
    void FinishSpawns();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A spawn spread over frames, shared by its sequence and FinishSpawns.
    struct Spread {
        CurrencyValue value;
        glm::vec3 start{0.f};
        Platform::Ref<Platform::SceneObject> end;
        bool hasEnd = false;
        ICurrencyReceiver* receiver = nullptr;
        int spawned = 0;
    };
    void SpawnBatch(Spread& spread, int count);
    Platform::Sequence SpawnOverFrames(std::shared_ptr<Spread> spread);

    std::vector<std::weak_ptr<Spread>> spreads;
};

} // namespace Orvane
