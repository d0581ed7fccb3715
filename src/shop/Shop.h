#pragma once

#include "core/Currency.h"
#include "economy/IInventory.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Sequence.h"

#include <cstdint>

namespace Orvane::Platform {
class SceneObject;
}

namespace Orvane {

class SpaceChecker;

// A shop in the mine: a zone on the floor that opens its window once the miner has stood still
// in it for a moment, and a marker above it while something sold there is affordable.
class Shop : public Platform::Component {
public:
    enum class ShopType : int32_t { Pickaxe = 0, Bag = 1, Gun = 2, Skin = 3 };

    // Seconds the miner stands still in the zone before the window opens.
    static constexpr float OpenTimeout = 0.4f;
    // At most one "EnoughGems" per zone this often, and none this soon after the level loads.
    static constexpr float EnoughGemsInterval = 5.f;
    static constexpr float EnoughGemsLoadDelay = 3.f;
    // Before this tutorial step of the first level the cannon shop does not call for attention.
    static constexpr int32_t GunAttentionStep = 5;

    ShopType shopType = ShopType::Pickaxe;
    Platform::Ref<SpaceChecker> spaceChecker;
    // May be absent.
    Platform::Ref<Platform::SceneObject> attention;

    bool Entered() const { return entered; }
    bool IsOpened() const { return opened; }
    float Timer() const { return timer; }

    void OnInventoryChanged(IInventory& sender, CurrencyValue diff);
    Platform::Sequence UpdateAttention(IInventory& sender);
    // Whether something sold here is affordable with `inventory`.
    bool Affordable(const IInventory& inventory) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Its first frame: the marker is right from the start.
    void OnStart() override;
    // Every physics step: whether the miner stands still in the zone.
    void OnFixedStep() override;
    // Every frame: the opening countdown.
    void OnUpdate() override;

private:
    void Subscribe();
    void OpenWindow();
    void SendEnoughGems(const IInventory& sender);

    bool entered = false;
    bool opened = false;
    float timer = OpenTimeout;
    bool subscribed = false;
    float lastSentEvent = 0.f;
    // The inventory listened to, so that the zone unsubscribes from the same one.
    IInventory* listening = nullptr;
};

void from_json(const Platform::Json& j, Shop::ShopType& type);
void from_json(const Platform::Json& j, Shop& shop);

} // namespace Orvane
