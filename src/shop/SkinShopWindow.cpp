/*
 * Fills the skin cards from the shop's catalogue and from the player's bought and worn skins, and
 * handles a purchase or a choice. Init draws a card either as owned or as an offer whose stored
 * action leads to BuySkin. BuySkin and SelectItem both write the Player's state first and run Init
 * last, because Init redraws the cards from that state.
 */
#include "shop/SkinShopWindow.h"

#include "analytics/AnalyticsEvents.h"
#include "economy/ShopManager.h"
#include "platform/scene/SceneReferences.h"
#include "player/Player.h"
#include "shop/ShopButton.h"

namespace Orvane {

using namespace Platform;

namespace {
// The range is checked before the cast, since a negative index turned into size_t would read far
// outside the array.
bool Owned(int32_t index) {
    return index >= 0 && index < Player::SkinCount && Player::BoughtSkins[static_cast<size_t>(index)];
}
} // namespace

void SkinShopWindow::Init() {
    auto shop = ShopManager::Instance();
    if (!shop) return;
    for (size_t i = 0; i < skinButtons.size(); ++i) {
        ShopButton* button = skinButtons[i].Get();
        if (!button) continue;
        auto index = static_cast<int32_t>(i);
        const SkinItem& item = shop->GetSkinItem(index);
        if (Owned(index))
            button->Init(this, item.DisplayName(), item.Icon(), true, index, "");
        else
            button->Init(this,
                         ShopButton::ShopButtonData(item.DisplayName(), item.Icon(), item.GetPrice(),
                                                    item.Price(), "", [this, index] { BuySkin(index); }),
                         true, false, index);
        button->UpdateSelection(index == Player::SelectedSkin());
    }
}

// Empty references are left out, so a place in this list can differ from the skin's index: with
// card 1 missing, skin 2 stands at place 1. Compare a card's Index(), not its place.
std::vector<ShopButton*> SkinShopWindow::Buttons() const {
    std::vector<ShopButton*> buttons;
    for (const auto& b : skinButtons)
        if (ShopButton* button = b.Get()) buttons.push_back(button);
    return buttons;
}

void SkinShopWindow::BuySkin(int32_t index) {
    Purchased();
    if (index >= 0 && index < Player::SkinCount) {
        Player::BoughtSkins[static_cast<size_t>(index)] = true;
        // A bought look is worn at once.
        Player::SetSelectedSkin(index);
    }
    Analytics::AnalyticsEvents::SendSkinPurchase(index);
    Init();
}

void SkinShopWindow::SelectItem(int32_t index) {
    Click();
    for (ShopButton* button : Buttons())
        button->UpdateSelection(button->Index() == index);
    Player::SetSelectedSkin(index);
    Init();
}

void from_json(const Json& j, SkinShopWindow& w) {
    from_json(j, static_cast<ShopWindow&>(w));
    Read(j, "skinButtons", w.skinButtons);
}

} // namespace Orvane
