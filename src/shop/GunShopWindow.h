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

    // What a cannon fires: the damage of one pellet, shots a second (not the pause between them) and
    // the pellets of one shot.
    struct Stats {
        float damage = 0.f;
        float fireDelay = 0.f;
        int32_t pellets = 1;
        bool operator==(const Stats&) const = default;
    };
    // "{damage} DAMAGE\n{shots} SHOTS A SECOND\n{n} PELLETS A SHOT", damage and shots with two decimals.
    static std::string StatsText(const Stats& stats);
    // What taking `to` instead of `from` changes, a line for each figure that differs; the stats
    // themselves when nothing does.
    static std::string ChangeText(const Stats& from, const Stats& to);
    // The cannon of that catalogue index at the current upgrade level; one pellet a shot when the
    // level has no cannon to count its muzzles.
    static Stats StatsOf(int32_t index);

protected:
    void UpdateTutorialArrows() override;
};

void from_json(const Platform::Json& j, GunShopWindow& window);

} // namespace Orvane
