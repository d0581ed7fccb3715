/*
 * Offers the next gun upgrade in a popup when the miner interacts, and shows a marker while that
 * upgrade can be bought. ShowPopups stores the price and builds the deal, whose callback leads to
 * UpgradeGun, which charges that stored price. Separately, inventory changes start
 * AttentionUpdate, which sets the marker a frame later. The inventory subscription begins on
 * enabling, or at the start if there was no miner yet, and ends on disabling.
 */
#include "shop/GunUpgrader.h"

#include "analytics/AnalyticsEvents.h"
#include "battle/Gun.h"
#include "core/DealRequest.h"
#include "core/IHud.h"
#include "core/TutorialSteps.h"
#include "core/Utils.h"
#include "economy/ShopManager.h"
#include "persistence/SaveLoadManager.h"
#include "platform/scene/SceneReferences.h"
#include "player/Player.h"

#include <memory>

namespace Orvane {

using namespace Platform;
using Cannon::Gun;

void GunUpgrader::Subscribe() {
    Player* miner = Player::Instance();
    // OnEnable and OnStart both come here; the flag makes the second call do nothing, so the
    // handler is not added twice.
    if (!miner || subscribed) return;
    miner->Inventory().OnChanged().Add(this, &GunUpgrader::OnInventoryChanged);
    subscribed = true;
}

void GunUpgrader::OnStart() {
    Subscribe();
    // No currency has changed here; the call with a zero amount gives the marker its first state.
    if (Player* miner = Player::Instance()) OnInventoryChanged(miner->Inventory(), {Currency::Coins, 0});
}

void GunUpgrader::OnEnable() {
    Subscribe();
}

void GunUpgrader::OnDisable() {
    StopAction();
    if (subscribed && Player::Instance())
        Player::Instance()->Inventory().OnChanged().Remove(this, &GunUpgrader::OnInventoryChanged);
    subscribed = false;
}

bool GunUpgrader::DoAction(IInteractor&) {
    if (IsActiveAndEnabled()) ShowPopups();
    return false;
}

void GunUpgrader::StopAction() {
    if (!currentPopup) return;
    if (IHud* hud = IHud::Instance()) hud->PopupClose(&Owner());
    currentPopup = nullptr;
}

void GunUpgrader::ShowPopups() {
    if (Player::ReceivingResources() > 0) return;
    if (IPopup* shown = currentPopup.Get(); shown && shown->Visible()) return;
    Gun* gun = Gun::Instance();
    Player* miner = Player::Instance();
    auto shop = ShopManager::Instance();
    IHud* hud = IHud::Instance();
    if (!gun || !miner || !shop || !hud) return;
    // Past the last authored upgrade there is nothing more to offer.
    const CurrencyValue* price = shop->GetUpgradePrice(gun->UpgradeLevel);
    if (!price) return;
    upgradePrice = *price;
    bool canUpgrade = miner->Inventory().GetCurrency(upgradePrice.Currency()) >= upgradePrice.Count();
    // The popup may outlive this component; the Ref then reads as empty and the callback does
    // nothing.
    Ref<GunUpgrader> self(this);
    auto request = std::make_shared<DealRequest>(
        &Owner(), std::vector<Currency>{upgradePrice.Currency()}, std::vector<int32_t>{upgradePrice.Count()},
        std::vector<bool>{canUpgrade}, dealIcon, dealDescription, [self, canUpgrade] {
            if (canUpgrade && self) self->UpgradeGun();
        });
    currentPopup = hud->PopupShow(request, GetTransform().Position());
}

void GunUpgrader::UpgradeGun() {
    Gun* gun = Gun::Instance();
    Player* miner = Player::Instance();
    if (!gun || !miner) return;
    if (IHud* hud = IHud::Instance()) hud->PurchaseAt(GetTransform().Position() + glm::vec3(0.f, 1.2f, 0.f));
    gun->UpgradeLevel += 1;
    gun->EnhancementBought = true;
    // UpgradeLevel has already moved on, so the price must come from the stored copy: going from
    // level 2 to 3 charges the price looked up for 2.
    miner->Inventory().Subtract(upgradePrice);
    Analytics::AnalyticsEvents::SendCannonUpgrade();
    TutorialSteps::Complete(TutorialSteps::GunUpgradedStep);
}

bool GunUpgrader::AttentionWanted(const IInventory& inventory) {
    Gun* gun = Gun::Instance();
    auto shop = ShopManager::Instance();
    if (!gun || !shop) return false;
    // In scene 1 the marker waits for tutorial step 7; in other scenes the step does not matter,
    // so step 3 passes in scene 2.
    bool tutorialDone =
        SaveLoadManager::TutorialStep() >= 7 || Utils::SceneManagement::GetActiveSceneIndex() != 1;
    return shop->CanBuyUpgrade(gun->UpgradeLevel, inventory) && tutorialDone;
}

void GunUpgrader::OnInventoryChanged(IInventory&, CurrencyValue) {
    if (!attention || !IsActiveAndEnabled()) return;
    StartSequence(AttentionUpdate());
}

Sequence GunUpgrader::AttentionUpdate() {
    co_await Wait::NextFrame{};
    // Fetched after the wait, since the miner may have gone in the meantime; without one the
    // marker is hidden.
    Player* miner = Player::Instance();
    if (SceneObject* marker = attention.Get())
        marker->SetActive(miner && AttentionWanted(miner->Inventory()));
}

void from_json(const Json& j, GunUpgrader& upgrader) {
    Read(j, "attention", upgrader.attention);
    // The field is a byte, so the number is read as an int and then narrowed: 0 to 255 keep their
    // value.
    int priority = upgrader.priority;
    Read(j, "priority", priority);
    upgrader.priority = static_cast<uint8_t>(priority);
    Read(j, "dealIcon", upgrader.dealIcon);
    Read(j, "dealDescription", upgrader.dealDescription);
}

} // namespace Orvane
