#pragma once

#include "shop/ShopWindow.h"

#include <vector>

namespace Orvane {

// Sells the miner's skins, one card per skin; an owned skin can be worn.
class SkinShopWindow : public ShopWindow {
public:
    std::vector<Platform::Ref<ShopButton>> skinButtons;

    void Init() override;
    void SelectItem(int32_t index) override;
    std::vector<ShopButton*> Buttons() const override;
    // An offer's action, after the payment.
    void BuySkin(int32_t index);
};

void from_json(const Platform::Json& j, SkinShopWindow& window);

} // namespace Orvane
