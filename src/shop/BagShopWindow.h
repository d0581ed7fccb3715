#pragma once

#include "shop/ShopWindow.h"

namespace Orvane {

// Sells the next bag level.
class BagShopWindow : public ShopWindow {
public:
    Platform::Ref<ShopButton> bagButton;

    void Init() override;
    std::vector<ShopButton*> Buttons() const override;
    // The offer's action, after the payment.
    void LevelUpBag();
};

void from_json(const Platform::Json& j, BagShopWindow& window);

} // namespace Orvane
