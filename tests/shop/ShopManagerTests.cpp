/*
 * Tests the shop catalogue: how a level is turned into an entry, when a price can be paid, how the
 * difference between two items is worded, and how a catalogue is loaded. The lookup and price
 * tests parse a small catalogue of their own, so their numbers do not depend on the packaged one.
 * The last test goes through the resource loader instead.
 */
#include "TestWorld.h"
#include "economy/Inventory.h"
#include "platform/resources/Resources.h"
#include "shop/ShopManager.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

class ShopManagerTest : public Testing::WorldTest {
protected:
    // Returns a fresh catalogue by value, so tests share nothing. It has three pickaxes, two bags
    // and one upgrade price. The first pickaxe has no price, which stands for an empty price list.
    static ShopManager Catalogue() {
        return Json::parse(R"({
            "pickaxeItems": [{"data": {"damage": 1}}, {"data": {"damage": 2}, "price": [{"currency": "Coins", "count": 50}]},
                             {"data": {"damage": 4}, "price": [{"currency": "Coins", "count": 5}, {"currency": "Stone", "count": 9}]}],
            "bagItems": [{"data": {"capacity": 3}}, {"data": {"capacity": 5}}],
            "gunItems": [{"data": {"damage": 1, "fireDelay": 1}}],
            "upgradePrices": [{"currency": "Emeralds", "count": 4}],
            "skinItems": [{}]
        })")
            .get<ShopManager>();
    }
};

TEST_F(ShopManagerTest, LookupsClampToTheList) {
    ShopManager shop = Catalogue();
    EXPECT_EQ(shop.MaxPickaxeLevel(), 3);
    struct Case {
        int level, damage;
    };
    // The three damages differ, so each result tells which entry was picked: -1 falls back to
    // index 0, while 3 and 7 stop at index 2.
    for (Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{3, 4}, Case{7, 4}})
        EXPECT_EQ(shop.GetPickaxeItem(c.level).Data().Damage(), c.damage) << c.level;
    EXPECT_EQ(shop.GetBagItem(-5).Data().Capacity(), 3);
    EXPECT_EQ(shop.GetBagItem(9).Data().Capacity(), 5);
    // The offer for the last level is the entry in hand: there is no further level.
    EXPECT_EQ(&shop.GetBagItem(2 - 1), &shop.GetBagItem(2));
    EXPECT_EQ(shop.GetUpgradePrice(1), nullptr) << "upgrade prices are not clamped";
}

TEST_F(ShopManagerTest, AffordabilityChecksEveryPriceEntry) {
    ShopManager shop = Catalogue();
    // The first purse is one coin short of the 50 for the second pickaxe. The other has exactly 50
    // coins and 4 emeralds but no stone, so the 9 stone of the third pickaxe stop it although its
    // 5 coins are covered.
    Inventory poor(49, 0, 0, 9), rich(50, 4, 0, 0);
    EXPECT_TRUE(shop.CanBuyPickaxe(0, poor)) << "an empty price is always affordable";
    EXPECT_FALSE(shop.CanBuyPickaxe(1, poor));
    EXPECT_TRUE(shop.CanBuyPickaxe(1, rich));
    EXPECT_FALSE(shop.CanBuyPickaxe(2, rich)) << "the second entry is short";
    EXPECT_TRUE(shop.CanBuyUpgrade(0, rich));
    EXPECT_FALSE(shop.CanBuyUpgrade(0, poor));
    // A price that does not exist means there is nothing to buy; it is not treated like an empty
    // price, which is always affordable.
    EXPECT_FALSE(shop.CanBuyUpgrade(1, rich));
}

TEST_F(ShopManagerTest, DifferenceTexts) {
    // Default values serve as the items in hand: damage 1 for the pickaxe and the gun, capacity 3
    // for the bag.
    PickaxeData pick1, pick3;
    pick3.damage = 3;
    BagData bag3, bag5;
    bag5.capacity = 5;
    GunData gun, faster, stronger;
    faster.damage = 1.5f;
    faster.fireDelay = 0.8f;
    stronger.damage = 2.f;
    EXPECT_EQ(pick1.Difference(&pick3), "+2 DAMAGE");
    EXPECT_EQ(bag3.Difference(&bag5), "+2 CAPACITY");
    // An item of another kind gives an empty text and not an error.
    EXPECT_EQ(pick1.Difference(&bag5), "");
    EXPECT_EQ(bag3.Difference(nullptr), "");
    EXPECT_EQ(gun.Difference(&faster), "+0.5 DAMAGE\n+1.25% RATE OF FIRE");
    // The fire delay is unchanged here, so its line is left out.
    EXPECT_EQ(gun.Difference(&stronger), "+1 DAMAGE");
    // With nothing to compare against, a gun describes its own values, whereas a bag returns an
    // empty text.
    EXPECT_EQ(faster.Difference(nullptr), "1.5 DAMAGE\n0.80s RATE OF FIRE");
    EXPECT_EQ(SkinData().Difference(&gun), "");
}

TEST_F(ShopManagerTest, ThePackagedCatalogueLoadsAndAnEmptyListIsRefused) {
    auto shop = ShopManager::Instance();
    ASSERT_TRUE(shop);
    EXPECT_GE(shop->MaxPickaxeLevel(), 1);
    EXPECT_EQ(shop->GetPickaxeItem(0).Data().Damage(), 1);
    // Registers the text under a resource path so that Load can find it. The bag, gun and skin
    // lists have one entry each, which keeps them from being refused as empty themselves.
    Resources::ProvideJson("Shop/Empty",
                           Json::parse(R"({"pickaxeItems": [], "bagItems": [{}], "gunItems": [{}],
                                                       "skinItems": [{}]})"));
    EXPECT_THROW(Resources::Load<ShopManager>("Shop/Empty"), DataError);
}

} // namespace
} // namespace Orvane
