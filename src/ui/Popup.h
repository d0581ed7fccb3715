#pragma once

#include "core/IHud.h"
#include "core/PopupRequest.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/StackLayout.h"
#include "ui/CurrencyEntry.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <set>
#include <string>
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
    // The price's pill: green while every amount can be paid, a dark red while one cannot; both
    // dark enough for the figures' contrast.
    static constexpr Platform::Color PayColor{0.14f, 0.47f, 0.22f, 1.f};
    static constexpr Platform::Color ShortPillColor{0.4f, 0.14f, 0.12f, 1.f};
    // The pickaxe notice's plate: a sign of what is needed, unlike the offers and the HUD's buttons.
    static constexpr Platform::Color NoticeColor{0.3f, 0.09f, 0.08f, 0.92f};

    std::vector<CurrencyEntry> inEntries;
    std::optional<CurrencyEntry> outEntry;
    // The price's pill and its row, and the pop-up's own row; absent on the notice.
    Platform::Ref<Platform::Image> pricePill;
    Platform::Ref<Platform::HorizontalLayout> priceRow, row;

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
    // How long a pop-up's punch lasts as it shows, and how long a new offer pulses after it.
    static constexpr float PunchTime = 0.2f, FirstPulseTime = 1.5f;
    // The offers shown so far in this run, by owner and kind.
    static std::set<std::string>& OffersSeen();

protected:
    void OnEnable() override;
    void OnAfterUpdate() override;

private:
    std::shared_ptr<PopupRequest> currentRequest;
    // The offer shows for the first time: it pulses to be noticed, longer than a pop-up's punch.
    bool firstShow = false;
    float pulseLeft = 0.f;
    // The HUD's bands, asked every frame; kept, so that asking allocates nothing.
    std::vector<Platform::Rect> bands;
    void Pulse();
};

void from_json(const Platform::Json& j, Popup& popup);

} // namespace Orvane
