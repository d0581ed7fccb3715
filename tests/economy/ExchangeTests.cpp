/*
 * Feeds payments and saved records to an exchange and reads its counters back. Init runs once the
 * inputs and steps are set, and leaves one zero counter for each input. Load ignores records of
 * another type; for its own it replays the deal steps before it takes over the counters, and
 * GetData returns them in a new check of the same values.
 */
#include "TestWorld.h"
#include "economy/Exchange.h"
#include "persistence/BlockData.h"
#include "persistence/ExchangeData.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

using ExchangeTest = Testing::WorldTest;

TEST_F(ExchangeTest, PaidInUnitsCountTowardsEveryInputOfTheirCurrency) {
    Exchange exchange;
    exchange.inCurrency = {{Currency::Coins, 5}, {Currency::Coins, 2}, {Currency::Stone, 1}};
    exchange.outCurrency = Currency::Emeralds;
    exchange.Init();
    EXPECT_EQ(exchange.CurrentValue, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_TRUE(exchange.Add({Currency::Coins, 1}));
    // No input asks for Core, yet Add returns true. Only the single coin has counted, once in each
    // coin input, giving 1, 1, 0 against the required 5, 2, 1.
    EXPECT_TRUE(exchange.Add({Currency::Core, 4}));
    EXPECT_EQ(exchange.CurrentValue, (std::vector<int32_t>{1, 1, 0}));
    EXPECT_FALSE(exchange.CanConvert());
    // This raises the price and not the amount paid: the stone input goes from 1 to 1 + 2 = 3.
    exchange.AddInCurrency(2);
    EXPECT_EQ(exchange.InCurrency()[2], CurrencyValue(Currency::Stone, 3));
}

TEST_F(ExchangeTest, SavedCountersComeBackAfterTheDealStepsAreReplayed) {
    SceneObject& door = engine.CreateObject("Door");
    SceneObject& bridge = engine.CreateObject("Bridge");
    SceneObject& gate = engine.CreateObject("Gate");
    Exchange exchange;
    exchange.type = Exchange::ExchangeType::Deal;
    exchange.inCurrency = {{Currency::Coins, 10}};
    exchange.useSteps = true;
    exchange.steps.resize(3);
    exchange.steps[0].AddBinding(door, "SceneObject", "SetActive", false);
    exchange.steps[1].AddBinding(bridge, "SceneObject", "SetActive", false);
    exchange.steps[2].AddBinding(gate, "SceneObject", "SetActive", false);
    exchange.Init();

    auto saved = std::make_shared<ExchangeData>();
    saved->DealStep = 2;
    saved->CurrentValue = {7};
    saved->ConvertionTime = 1.5f;
    saved->Store = 4;
    exchange.Load(std::make_shared<BlockData>()); // not an exchange record: ignored
    EXPECT_EQ(exchange.DealStep, 0);
    exchange.Load(saved);
    // A saved step of 2 replays steps 0 and 1, which switch off the door and the bridge. Step 2 is
    // still to come, so the gate stays on.
    EXPECT_FALSE(door.ActiveSelf());
    EXPECT_FALSE(bridge.ActiveSelf());
    EXPECT_TRUE(gate.ActiveSelf());
    auto data = std::dynamic_pointer_cast<ExchangeData>(exchange.GetData());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->DealStep, 2);
    EXPECT_EQ(data->CurrentValue, std::vector<int32_t>{7});
    EXPECT_FLOAT_EQ(data->ConvertionTime, 1.5f);
    EXPECT_EQ(data->Store, 4);

    // A step count past the scene's steps stops the replay and leaves the counters alone.
    saved->DealStep = 5;
    saved->Store = 99;
    exchange.Load(saved);
    EXPECT_EQ(exchange.Store, 4);
}

} // namespace
} // namespace Orvane
