/*
 * Checks the shop: finding items by level, deciding what an inventory can pay for, and the texts
 * for item differences and prices. The lookup and affordability tests parse a small catalogue from
 * JSON, so their expected numbers can be read off that text, while the two tests on the packaged
 * catalogue go through ShopManager::Instance. Levels are zero-based indexes into the lists.
 */
#include "TestWorld.h"
#include "core/NumberFormat.h"
#include "economy/Inventory.h"
#include "economy/ShopManager.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

class ShopManagerTest : public Testing::WorldTest {
protected:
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
    // Three entries make 0 to 2 the valid indexes: -1 is pulled up to 0 and gives damage 1, while
    // 3 and 7 are pulled down to 2 and give 4.
    for (Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{3, 4}, Case{7, 4}})
        EXPECT_EQ(shop.GetPickaxeItem(c.level).Data().Damage(), c.damage) << c.level;
    EXPECT_EQ(shop.GetBagItem(-5).Data().Capacity(), 3);
    EXPECT_EQ(shop.GetBagItem(9).Data().Capacity(), 5);
    // The offer for the last level is the entry in hand: there is no further level.
    EXPECT_EQ(&shop.GetBagItem(2 - 1), &shop.GetBagItem(2));
    // The list holds one price, at index 0. Index 1 gives null, so a caller must check the pointer
    // before using it.
    EXPECT_EQ(shop.GetUpgradePrice(1), nullptr) << "upgrade prices are not clamped";
}

TEST_F(ShopManagerTest, AffordabilityChecksEveryPriceEntry) {
    ShopManager shop = Catalogue();
    // Coins are the first argument and emeralds the second. Holdings of 49 and 50 coins against a
    // price of 50 show that the exact amount is enough.
    Inventory poor(49, 0, 0, 9), rich(50, 4, 0, 0);
    EXPECT_TRUE(shop.CanBuyPickaxe(0, poor)) << "an empty price is always affordable";
    EXPECT_FALSE(shop.CanBuyPickaxe(1, poor));
    EXPECT_TRUE(shop.CanBuyPickaxe(1, rich));
    EXPECT_FALSE(shop.CanBuyPickaxe(2, rich)) << "the second entry is short";
    EXPECT_TRUE(shop.CanBuyUpgrade(0, rich));
    EXPECT_FALSE(shop.CanBuyUpgrade(0, poor));
    // No price exists at index 1, and a missing price means the upgrade cannot be bought, unlike
    // an empty price, which costs nothing.
    EXPECT_FALSE(shop.CanBuyUpgrade(1, rich));
}

TEST_F(ShopManagerTest, DifferenceTexts) {
    PickaxeData pick1, pick3;
    pick3.damage = 3;
    BagData bag3, bag5;
    bag5.capacity = 5;
    GunData gun, faster, stronger;
    faster.damage = 1.5f;
    faster.fireDelay = 0.8f;
    stronger.damage = 2.f;
    EXPECT_EQ(pick1.Difference(&pick3), "DAMAGE 1 \u2192 3");
    EXPECT_EQ(bag3.Difference(&bag5), "CAPACITY 3 \u2192 5");
    EXPECT_EQ(pick1.Difference(&bag5), "");
    EXPECT_EQ(bag3.Difference(nullptr), "");
    // The rate is one over the delay, 1 / 0.8 = 1.25, and keeps two decimals, while damage drops
    // needless zeros. A figure that does not change gets no line, as the next check shows.
    EXPECT_EQ(gun.Difference(&faster), "DAMAGE 1 \u2192 1.5\nSHOTS A SECOND 1.00 \u2192 1.25");
    EXPECT_EQ(gun.Difference(&stronger), "DAMAGE 1 \u2192 2");
    EXPECT_EQ(faster.Difference(nullptr), "1.5 DAMAGE\n1.25 SHOTS A SECOND");
    EXPECT_EQ(SkinData().Difference(&gun), "");
}

TEST_F(ShopManagerTest, ThePackagedCatalogueLoadsAndAnEmptyListIsRefused) {
    auto shop = ShopManager::Instance();
    ASSERT_TRUE(shop);
    EXPECT_GE(shop->MaxPickaxeLevel(), 1);
    EXPECT_EQ(shop->GetPickaxeItem(0).Data().Damage(), 1);
    Resources::ProvideJson("Shop/Empty",
                           Json::parse(R"({"pickaxeItems": [], "bagItems": [{}], "gunItems": [{}],
                                                       "skinItems": [{}]})"));
    EXPECT_THROW(Resources::Load<ShopManager>("Shop/Empty"), DataError);
}

TEST_F(ShopManagerTest, PriceTextsMarkWhatIsShortInRed) {
    const std::vector<CurrencyValue> fifty{{Currency::Coins, 50}};
    const std::vector<CurrencyValue> two{{Currency::Coins, 5}, {Currency::Stone, 9}};
    struct Case {
        // A reference, so the price lists must be named vectors that outlive the cases.
        const std::vector<CurrencyValue>& price;
        Inventory held;
        std::vector<std::string> texts;
    };
    const auto short_ = [](const char* n) {
        return std::string(ShortPriceOpen) + n + std::string(ShortPriceClose);
    };
    // 49 coins miss the 50 and mark it, exactly 50 do not. In the last case 5 coins cover their
    // entry but the stone falls short of 9, so only that text is marked.
    for (const Case& c :
         {Case{fifty, Inventory(49, 0, 0, 0), {short_("50")}}, Case{fifty, Inventory(50, 0, 0, 0), {"50"}},
          Case{two, Inventory(5, 0, 0, 8), {"5", short_("9")}}})
        EXPECT_EQ(PriceTexts(c.price, &c.held), c.texts);
    EXPECT_TRUE(PriceTexts({}, nullptr).empty());
    EXPECT_EQ(PriceTexts(fifty, nullptr), std::vector<std::string>{short_("50")}) << "no miner holds nothing";
}

TEST_F(ShopManagerTest, NumbersFollowTheLanguagesDecimalSeparator) {
    GunData gun, faster;
    faster.damage = 1.5f;
    faster.fireDelay = 0.8f;
    // The style is shared by the whole process and must be put back below. EXPECT_EQ does not
    // leave the test when it fails, so the reset is still reached.
    NumberFormat::style = {",", ".", 1};
    EXPECT_EQ(gun.Difference(&faster), "DAMAGE 1 \u2192 1,5\nSHOTS A SECOND 1,00 \u2192 1,25");
    NumberFormat::style = {};
}

// Every level a few minutes more play than the one before: prices never fall, bags grow from 3
// to 30 and beyond, and there is more than a handful of everything.
TEST_F(ShopManagerTest, ThePackagedCatalogueHasRoomToGrow) {
    auto shop = ShopManager::Instance();
    ASSERT_TRUE(shop);
    EXPECT_GE(shop->MaxPickaxeLevel(), 6);
    EXPECT_GE(shop->MaxBagLevel(), 6);
    EXPECT_GE(shop->MaxGunItems(), 3);
    EXPECT_EQ(shop->MaxSkinItems(), 8);
    EXPECT_GE(shop->upgradePrices.size(), 30u);
    EXPECT_EQ(shop->GetBagItem(0).Data().Capacity(), 3);
    EXPECT_GE(shop->GetBagItem(shop->MaxBagLevel()).Data().Capacity(), 30);
    // Gives the count of the first coin entry, or 0 for a price without coins.
    auto coins = [](const std::vector<CurrencyValue>& price) {
        for (const CurrencyValue& v : price)
            if (v.Currency() == Currency::Coins) return v.Count();
        return 0;
    };
    // The first pair compared is levels 1 and 2, so level 0 sets no bound. MaxPickaxeLevel is the
    // number of entries, so the last index is one below it.
    for (int level = 2; level < shop->MaxPickaxeLevel(); ++level) {
        EXPECT_GT(coins(shop->GetPickaxeItem(level).Price()), coins(shop->GetPickaxeItem(level - 1).Price()))
            << level;
        EXPECT_GT(shop->GetPickaxeItem(level).Data().Damage(),
                  shop->GetPickaxeItem(level - 1).Data().Damage());
    }
    for (int level = 2; level < shop->MaxBagLevel(); ++level)
        EXPECT_GT(coins(shop->GetBagItem(level).Price()), coins(shop->GetBagItem(level - 1).Price()))
            << level;
    for (size_t i = 1; i < shop->upgradePrices.size(); ++i) {
        const CurrencyValue &a = shop->upgradePrices[i - 1], &b = shop->upgradePrices[i];
        // Coins first, then emeralds; within each the price rises.
        if (a.Currency() == b.Currency()) {
            // Neighbours in different currencies are not compared, so the count may drop where the
            // currency changes.
            EXPECT_GT(b.Count(), a.Count()) << i;
        }
    }
}

} // namespace
} // namespace Orvane
