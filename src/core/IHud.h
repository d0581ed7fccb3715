#pragma once

#include "core/Currency.h"
#include "core/SceneSingleton.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace Orvane::Platform {
class SceneObject;
class Transform;
} // namespace Orvane::Platform

namespace Orvane {

class Joy;
class PopupRequest;
struct MessageRequest;

// One pooled pop-up as the rooms that show offers see it.
class IPopup {
public:
    // The world width of one pop-up: callers that show several for one owner space them by it.
    static constexpr float PopupWorldWidth = 2.4f;

    virtual ~IPopup() = default;
    virtual bool Visible() const = 0;
    virtual const std::shared_ptr<PopupRequest>& CurrentRequest() const = 0;
    // The offer's action, the click feedback, then the owner's pop-ups close.
    virtual void Click() = 0;
};

// What the rest of the game asks of the level's HUD: feedback sounds, the fade, pop-ups over world
// objects, modal messages, the shop windows, the stick and the point collected resources fly to.
// The HUD registers itself while enabled; a level without one has no instance and every caller
// then does without.
class IHud : public SceneSingleton<IHud> {
public:
    // Turned by F1 and the developer keys: the developer window and the frame-time overlay show.
    static bool ShowDebug;

    virtual ~IHud() = default;

    virtual void Click() = 0;
    virtual void UpgradeSound() = 0;
    virtual void PlayCountSound() = 0;
    // The screen fades to black, as before a level change.
    virtual void Fade() = 0;
    // The screen's cover goes to `alpha` (0 clear, 1 black) over `seconds`.
    virtual void FadeTo(float alpha, float seconds) = 0;
    // A "+n" of the currency rising from `at` in the world, for what a hit or a kill gave there.
    // A purchase went through: its sound, and a burst from the screen's place of `uiElement` (a
    // shop card) or of `world` (a workshop, a deal).
    virtual void PurchaseOn(const Platform::Transform& uiElement) = 0;
    virtual void PurchaseAt(const glm::vec3& world) = 0;
    virtual void ShowWorldGain(const glm::vec3& at, Currency currency, int32_t amount) = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void ShowMessage(const MessageRequest& request) = 0;

    // The first hidden offer pop-up, filled and shown above `pos`; none when all are in use.
    virtual IPopup* PopupShow(std::shared_ptr<PopupRequest> request, const glm::vec3& pos) = 0;
    virtual IPopup* PopupPickaxe(Platform::SceneObject* owner, int32_t requiredLevel,
                                 const glm::vec3& pos) = 0;
    // Every shown pop-up of that owner, the pickaxe notice included.
    virtual void PopupClose(const Platform::SceneObject* owner) = 0;
    // The offers only: the pickaxe notice stays.
    virtual void PopupCloseAll() = 0;

    // The shop zones open the four shop windows through these.
    virtual void LevelUpPickaxe() = 0;
    virtual void LevelUpBag() = 0;
    virtual void LevelUpSkin() = 0;
    virtual void LevelUpGun() = 0;

    // How far down from the screen's top (pixels) the pieces along its top reach: a camera that
    // frames a scene keeps it under them. Nothing without a HUD.
    virtual float TopCover() const { return 0.f; }

    virtual Joy* Stick() const = 0;
    virtual Platform::Transform* InventoryReceivePoint() const = 0;
};

} // namespace Orvane
