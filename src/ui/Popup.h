#pragma once

#include "core/IHud.h"
#include "core/PopupRequest.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "ui/CurrencyEntry.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace Orvane {

// One pooled screen-space pop-up floating over a world object: input amounts with their icons,
// an output, and a tap that runs the offer. It is never created or destroyed in play, only shown
// and hidden; it is in use while shown.
class Popup : public Platform::Component, public IPopup {
public:
    // How far above its owner a pop-up floats.
    static constexpr float HeightAboveOwner = 2.5f;
    // An amount the miner cannot pay: a red light enough to read on the pop-up's dark panel in every
    // colour vision.
    static constexpr Platform::Color ShortColor{1.f, 0.76f, 0.72f, 1.f};

    std::vector<CurrencyEntry> inEntries;
    std::optional<CurrencyEntry> outEntry;

    const std::shared_ptr<PopupRequest>& CurrentRequest() const override { return currentRequest; }
    bool Visible() const override { return Owner().ActiveSelf(); }

    // Fills the slots from the request and shows the pop-up.
    void Set(std::shared_ptr<PopupRequest> request);
    // Bound to the pop-up's button: the offer's action, the click feedback, then the owner's
    // pop-ups close.
    void Click() override;
    void Hide();
    // Puts the pop-up's pivot at the screen point of a world position.
    void PlaceAt(const glm::vec3& world);

protected:
    void OnEnable() override;
    void OnAfterUpdate() override;

private:
    std::shared_ptr<PopupRequest> currentRequest;
};

void from_json(const Platform::Json& j, Popup& popup);

} // namespace Orvane
