#pragma once

#include "core/SceneSingleton.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/SceneObject.h"
#include "world/IInteractable.h"

#include <cstdint>
#include <string>

namespace Orvane {

class IPopup;

// The way to the next level. It starts closed; the miner opens it with one core from the bag,
// and the open form, with the level end inside, shows from then on. Bombs and shots do nothing
// to it.
class Portal : public Platform::Component, public SceneSingleton<Portal>, public IInteractable {
public:
    // What the deal takes from the bag.
    static constexpr int32_t CorePrice = 1;

    // Scene fields.
    uint8_t priority = 0;
    // The open portal, with the level end inside.
    Platform::Ref<Platform::SceneObject> activePortal;
    // Sprite name and text of the offer.
    std::string dealIcon;
    std::string dealDescription;
    // Raised when the portal opens.
    Platform::SceneEvent<> onComplete;

    bool IsPortalActive() const { return isPortalActive; }
    // A different value switches the open form to match; the same value changes nothing, so a
    // level starts with the open form as the scene has it.
    void SetIsPortalActive(bool value);

    // IInteractable
    uint8_t Priority() const override { return priority; }
    bool Active() const override { return true; }
    Platform::SceneObject& GO() const override { return Owner(); }
    // Offers the deal; the miner never swings at the portal, so it always answers false.
    bool DoAction(IInteractor& interactor) override;
    void StopAction() override;
    void ShowRequirements(IInteractor&) override {}
    void HideRequirements() override {}
    float HP() const override { return 100.f; }
    bool Dead() const override { return false; }
    void Damage(float) override {}
    void DamageStraight(float) override {}
    void Death() override {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isPortalActive = false;
    Platform::Ref<IPopup> currentPopup;
};

void from_json(const Platform::Json& j, Portal& portal);

} // namespace Orvane
