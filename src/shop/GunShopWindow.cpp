/*
 * Fills the cannon cards with figures, compared with the cannon in use, and handles buying and
 * selecting. StatsOf gathers the figures from the catalogue, the upgrade level and the level's
 * gun; StatsText and ChangeText turn them into lines through GunData. Buying and selecting can
 * change the current cannon, which the other cards are measured against, so both end in Init to
 * refresh the cards.
 */
#include "shop/GunShopWindow.h"

#include "analytics/AnalyticsEvents.h"
#include "battle/Gun.h"
#include "core/NumberFormat.h"
#include "core/Strings.h"
#include "economy/ShopManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "shop/ShopButton.h"
#include "shop/ShopCannon.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

using namespace Platform;

namespace {
GunData Catalogued(const GunShopWindow::Stats& stats) {
    GunData data;
    // Upgrades make long fractions: two decimals are what a player compares.
    data.damage = std::round(stats.damage * 100.f) / 100.f;
    // Left unrounded: Difference tests the two delays for exact equality to decide whether to
    // print the rate line, and rounding could make different delays look equal.
    data.fireDelay = stats.fireDelay;
    return data;
}
} // namespace

std::string GunShopWindow::StatsText(const Stats& stats) {
    return Catalogued(stats).Difference(nullptr) + "\n" +
           Strings::Plural("shop.pellets", stats.pellets, stats.pellets);
}

std::string GunShopWindow::ChangeText(const Stats& from, const Stats& to) {
    if (from == to) return StatsText(to);
    const GunData next = Catalogued(to);
    // With equal delays this is a single line: damage 10 against 12.5 gives "+2.5 DAMAGE".
    std::string lines = Catalogued(from).Difference(&next);
    if (from.pellets != to.pellets)
        lines += "\n" + Strings::Format("shop.pelletsFromTo", from.pellets, to.pellets);
    return lines;
}

GunShopWindow::Stats GunShopWindow::StatsOf(int32_t index) {
    Stats stats;
    auto shop = ShopManager::Instance();
    // An index outside the catalogue, such as -1, gives the default figures: no damage, no delay,
    // one pellet.
    if (!shop || index < 0 || index >= shop->MaxGunItems()) return stats;
    const GunData& data = shop->GetGunItem(index).Data();
    stats.damage = Cannon::Gun::UpgradedDamage(data.Damage(), ShopCannon::UpgradeLevel());
    stats.fireDelay = data.FireDelay();
    if (const Cannon::Gun* gun = Cannon::Gun::Instance();
        gun && static_cast<size_t>(index) < gun->Guns().size())
        stats.pellets = std::max<int32_t>(1, gun->Guns()[static_cast<size_t>(index)].PelletsPerShot());
    return stats;
}

void GunShopWindow::Init() {
    auto shop = ShopManager::Instance();
    if (!shop) return;
    const int32_t current = ShopCannon::CurrentGun();
    const Stats inUse = StatsOf(current);
    for (size_t i = 0; i < gunButtons.size(); ++i) {
        ShopButton* button = gunButtons[i].Get();
        if (!button) continue;
        auto index = static_cast<int32_t>(i);
        const GunItem& item = shop->GetGunItem(index);
        // The cannon in use says what it fires; every other card what taking it would change.
        const Stats stats = StatsOf(index);
        std::string text = index == current ? StatsText(stats) : ChangeText(inUse, stats);
        // A bought cannon gets a card without a price. Otherwise the card carries an offer whose
        // callback holds its own copy of index, so it still buys this card's cannon after the loop
        // has moved on.
        if (ShopCannon::Bought(index))
            button->Init(this, item.DisplayName(), item.Icon(), true, index, text);
        else
            button->Init(this,
                         ShopButton::ShopButtonData(item.DisplayName(), item.Icon(), item.GetPrice(),
                                                    item.Price(), text, [this, index] { BuyGun(index); }),
                         true, false, index);
        button->UpdateSelection(index == current);
    }
}

std::vector<ShopButton*> GunShopWindow::Buttons() const {
    std::vector<ShopButton*> buttons;
    for (const auto& b : gunButtons)
        if (ShopButton* button = b.Get()) buttons.push_back(button);
    return buttons;
}

void GunShopWindow::BuyGun(int32_t index) {
    Purchased();
    // What the player just paid for is what they want to fire: it goes on at once.
    ShopCannon::SetBought(index);
    ShopCannon::SetCurrentGun(index);
    Analytics::AnalyticsEvents::SendCannonPurchase(index);
    // TutorialStep alone names this class's constant, which hides the inherited function of the
    // same name, hence the qualified call.
    if (ShopWindow::TutorialStep() == TutorialStep && OnTutorialLevel()) {
        NextTutorialStep();
        Close();
    }
    Init();
}

void GunShopWindow::SelectItem(int32_t index) {
    Click();
    for (ShopButton* button : Buttons())
        button->UpdateSelection(button->Index() == index);
    // Choosing the cannon already in use does not set it again.
    if (index != ShopCannon::CurrentGun()) ShopCannon::SetCurrentGun(index);
    Init();
}

void GunShopWindow::UpdateTutorialArrows() {
    // Only the first arrow is used, and the list may be empty.
    if (tutorialArrow.empty()) return;
    if (SceneObject* a = tutorialArrow[0].Get())
        a->SetActive(ShopWindow::TutorialStep() == TutorialStep && OnTutorialLevel());
}

void from_json(const Json& j, GunShopWindow& w) {
    from_json(j, static_cast<ShopWindow&>(w));
    Read(j, "gunButtons", w.gunButtons);
    Read(j, "tutorialArrow", w.tutorialArrow);
}

} // namespace Orvane
