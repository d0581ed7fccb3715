#pragma once

#include "core/Currency.h"
#include "economy/IInventory.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Sequence.h"
#include "world/IInteractable.h"

#include <cstdint>
#include <string>

namespace Orvane {

class IPopup;

// The cannon's upgrade point in the mine: standing at it offers the next upgrade in a deal
// pop-up; paying raises the cannon's upgrade level and unlocks one battle. A marker above it
// shows while the next upgrade is affordable. Shots and bombs cannot harm it.
class GunUpgrader : public Platform::Component, public IInteractable {
public:
    Platform::Ref<Platform::SceneObject> attention;
    uint8_t priority = 0;
    // Sprite name of the deal's picture.
    std::string dealIcon;
    std::string dealDescription;

    // The price shown by the last pop-up, and the amount paid on confirmation.
    CurrencyValue UpgradePrice() const { return upgradePrice; }
    IPopup* CurrentPopup() const { return currentPopup.Get(); }

    void ShowPopups();
    void UpgradeGun();
    void OnInventoryChanged(IInventory& sender, CurrencyValue diff);
    // Whether the marker should show for this inventory (read a frame after each change).
    static bool AttentionWanted(const IInventory& inventory);

    // IInteractable
    uint8_t Priority() const override { return priority; }
    bool Active() const override { return true; }
    Platform::SceneObject& GO() const override { return Owner(); }
    bool DoAction(IInteractor& interactor) override;
    void StopAction() override;
    void ShowRequirements(IInteractor&) override {}
    void HideRequirements() override { StopAction(); }
    float HP() const override { return 100.f; }
    bool Dead() const override { return false; }
    void Damage(float) override {}
    void DamageStraight(float) override {}
    void Death() override {}

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Platform::Sequence AttentionUpdate();
    void Subscribe();

    bool subscribed = false;
    CurrencyValue upgradePrice{Currency::Coins, 0};
    Platform::Ref<IPopup> currentPopup;
};

void from_json(const Platform::Json& j, GunUpgrader& upgrader);

} // namespace Orvane
