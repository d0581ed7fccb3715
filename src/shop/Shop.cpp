/*
 * Turns a miner standing still in a zone into an opened shop window, and inventory changes into a
 * marker. OnFixedStep decides whether the zone is occupied and resets the countdown whenever that
 * flips; OnUpdate runs the countdown, and OpenWindow asks the HUD for the window matching
 * shopType. Separately, the inventory's change event starts UpdateAttention, which tests
 * affordability a frame later.
 */
#include "shop/Shop.h"

#include "analytics/AnalyticsEvents.h"
#include "core/IHud.h"
#include "economy/ShopManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "platform/time/Time.h"
#include "player/Player.h"
#include "shop/ShopCannon.h"
#include "shop/ShopWindow.h"
#include "world/SpaceChecker.h"

#include <fmt/format.h>

namespace Orvane {

using namespace Platform;

void Shop::Subscribe() {
    // With no miner yet at OnEnable this does nothing, and OnStart tries again; the flag keeps the
    // handler from being added twice.
    Player* miner = Player::Instance();
    if (!miner || subscribed) return;
    listening = &miner->Inventory();
    listening->OnChanged().Add(this, &Shop::OnInventoryChanged);
    subscribed = true;
}

void Shop::OnEnable() {
    Subscribe();
}

void Shop::OnDisable() {
    if (subscribed && Player::Instance() && listening)
        listening->OnChanged().Remove(this, &Shop::OnInventoryChanged);
    subscribed = false;
    listening = nullptr;
}

void Shop::OnStart() {
    Subscribe();
    if (Player* miner = Player::Instance()) OnInventoryChanged(miner->Inventory(), {});
}

void Shop::OnFixedStep() {
    bool old = entered;
    // Occupancy is worked out afresh each step, so an idle checker or a miner on the move counts
    // as having left.
    entered = false;
    SpaceChecker* checker = spaceChecker.Get();
    if (!checker || !checker->Checking()) return;
    for (Collider* c : checker->Colliders()) {
        if (!c || c->Owner().Tag() != "Player") continue;
        // The zone counts only a miner who has stopped.
        if (Player* miner = Player::Instance(); miner && miner->SpeedKoeff() <= 0.f) entered = true;
        break;
    }
    if (entered != old) {
        opened = false;
        timer = OpenTimeout;
    }
}

void Shop::OnUpdate() {
    // Here opened means that the countdown has begun, not that a window is showing. It does not
    // begin while the miner is still receiving resources.
    if (entered && !opened && Player::ReceivingResources() <= 0) {
        opened = true;
        timer = OpenTimeout;
    }
    if (!opened || ShopWindow::Opened()) return;
    // OpenWindow leaves the timer at -2, which fails both tests, so nothing more happens until
    // OnFixedStep sees the occupancy change and restores 0.4.
    if (timer > 0.f)
        timer -= Time::DeltaTime();
    else if (timer > -1.f)
        OpenWindow();
}

void Shop::OpenWindow() {
    // Once per stay: walking on re-arms it.
    timer = -2.f;
    IHud* ui = IHud::Instance();
    if (!ui) return;
    switch (shopType) {
    case ShopType::Pickaxe:
        ui->LevelUpPickaxe();
        break;
    case ShopType::Bag:
        ui->LevelUpBag();
        break;
    case ShopType::Gun:
        ui->LevelUpGun();
        break;
    case ShopType::Skin:
        ui->LevelUpSkin();
        break;
    }
}

void Shop::OnInventoryChanged(IInventory& sender, CurrencyValue) {
    if (attention) StartSequence(UpdateAttention(sender));
}

bool Shop::Affordable(const IInventory& inventory) const {
    auto shop = ShopManager::Instance();
    Player* miner = Player::Instance();
    if (!shop || !miner) return false;
    switch (shopType) {
    case ShopType::Pickaxe:
        return miner->PickaxeLevel() < shop->MaxPickaxeLevel() &&
               shop->CanBuyPickaxe(miner->PickaxeLevel(), inventory);
    case ShopType::Bag:
        return miner->BagLevel() < shop->MaxBagLevel() && shop->CanBuyBag(miner->BagLevel(), inventory);
    // The comparison includes step 5 itself, so on the tutorial level the marker can first show at
    // step 6.
    case ShopType::Gun:
        // The first level's tutorial brings the player to the cannons in its own time.
        if (ShopWindow::TutorialStep() <= GunAttentionStep && ShopWindow::OnTutorialLevel()) return false;
        for (int32_t i = 0; i < shop->MaxGunItems(); ++i)
            if (!ShopCannon::Bought(i) && shop->CanBuyGun(i, inventory)) return true;
        return false;
    case ShopType::Skin:
        for (int32_t i = 0; i < shop->MaxSkinItems() && i < Player::SkinCount; ++i)
            if (!Player::BoughtSkins[static_cast<size_t>(i)] && shop->CanBuySkin(i, inventory)) return true;
        return false;
    }
    return false;
}

// A purchase takes its price entries one by one and raises the level only afterwards. Waiting a
// frame lets all of that finish, so the marker is not judged by a state between payment and level.
Sequence Shop::UpdateAttention(IInventory& sender) {
    co_await Wait::NextFrame();
    if (SceneObject* marker = attention.Get()) marker->SetActive(Affordable(sender));
    co_await Wait::NextFrame();
    if (shopType == ShopType::Gun) SendEnoughGems(sender);
}

void Shop::SendEnoughGems(const IInventory& sender) {
    auto shop = ShopManager::Instance();
    // Only a sent event moves lastSentEvent, so a check that finds too few gems does not use up
    // the interval. After one sent at 12 s, the next must wait until the clock is past 17 s.
    float now = Time::Now();
    if (now - lastSentEvent <= EnoughGemsInterval || Time::TimeSinceLevelLoad() <= EnoughGemsLoadDelay)
        return;
    if (!shop || !shop->CanBuyUpgrade(ShopCannon::UpgradeLevel(), sender)) return;
    lastSentEvent = now;
    Analytics::AnalyticsEvents::SendEnoughGems();
}

// Takes a number or a name. The names stand in enum order, so "Gun" at index 2 becomes
// ShopType::Gun; anything else throws and leaves type unchanged.
void from_json(const Json& j, Shop::ShopType& type) {
    static constexpr const char* names[] = {"Pickaxe", "Bag", "Gun", "Skin"};
    if (j.is_number_integer()) {
        int value = j.get<int>();
        if (value < 0 || value > 3)
            throw Json::type_error::create(302, fmt::format("not a shop type: {}", value), &j);
        type = static_cast<Shop::ShopType>(value);
        return;
    }
    std::string name = j.get<std::string>();
    for (int i = 0; i < 4; ++i)
        if (name == names[i]) {
            type = static_cast<Shop::ShopType>(i);
            return;
        }
    throw Json::type_error::create(302, fmt::format("unknown shop type \"{}\"", name), &j);
}

void from_json(const Json& j, Shop& shop) {
    Read(j, "shopType", shop.shopType);
    Read(j, "spaceChecker", shop.spaceChecker);
    Read(j, "attention", shop.attention);
}

} // namespace Orvane
