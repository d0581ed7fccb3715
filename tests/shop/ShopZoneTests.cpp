/*
 * Checks when a shop's zone opens its window, when its marker shows and how often it reports that
 * the miner can afford something. The fixture puts a shop into the HUD world, moves the miner in
 * or out and lets simulated time pass; the tests then read the window, the marker and the recorded
 * analytics. What counts is a stay in the zone: it has to last 0.4 s, and it opens the window a
 * single time. Owned skins, the bought cannon and the pickups in flight are static state, set
 * through their classes and not through the shop under test.
 */
#include "shop/ShopWorld.h"

#include "economy/ShopManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "shop/BagShopWindow.h"
#include "shop/Shop.h"
#include "shop/ShopCannon.h"
#include "shop/SkinShopWindow.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

class ShopZoneTest : public Testing::ShopWorld {
protected:
    Shop& Zone(const char* templateName, const glm::vec3& at) {
        Shop& shop = Make<Shop>(templateName, at);
        Frames(1);
        return shop;
    }
    void Put(const glm::vec3& at) {
        miner->GetTransform().SetPosition(at);
        Frames(2);
    }
    static bool BagWindowShown(GameUI& hud) { return hud.bagShopWindow->window->ActiveSelf(); }
    static bool Marked(const Shop& shop) { return shop.attention->ActiveSelf(); }
    const glm::vec3 inside{6.f, 0.f, 0.f}, outside{0.f, 0.f, 0.f};
};

TEST_F(ShopZoneTest, OpensOnceForEachStopInside) {
    Zone("BagShop", inside);
    Put(inside);
    Seconds(0.3f);
    EXPECT_FALSE(ShopWindow::Opened()) << "not before the miner has stood still for 0.4 s";
    // With the 0.3 s before, the miner has now stood for about 0.5 s, past the 0.4 s wait.
    Seconds(0.2f);
    ASSERT_TRUE(ShopWindow::Opened());
    EXPECT_TRUE(BagWindowShown(*ui));
    ui->bagShopWindow->Close();
    Seconds(2.f);
    EXPECT_FALSE(ShopWindow::Opened()) << "once per stay";

    Put(outside);
    Put(inside);
    Seconds(0.5f);
    EXPECT_TRUE(ShopWindow::Opened()) << "a new stay opens it again";
}

TEST_F(ShopZoneTest, WalkingThroughOpensNothing) {
    Zone("BagShop", inside);
    // Across the pad, past the counter's end.
    Put({6.f, 0.f, -3.f});
    engine.GetInput().InjectStick(glm::vec2(0.f, 1.f));
    Seconds(1.5f);
    // An empty value lets go of the stick; the miner then spends a second beyond the zone, which
    // must not count as a stop in it.
    engine.GetInput().InjectStick(std::nullopt);
    ASSERT_GT(miner->GetTransform().Position().z, 2.f) << "the miner walked past the zone";
    Seconds(1.f);
    EXPECT_FALSE(ShopWindow::Opened());
}

TEST_F(ShopZoneTest, WaitsForFlyingPickupsAndForAnotherOpenWindow) {
    Zone("BagShop", inside);
    Player::SetReceivingResources(2);
    Put(inside);
    Seconds(1.f);
    EXPECT_FALSE(ShopWindow::Opened());
    Player::SetReceivingResources(0);
    Seconds(0.5f);
    ASSERT_TRUE(BagWindowShown(*ui)) << "the countdown starts once the last pickup arrived";
    ui->bagShopWindow->Close();

    // The window opens once per stay, so the miner has to leave first. The skin window opens
    // before he returns, so that it already blocks when the new stay begins.
    Put(outside);
    ui->LevelUpSkin();
    Put(inside);
    Seconds(1.f);
    EXPECT_FALSE(BagWindowShown(*ui)) << "not while another window is open";
    ui->skinShopWindow->Close();
    Seconds(0.5f);
    EXPECT_TRUE(BagWindowShown(*ui));
}

TEST_F(ShopZoneTest, TheMarkerShowsWhileSomethingHereIsAffordable) {
    auto shop = ShopManager::Instance();
    Shop& bag = Zone("BagShop", {0.f, 0.f, 20.f});
    Shop& pickaxe = Zone("PickaxeShop", {6.f, 0.f, 20.f});
    Shop& skin = Zone("SkinShop", {12.f, 0.f, 20.f});
    Shop& gun = Zone("GunShop", {18.f, 0.f, 20.f});
    // The first cannon is free: owned, it leaves the others to call for attention.
    ShopCannon::SetBought(0);
    EXPECT_FALSE(Marked(bag));
    miner->SetPickaxeLevel(shop->MaxPickaxeLevel());
    miner->Inventory().Add({Currency::Coins, 100000});
    miner->Inventory().Add({Currency::Emeralds, 100000});
    Frames(2);
    EXPECT_TRUE(Marked(bag));
    EXPECT_TRUE(Marked(skin));
    EXPECT_TRUE(Marked(gun));
    EXPECT_FALSE(Marked(pickaxe)) << "the last level: nothing more to buy, however much is held";

    Player::BoughtSkins.fill(true);
    miner->SetBagLevel(shop->MaxBagLevel());
    // Taking one coin leaves 99999 and makes a change of inventory after the skins and the bag
    // level were set, while the cannon stays affordable.
    miner->Inventory().Subtract({Currency::Coins, 1});
    Frames(2);
    EXPECT_FALSE(Marked(skin)) << "every skin owned";
    EXPECT_FALSE(Marked(bag));
    EXPECT_TRUE(Marked(gun));
    miner->Inventory().Subtract({Currency::Coins, 100000});
    miner->Inventory().Subtract({Currency::Emeralds, 100000});
    Frames(2);
    EXPECT_FALSE(Marked(gun));
}

TEST_F(ShopZoneTest, EnoughGemsAtMostEveryFiveSecondsAndNotJustAfterTheLoad) {
    auto shop = ShopManager::Instance();
    // The clock is run past five seconds before the load, so that the silence checked below comes
    // from the fresh level and not from a clock still near zero.
    Seconds(6.f);
    LoadLevel(Json::parse(
                  R"({"objects": [{"template": "Player", "name": "Miner"}, {"template": "HUD", "name": "HUD"},
                                          {"template": "GunShop", "name": "Cannon Shop", "position": [6, 0, 0]}]})"),
              2);
    Frames(1);
    miner = Player::Instance();
    auto gems = [this] {
        int n = 0;
        for (const auto& name : EventNames())
            n += name == "EnoughGems" ? 1 : 0;
        return n;
    };
    miner->Inventory().Add({Currency::Coins, shop->GetUpgradePrice(0)->Count()});
    Seconds(1.f);
    EXPECT_EQ(gems(), 0) << "too soon after the level loaded";
    Seconds(2.5f);
    // Stone changes the inventory but not the coins. The eight adds fall 3.5 to 7.0 s after the
    // coins came; if the first one reports, the next report is due from 8.5 s, and the add after
    // the loop comes at about 9.0 s.
    for (int i = 0; i < 8; ++i) {
        miner->Inventory().Add({Currency::Stone, 1});
        Seconds(0.5f);
    }
    EXPECT_EQ(gems(), 1) << "changes in quick succession";
    Seconds(1.5f);
    miner->Inventory().Add({Currency::Stone, 1});
    Frames(3);
    EXPECT_EQ(gems(), 2);
    const AnalyticsParameters& keys = analytics->events.back().second;
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0].key, "BC");
    EXPECT_EQ(keys[4], (AnalyticsParameter{"GC", 0}));
}

} // namespace
} // namespace Orvane
