/*
 * Tests the point where the miner buys cannon upgrades, from the offer in a popup to the payment
 * and the analytics event. Each test sets the cannon's level and the miner's balance, and then
 * reads the upgrader's popup and attention mark. The level doubles as the index of the next price,
 * so a cannon at level 10 pays the price at index 10. The mark is read after two frames, while the
 * popup is read straight after the call that opens or closes it.
 */
#include "analytics/AnalyticsFacts.h"
#include "analytics/RecordingAnalyticsService.h"
#include "battle/Gun.h"
#include "core/PopupRequest.h"
#include "economy/ShopManager.h"
#include "platform/scene/Templates.h"
#include "shop/GunUpgrader.h"
#include "ui/HudWorld.h"
#include "ui/Popup.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;
using Cannon::Gun;

class GunUpgraderTest : public Testing::HudWorld {
protected:
    // The members below are initialised before this body runs, so the cannon, the upgrader and the
    // recorder all exist when the recorder is installed and the first frame passes.
    GunUpgraderTest() : HudWorld(true) {
        Platform::AnalyticsService::Install(service);
        Frames();
    }

    // Keeps the order of the parameters, so comparing the result pins their order as well as their
    // names.
    std::vector<std::string> Keys(const Platform::AnalyticsParameters& parameters) const {
        std::vector<std::string> keys;
        for (const auto& p : parameters)
            keys.push_back(p.key);
        return keys;
    }

    // Members are initialised in the order written, which puts the cannon in the scene before the
    // upgrader.
    Gun& gun = *Instantiate("Cannon", {0.f, 0.f, -40.f}).GetComponent<Gun>();
    GunUpgrader& upgrader = *Instantiate("GunUpgrader", {3.f, 0.f, 0.f}).GetComponent<GunUpgrader>();
    std::shared_ptr<RecordingAnalyticsService> service = std::make_shared<RecordingAnalyticsService>();
};

TEST_F(GunUpgraderTest, AnUnaffordableDealShowsGreyedAndConfirmingItDoesNothing) {
    // One coin short of the first upgrade.
    const int32_t first = ShopManager::Instance()->GetUpgradePrice(0)->Count();
    // The first two counts are coins and emeralds.
    miner->Inventory().Set({first - 1, 0, 0, 0});
    Frames(2);
    EXPECT_FALSE(upgrader.attention->ActiveSelf());
    EXPECT_FALSE(upgrader.DoAction(*miner)) << "the miner never swings at the point";
    IPopup* popup = upgrader.CurrentPopup();
    ASSERT_TRUE(popup && popup->Visible());
    EXPECT_EQ(popup->CurrentRequest()->InAmount, std::vector<int32_t>{first});
    EXPECT_EQ(popup->CurrentRequest()->Interactable, std::vector<bool>{false});
    // The click is sent although the offer is marked as not interactable. Level, coins and the
    // event list must all stay as they were, so a refused purchase is not reported either.
    popup->Click();
    EXPECT_EQ(gun.UpgradeLevel, 0);
    EXPECT_EQ(miner->Inventory().GetCurrency(Currency::Coins), first - 1);
    EXPECT_TRUE(service->events.empty());
}

TEST_F(GunUpgraderTest, PayingUpgradesTheCannonUnlocksABattleAndReportsIt) {
    // The first upgrade paid in emeralds, then one that is out of reach.
    auto shop = ShopManager::Instance();
    gun.UpgradeLevel = 10;
    ASSERT_EQ(shop->GetUpgradePrice(10)->Currency(), Currency::Emeralds);
    const int32_t price = shop->GetUpgradePrice(10)->Count();
    // Four emeralds will be left over; this makes sure they cannot pay for the next upgrade, which
    // the check on the attention mark at the end relies on.
    ASSERT_GT(shop->GetUpgradePrice(11)->Count(), 4);
    miner->Inventory().Set({0, price + 4, 0, 0});
    Frames(2);
    EXPECT_TRUE(upgrader.attention->ActiveSelf());
    upgrader.ShowPopups();
    ASSERT_TRUE(upgrader.CurrentPopup());
    upgrader.CurrentPopup()->Click();
    EXPECT_EQ(gun.UpgradeLevel, 11);
    EXPECT_TRUE(gun.EnhancementBought);
    EXPECT_EQ(miner->Inventory().GetCurrency(Currency::Emeralds), 4) << "the price is taken once";
    ASSERT_EQ(service->events.size(), 1u);
    EXPECT_EQ(service->events[0].first, "CannonUpgrade");
    EXPECT_EQ(Keys(service->events[0].second), (std::vector<std::string>{"BC", "LVL", "Plvl", "Clvl", "GC"}));
    // The event carries the state after the purchase: Clvl is the new level 11 and GC the 4
    // emeralds left, so it has to be built after the level is raised and the price is taken.
    EXPECT_EQ(service->events[0].second[3].value, Platform::AnalyticsValue(int32_t{11}));
    EXPECT_EQ(service->events[0].second[4].value, Platform::AnalyticsValue(int32_t{4}));
    Frames(2);
    EXPECT_FALSE(upgrader.attention->ActiveSelf()) << "the next one costs more than is left";
    // Leaving the point closes its offer.
    upgrader.ShowPopups();
    upgrader.HideRequirements();
    EXPECT_EQ(upgrader.CurrentPopup(), nullptr);
}

TEST_F(GunUpgraderTest, ShotsBombsAndTheLastUpgradeLeaveThePointAlone) {
    // The point is hit for many times its 100 HP and told to die, and must keep full health and
    // stay in the scene.
    upgrader.Damage(1000.f);
    upgrader.DamageStraight(1000.f);
    upgrader.Death();
    EXPECT_FLOAT_EQ(upgrader.HP(), 100.f);
    EXPECT_FALSE(upgrader.Dead());
    EXPECT_TRUE(upgrader.Owner().Alive());
    // Past the last authored price there is nothing to offer.
    gun.UpgradeLevel = 99;
    // The balance is ample, so a missing offer can come just from the missing price and not from a
    // lack of money.
    miner->Inventory().Set({10000, 10000, 0, 0});
    upgrader.ShowPopups();
    EXPECT_EQ(upgrader.CurrentPopup(), nullptr);
    Frames(2);
    EXPECT_FALSE(upgrader.attention->ActiveSelf());
}

} // namespace
} // namespace Orvane
