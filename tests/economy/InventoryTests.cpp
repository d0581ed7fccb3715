/*
 * Checks an inventory of four currencies, ordered coins, emeralds, core, stone, and the
 * differences it announces. The setters, Add and Subtract tell listeners about a change, while Set
 * restores a saved array silently. The fixture attaches its listener before each test, and the
 * recorded list shows both how many notices came and what they said.
 */
#include "economy/Inventory.h"
#include "platform/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

struct Listener {
    std::vector<CurrencyValue> diffs;
    void OnChanged(IInventory&, CurrencyValue diff) { diffs.push_back(diff); }
};

class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override { inventory.OnChanged().Add(&listener, &Listener::OnChanged); }
    Inventory inventory;
    Listener listener;
};

TEST_F(InventoryTest, WritesNotifyTheRequestedDifferenceAndClampAtZero) {
    inventory.SetCoins(5);
    // Writing the value already held sends no notice, so two are expected from these three writes.
    inventory.SetCoins(5);
    // The notice carries the requested change, -3 - 5 = -8, although the stored value only drops
    // from 5 to 0.
    inventory.SetCoins(-3);
    EXPECT_EQ(inventory.Coins(), 0);
    EXPECT_THAT(listener.diffs,
                testing::ElementsAre(CurrencyValue(Currency::Coins, 5), CurrencyValue(Currency::Coins, -8)));

    // A listener added twice hears twice; removed once, it hears once.
    inventory.OnChanged().Add(&listener, &Listener::OnChanged);
    listener.diffs.clear();
    inventory.SetStone(2);
    EXPECT_EQ(listener.diffs.size(), 2u);
    // Remove takes away one registration, so the one made in SetUp stays.
    inventory.OnChanged().Remove(&listener, &Listener::OnChanged);
    listener.diffs.clear();
    inventory.SetStone(3);
    EXPECT_EQ(listener.diffs.size(), 1u);
}

TEST_F(InventoryTest, AddRefusesNothingOrLessWithALogLineAndIgnoresUnknownCurrencies) {
    LogCapture log;
    EXPECT_FALSE(inventory.Add({Currency::Coins, 0}));
    EXPECT_FALSE(inventory.Add({Currency::Emeralds, -4}));
    EXPECT_EQ(log.Count("Use SubtractCurrency to subtract from inventory!"), 2);
    EXPECT_EQ(log.ErrorCount(), 2);
    // An unknown currency counts as accepted, but nothing is stored and no listener hears of it.
    EXPECT_TRUE(inventory.Add({Currency::None, 5}));
    EXPECT_TRUE(listener.diffs.empty());

    EXPECT_TRUE(inventory.Add({Currency::Core, 2}));
    EXPECT_TRUE(inventory.Add({Currency::Core, 3}));
    EXPECT_EQ(inventory.Core(), 5);
    EXPECT_THAT(listener.diffs,
                testing::ElementsAre(CurrencyValue(Currency::Core, 2), CurrencyValue(Currency::Core, 3)));
    EXPECT_FALSE(inventory.Full());
}

TEST_F(InventoryTest, SubtractTakesWhatThereIsAndReportsAShortfall) {
    struct Case {
        int held, asked, left, returned;
        std::vector<CurrencyValue> diffs;
    };
    // Listeners hear what was really taken: asking for 10 with 4 held announces -4, and asking an
    // empty inventory announces nothing.
    for (const Case& c :
         {Case{4, 10, 0, 10, {{Currency::Emeralds, -4}}}, Case{0, 10, 0, 10, {}},
          Case{10, 10, 0, 0, {{Currency::Emeralds, -10}}}, Case{10, 3, 7, 0, {{Currency::Emeralds, -3}}}}) {
        Inventory held(0, c.held, 0, 0);
        Listener l;
        held.OnChanged().Add(&l, &Listener::OnChanged);
        EXPECT_EQ(held.Subtract({Currency::Emeralds, c.asked}), c.returned) << c.held << " - " << c.asked;
        EXPECT_EQ(held.Emeralds(), c.left);
        EXPECT_EQ(l.diffs, c.diffs);
    }
    EXPECT_EQ(inventory.Subtract({Currency::None, 3}), 0);
}

TEST_F(InventoryTest, ConstructionReadingAndRestoring) {
    Inventory full(1, 2, 3, 4);
    EXPECT_EQ(full.ToString(), "Coins: 1\nEmeralds: 2\nCore: 3\nStone: 4");
    EXPECT_EQ(full.ToArray(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(full.GetCurrency(Currency::Core), 3);
    // Both None and a value outside the enum's four currencies read as -1.
    EXPECT_EQ(full.GetCurrency(Currency::None), -1);
    EXPECT_EQ(full.GetCurrency(static_cast<Currency>(7)), -1);

    // The constructor adapts an array of the wrong length: 5, 6 is filled up with zeros, and a
    // fifth entry is dropped. Negative entries become 0.
    EXPECT_EQ(Inventory(std::vector<int32_t>{5, 6}).ToArray(), (std::vector<int32_t>{5, 6, 0, 0}));
    EXPECT_EQ(Inventory(std::vector<int32_t>{1, -2, 3, 4, 5}).ToArray(), (std::vector<int32_t>{1, 0, 3, 4}));
    EXPECT_EQ(Inventory::GetEmptyInventory(), (std::vector<int32_t>{0, 0, 0, 0}));

    // A save is restored as it was written: no clamping, no notification.
    inventory.Set({-1, 2, 3, 4});
    EXPECT_EQ(inventory.Coins(), -1);
    EXPECT_TRUE(listener.diffs.empty());
    // Unlike the constructor, Set does not fill up a short array but throws.
    EXPECT_THROW(inventory.Set({1, 2}), std::out_of_range);
}

} // namespace
} // namespace Orvane
