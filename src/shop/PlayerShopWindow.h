#pragma once

#include "shop/ShopWindow.h"

namespace Orvane {

// Sells the next pickaxe level.
class PlayerShopWindow : public ShopWindow {
public:
    // The tutorial step that has the player buy a pickaxe.
    static constexpr int32_t TutorialStep = 7;

    Platform::Ref<ShopButton> pickaxeButton;
    Platform::Ref<Platform::SceneObject> tutorialArrow;

    void Init() override;
    std::vector<ShopButton*> Buttons() const override;
    // The offer's action, after the payment.
    void LevelUpPickaxe();

protected:
    void UpdateTutorialArrows() override;
};

void from_json(const Platform::Json& j, PlayerShopWindow& window);

} // namespace Orvane
