/*
 * Checks how a bag stores, refuses, drops and gives back units of currency. The fixture puts
 * recorders around the bag: a spawner for what falls out, an analytics service for what is
 * reported, and a list of the changes its listeners hear. Each test fills the bag, acts on it and
 * compares its contents with these records. Set fills it without telling listeners, so the
 * recorded changes come from the calls that follow.
 */
#include "TestWorld.h"
#include "analytics/RecordingAnalyticsService.h"
#include "economy/Bag.h"
#include "economy/ICurrencySpawner.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "world/MineWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;
using ::testing::ElementsAre;

// Set and ToArray work with plain integers, while Add and Subtract take the enum.
constexpr int32_t C(Currency c) {
    return static_cast<int32_t>(c);
}

// The provider and the listener both capture this fixture. The provider is registered outside it,
// so the destructor clears it before the spawner it points to is gone.
class BagTest : public Testing::WorldTest {
protected:
    BagTest() {
        ICurrencySpawner::SetProvider([this] { return &spawner; });
        bag.OnChanged().Add(&changes, [this](IInventory&, CurrencyValue v) { changes.push_back(v); });
        AnalyticsService::Install(analytics);
    }
    // The spawner goes before the world's objects do.
    ~BagTest() override { ICurrencySpawner::SetProvider(nullptr); }

    Testing::RecordingSpawner spawner;
    std::shared_ptr<RecordingAnalyticsService> analytics = std::make_shared<RecordingAnalyticsService>();
    Bag bag;
    std::vector<CurrencyValue> changes;
};

TEST_F(BagTest, WhatDoesNotFitFallsOutAtTheHoldersFeet) {
    SceneObject& miner = engine.CreateObject("Miner");
    miner.GetTransform().SetPosition({2.f, 0.f, 3.f});
    bag.holder = &miner;
    // Two of three places are taken, so of two stones one is stored and one dropped, and Add
    // returns false. The change heard carries the full 2 that were offered, not the 1 that was
    // stored. Capacity() is the number of units held, not the limit.
    bag.Set({C(Currency::Coins), C(Currency::Coins)});
    EXPECT_FALSE(bag.Add({Currency::Stone, 2}));
    EXPECT_EQ(bag.Capacity(), 3);
    EXPECT_TRUE(bag.Full());
    EXPECT_THAT(spawner.drops, ElementsAre(CurrencyValue(Currency::Stone, 1)));
    EXPECT_THAT(changes, ElementsAre(CurrencyValue(Currency::Stone, 2)));

    // Full: refused outright, nobody hears of it.
    EXPECT_FALSE(bag.Add({Currency::Coins, 1}));
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(spawner.drops.size(), 1u);
}

TEST_F(BagTest, CoresAreReportedAsTheyArrive) {
    EXPECT_TRUE(bag.Add({Currency::Core, 1}));
    EXPECT_TRUE(bag.Add({Currency::Stone, 1}));
    EXPECT_TRUE(bag.Add({Currency::Core, 0})) << "stores nothing, still reported";
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].first, "CorePurchase");
    std::vector<std::string> keys;
    for (const auto& p : analytics->events[0].second)
        keys.push_back(p.key);
    EXPECT_THAT(keys, ElementsAre("BC", "LVL", "Plvl", "Clvl"));
    EXPECT_EQ(bag.ToArray(), (std::vector<int32_t>{C(Currency::Core), C(Currency::Stone)}));
}

TEST_F(BagTest, SubtractTakesTheNewestUnitsOfTheCurrencyFirst) {
    // Subtract returns what it could not take. One core of two leaves the older one in front of
    // the stone; two emeralds find none and return 2; three cores find the one left and return 2.
    // Listeners hear the amount asked for, even when nothing was taken.
    bag.Set({C(Currency::Core), C(Currency::Stone), C(Currency::Core)});
    EXPECT_EQ(bag.Subtract({Currency::Core, 1}), 0);
    EXPECT_EQ(bag.ToArray(), (std::vector<int32_t>{C(Currency::Core), C(Currency::Stone)}));
    EXPECT_EQ(bag.Subtract({Currency::Emeralds, 2}), 2);
    EXPECT_EQ(bag.Subtract({Currency::Core, 3}), 2);
    EXPECT_EQ(bag.ToString(), "Stone  ");
    EXPECT_THAT(changes, ElementsAre(CurrencyValue(Currency::Core, 1), CurrencyValue(Currency::Emeralds, 2),
                                     CurrencyValue(Currency::Core, 3)));
}

TEST_F(BagTest, EmptyingKeepsOneCoreHoweverManyThereWere) {
    // The kept core counts as a new arrival: listeners hear Core 1 before the closing Coins 0, and
    // analytics gets one event.
    bag.Set({C(Currency::Coins), C(Currency::Core), C(Currency::Core)});
    bag.Empty();
    EXPECT_EQ(bag.ToArray(), (std::vector<int32_t>{C(Currency::Core)}));
    EXPECT_THAT(changes, ElementsAre(CurrencyValue(Currency::Core, 1), CurrencyValue(Currency::Coins, 0)));
    EXPECT_EQ(analytics->events.size(), 1u);

    changes.clear();
    // A bag that held no core sends only the closing change.
    Bag plain;
    plain.OnChanged().Add(&changes, [this](IInventory&, CurrencyValue v) { changes.push_back(v); });
    plain.Set({C(Currency::Stone)});
    plain.Empty();
    EXPECT_EQ(plain.Capacity(), 0);
    EXPECT_THAT(changes, ElementsAre(CurrencyValue(Currency::Coins, 0)));
}

TEST_F(BagTest, SavedUnitsGoInPastTheLimitButUnknownOnesStayOut) {
    LogCapture log;
    // Four known units go in although three already fill a bag, and Full() still holds above the
    // limit. The values 7 and -1 are no known currency, so each is left out with one logged error.
    bag.Set({0, 1, 2, 3, 7, -1});
    EXPECT_EQ(bag.ToArray(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(bag.Full());
    EXPECT_EQ(bag.GetCurrency(Currency::Emeralds), 1);
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(changes.empty());
}

} // namespace
} // namespace Orvane
