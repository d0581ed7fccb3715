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

namespace Orvane {

using namespace Platform;

std::string GunShopWindow::StatsText(float damage, float fireDelay) {
    return Strings::Format("shop.gunStats", NumberFormat::Fixed2(damage),
                           NumberFormat::Fixed2(fireDelay > 0.f ? 1.f / fireDelay : 0.f));
}

void GunShopWindow::Init() {
    auto shop = ShopManager::Instance();
    if (!shop) return;
    int32_t upgrades = ShopCannon::UpgradeLevel();
    int32_t current = ShopCannon::CurrentGun();
    for (size_t i = 0; i < gunButtons.size(); ++i) {
        ShopButton* button = gunButtons[i].Get();
        if (!button) continue;
        auto index = static_cast<int32_t>(i);
        const GunItem& item = shop->GetGunItem(index);
        std::string text =
            StatsText(Cannon::Gun::UpgradedDamage(item.Data().Damage(), upgrades), item.Data().FireDelay());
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
    if (index != ShopCannon::CurrentGun()) ShopCannon::SetCurrentGun(index);
    Init();
}

void GunShopWindow::UpdateTutorialArrows() {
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
