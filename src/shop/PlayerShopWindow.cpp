/*
 * Keeps one card in step with the miner's pickaxe level. Init reads the level and hands two
 * neighbouring catalogue entries to ShowLevelOffer, whose card runs LevelUpPickaxe once the price
 * is paid. That raises the level and calls Init again, so the same card moves on to the following
 * offer.
 */
#include "shop/PlayerShopWindow.h"

#include "analytics/AnalyticsEvents.h"
#include "economy/ShopManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "player/Player.h"
#include "shop/LevelOffer.h"

namespace Orvane {

using namespace Platform;

void PlayerShopWindow::Init() {
    Player* miner = Player::Instance();
    auto shop = ShopManager::Instance();
    ShopButton* button = pickaxeButton.Get();
    if (!miner || !shop || !button) return;
    int32_t level = miner->PickaxeLevel();
    ShowLevelOffer(*this, *button, shop->GetPickaxeItem(level - 1), shop->GetPickaxeItem(level),
                   [this] { LevelUpPickaxe(); });
}

std::vector<ShopButton*> PlayerShopWindow::Buttons() const {
    if (ShopButton* b = pickaxeButton.Get()) return {b};
    return {};
}

// BuyClick has already taken the price, so nothing is charged here. On the tutorial step the
// window closes first, yet the level still rises below.
void PlayerShopWindow::LevelUpPickaxe() {
    if (ShopWindow::TutorialStep() == TutorialStep && OnTutorialLevel()) {
        NextTutorialStep();
        Close();
    }
    Player* miner = Player::Instance();
    if (!miner) return;
    miner->SetPickaxeLevel(miner->PickaxeLevel() + 1);
    Analytics::AnalyticsEvents::SendPickaxeUpgrade();
    Init();
}

void PlayerShopWindow::UpdateTutorialArrows() {
    if (SceneObject* a = tutorialArrow.Get())
        a->SetActive(ShopWindow::TutorialStep() == TutorialStep && OnTutorialLevel());
}

void from_json(const Json& j, PlayerShopWindow& w) {
    from_json(j, static_cast<ShopWindow&>(w));
    Read(j, "pickaxeButton", w.pickaxeButton);
    Read(j, "tutorialArrow", w.tutorialArrow);
}

} // namespace Orvane
