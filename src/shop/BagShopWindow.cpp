/*
 * Offers the bag level after the miner's current one and, once it is bought, raises the level and
 * builds the offer again for the level that follows.
 */
#include "shop/BagShopWindow.h"

#include "analytics/AnalyticsEvents.h"
#include "economy/ShopManager.h"
#include "platform/scene/SceneReferences.h"
#include "player/Player.h"
#include "shop/LevelOffer.h"

namespace Orvane {

using namespace Platform;

void BagShopWindow::Init() {
    Player* miner = Player::Instance();
    auto shop = ShopManager::Instance();
    ShopButton* button = bagButton.Get();
    if (!miner || !shop || !button) return;
    int32_t level = miner->BagLevel();
    // Levels count from 1 and catalogue items from 0, so level - 1 is the owned bag and level the
    // next one: at level 1, items 0 and 1.
    ShowLevelOffer(*this, *button, shop->GetBagItem(level - 1), shop->GetBagItem(level),
                   [this] { LevelUpBag(); });
}

std::vector<ShopButton*> BagShopWindow::Buttons() const {
    if (ShopButton* b = bagButton.Get()) return {b};
    return {};
}

void BagShopWindow::LevelUpBag() {
    Player* miner = Player::Instance();
    if (!miner) return;
    miner->SetBagLevel(miner->BagLevel() + 1);
    Analytics::AnalyticsEvents::SendBackpackPurchase();
    Init();
}

void from_json(const Json& j, BagShopWindow& w) {
    from_json(j, static_cast<ShopWindow&>(w));
    Read(j, "bagButton", w.bagButton);
}

} // namespace Orvane
