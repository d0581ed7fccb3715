/*
 * Checks what each analytics event reports: its name, its keys and their order, and when the
 * values are read. The fixture swaps the global fact providers for fixed numbers and installs a
 * recording service, so a send call can be compared with an exact parameter list. Other tests
 * replace a provider midway or pass wrong keys to the builder.
 */
#include "TestWorld.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsFacts.h"
#include "analytics/RecordingAnalyticsService.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace Orvane::Analytics {
namespace {

using namespace Platform;

class AnalyticsEventsTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // The providers are static and outlive this fixture, so they are copied here and put back
        // in TearDown. The position in this list is the index used there: level is stored last, at
        // 5, although it is replaced second below.
        saved = {AnalyticsFacts::blocksDestroyed, AnalyticsFacts::pickaxeLevel, AnalyticsFacts::cannonLevel,
                 AnalyticsFacts::bagLevel,        AnalyticsFacts::emeralds,     AnalyticsFacts::level};
        // Each provider returns a different number, so a value reported under the wrong key makes
        // the comparison fail.
        AnalyticsFacts::blocksDestroyed = [] { return 11; };
        AnalyticsFacts::level = [] { return 2; };
        AnalyticsFacts::pickaxeLevel = [] { return 4; };
        AnalyticsFacts::cannonLevel = [] { return 3; };
        AnalyticsFacts::bagLevel = [] { return 6; };
        AnalyticsFacts::emeralds = [] { return 250; };
        // The world's own teardown uninstalls the service, which is why TearDown only restores the
        // providers.
        AnalyticsService::Install(service);
    }
    void TearDown() override {
        AnalyticsFacts::blocksDestroyed = saved[0];
        AnalyticsFacts::pickaxeLevel = saved[1];
        AnalyticsFacts::cannonLevel = saved[2];
        AnalyticsFacts::bagLevel = saved[3];
        AnalyticsFacts::emeralds = saved[4];
        AnalyticsFacts::level = saved[5];
    }

    // The test keeps its own pointer to the installed service in order to read what was recorded.
    std::shared_ptr<RecordingAnalyticsService> service = std::make_shared<RecordingAnalyticsService>();
    std::vector<std::function<int32_t()>> saved;
};

TEST_F(AnalyticsEventsTest, EveryEventCarriesItsKeysInCatalogueOrder) {
    using P = AnalyticsParameters;
    const P common = {{"BC", 11}, {"LVL", 2}, {"Plvl", 4}, {"Clvl", 3}};
    // Takes the head by value and appends the tail, so the shared list stays unchanged. With
    // {"CT", 1} as head the result is CT, BC, LVL, Plvl, Clvl; with the shared list as head, GC
    // comes last.
    auto with = [](P head, const P& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case {
        std::function<void()> send;
        std::string name;
        P parameters;
    };
    // Arguments differ from the provider values where they could be confused: the door event must
    // report the 5 it was given and not the pickaxe level 4. The battle end appears twice to cover
    // both values of its flag.
    const std::vector<Case> cases = {
        {AnalyticsEvents::SendJumptoLVL, "JumptoLVL", common},
        {AnalyticsEvents::SendTutEnd, "TutEnd", {{"BC", 11}}},
        {[] { AnalyticsEvents::SendDoorDestroyed(5); },
         "door_destroyed",
         {{"required_pickaxe", 5}, {"blocks", 11}}},
        {AnalyticsEvents::SendCorePurchase, "CorePurchase", common},
        {AnalyticsEvents::SendEnoughGems, "EnoughGems", with(common, {{"GC", 250}})},
        {AnalyticsEvents::SendCannonUpgrade, "CannonUpgrade", with(common, {{"GC", 250}})},
        {[] { AnalyticsEvents::SendCannonPurchase(1); }, "CannonPurchase", with({{"CT", 1}}, common)},
        {AnalyticsEvents::SendPickaxeUpgrade, "PickaxeUpgrade", common},
        {AnalyticsEvents::SendBackpackPurchase, "BackpackPurchase", with({{"Blvl", 6}}, common)},
        {[] { AnalyticsEvents::SendSkinPurchase(7); }, "SkinPurchase", with({{"Skin", 7}}, common)},
        {[] { AnalyticsEvents::SendBattleStart(2); }, "BattleStart", with({{"CT", 2}}, common)},
        {[] { AnalyticsEvents::SendBattleEnd(false, 2); }, "BattleEnd",
         with({{"BR", false}, {"LC", 2}}, common)},
        {[] { AnalyticsEvents::SendBattleEnd(true, 0); }, "BattleEnd",
         with({{"BR", true}, {"LC", 0}}, common)},
    };
    for (const Case& c : cases) {
        service->events.clear();
        c.send();
        // Stops the test on a wrong count, because the next lines index the first event.
        ASSERT_EQ(service->events.size(), 1u) << c.name;
        EXPECT_EQ(service->events[0].first, c.name);
        EXPECT_EQ(service->events[0].second, c.parameters) << c.name;
    }
    EXPECT_EQ(service->sends, 0) << "reporting an event does not send the buffer";
}

TEST_F(AnalyticsEventsTest, CommonKeysAreReadAtTheTimeOfSendingAndUnfilledOnesReadZero) {
    int blocks = 1;
    // Captures the local by reference, so changing it between the two sends shows whether the
    // value is read at each send: 1 first, then 9.
    AnalyticsFacts::blocksDestroyed = [&] { return blocks; };
    // An empty provider must not be called; the second event is expected to carry Clvl as 0, while
    // LVL and Plvl keep the values from SetUp.
    AnalyticsFacts::cannonLevel = nullptr;
    AnalyticsEvents::SendTutEnd();
    blocks = 9;
    AnalyticsEvents::SendPickaxeUpgrade();
    ASSERT_EQ(service->events.size(), 2u);
    EXPECT_EQ(service->events[0].second, (AnalyticsParameters{{"BC", 1}}));
    EXPECT_EQ(service->events[1].second,
              (AnalyticsParameters{{"BC", 9}, {"LVL", 2}, {"Plvl", 4}, {"Clvl", 0}}));
}

TEST_F(AnalyticsEventsTest, AKeyTheEventLacksOrAMissingValueIsRefused) {
    // The first call passes CT, which this event does not have; the second leaves out the value
    // its event needs. Both must throw rather than build a partial list.
    EXPECT_THROW(AnalyticsEvents::Build(AnalyticsEvents::TutEnd, {{"CT", 1}}), std::invalid_argument);
    EXPECT_THROW(AnalyticsEvents::Build(AnalyticsEvents::BattleStart), std::invalid_argument);
    EXPECT_TRUE(service->events.empty());
}

} // namespace
} // namespace Orvane::Analytics
