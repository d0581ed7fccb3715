#pragma once

#include "shop/ShopWindow.h"

#include <string>
#include <vector>

namespace Orvane {

// Sells the cannons, one card per cannon; an owned cannon can be selected.
class GunShopWindow : public ShopWindow {
public:
    // The tutorial step that has the player buy a cannon.
    static constexpr int32_t TutorialStep = 3;
    std::vector<Platform::Ref<ShopButton>> gunButtons;
    std::vector<Platform::Ref<Platform::SceneObject>> tutorialArrow;

    void Init() override;
    void SelectItem(int32_t index) override;
    std::vector<ShopButton*> Buttons() const override;
    // An offer's action, after the payment.
    void BuyGun(int32_t index);

    // "{damage} DAMAGE\n{shots} SHOTS A SECOND", both with two decimals.
    static std::string StatsText(float damage, float fireDelay);

protected:
    void UpdateTutorialArrows() override;
};

void from_json(const Platform::Json& j, GunShopWindow& window);

} // namespace Orvane
