/*
 * Checks the tutorial's steps on small levels built from JSON: how they start, complete and chain,
 * where the arrow and the hint lead, and what survives a save. Load builds the level around a
 * test's step list, listens to each step's action and runs one frame. A test then sets a step,
 * changes the bag, inventory, gun or game state, and runs frames so that the tutorial can react.
 * The listeners push step indexes into one vector, which therefore shows which steps ran their
 * action and in what order. The current step is reached through static calls, so the save test has
 * to reset that state to imitate a new run.
 */
#include "TestWorld.h"
#include "analytics/RecordingAnalyticsService.h"
#include "battle/Gun.h"
#include "core/Game.h"
#include "core/PoolObject.h"
#include "core/Strings.h"
#include "economy/CurrencyPickup.h"
#include "persistence/ProgressFile.h"
#include "persistence/SaveLoad.h"
#include "persistence/SaveLoadManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "player/CameraScript.h"
#include "player/Player.h"
#include "ui/Tutorial.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;
using ::testing::ElementsAre;

// A level with both game states (the miner's and the cannon's), the camera, the tutorial
// and two spots to point at: one in front of the miner, one far off screen.
Json Level(const Json& steps, bool withSaves, const Json& more = Json::array()) {
    // The order of gameStates matters: ChangeGameState(0) selects the Miner and ChangeGameState(1)
    // the Cannon, which the tests use as the battle.
    Json objects = Json::array({
        {{"template", "GameCamera"}, {"name", "Camera Rig"}},
        {{"template", "Game"},
         {"name", "Game"},
         {"components",
          {{"Game",
            {{"gameStates",
              {{{"playable", "Miner"},
                {"cameraRig", {{"offset", {0, 11, -7.5}}, {"rot", {55, 0, 0}}, {"fov", 45}}}},
               {{"playable", "Cannon"}}}}}}}}},
        {{"template", "Player"}, {"name", "Miner"}},
        {{"template", "Cannon"}, {"name", "Cannon"}, {"position", {0, 0, -58.5}}},
        {{"name", "Near"}, {"position", {2, 0, 3}}},
        {{"name", "Far"}, {"position", {0, 0, 80}}},
        {{"template", "Tutorial"}, {"name", "Tutorial"}, {"components", {{"Tutorial", {{"steps", steps}}}}}},
    });
    // Tests that load with the manager read the step straight after Load. The others set their
    // first step themselves.
    if (withSaves) objects.push_back({{"template", "SaveLoadManager"}, {"name", "SaveLoadManager"}});
    for (const Json& o : more)
        objects.push_back(o);
    return {{"objects", objects}};
}

class TutorialTest : public Testing::WorldTest {
protected:
    // Loads the level, notes every step's action as it runs, and runs the first frame.
    Tutorial& Load(const Json& steps, bool withSaves = false, int buildIndex = 1,
                   const Json& more = Json::array()) {
        LoadLevel(Level(steps, withSaves, more), buildIndex);
        Tutorial& tutorial = *Tutorial::Instance();
        // Listening starts after the level exists and before its first frame, because a restored
        // save replays its actions in that frame. A listener added after Frames(1) would miss
        // them. The index is captured by value, so each listener reports its own step.
        for (size_t i = 0; i < tutorial.steps.size(); ++i)
            tutorial.steps[i].action.Listeners().Add(
                this, std::function<void()>([this, i] { actions.push_back(static_cast<int>(i)); }));
        Frames(1);
        return tutorial;
    }
    static Player& Miner() { return *Player::Instance(); }
    glm::vec3 At(const char* name) { return engine.Find(name)->GetTransform().Position(); }

    // Step indexes in the order their actions ran. Load does not empty it, so a test that loads
    // twice has to clear it to see the second run alone.
    std::vector<int> actions;
};

TEST_F(TutorialTest, AStepChangesOnlyToANewValueAndAutocompleteChainsInOneCall) {
    Tutorial& t = Load(Json::parse(R"([{"autocomplete": true}, {"autocomplete": true}, {"target": "Near"},
                                        {"target": "Far"}])"));
    Tutorial::SetTutorialStep(0);
    EXPECT_EQ(Tutorial::TutorialStep(), 2) << "steps 0 and 1 complete themselves within the call";
    EXPECT_THAT(actions, ElementsAre(0, 1));
    EXPECT_TRUE(Tutorial::ArrowShown());
    EXPECT_EQ(Tutorial::ArrowTarget(), At("Near"));
    EXPECT_TRUE(t.WorldArrowVisible());

    SCOPED_TRACE("the same value again does not rerun the step");
    // Hiding the arrow by hand is the probe here: if setting step 2 again ran the step's start,
    // its target would bring the arrow back.
    Tutorial::HideArrow();
    Tutorial::SetTutorialStep(2);
    EXPECT_FALSE(Tutorial::ArrowShown());
    EXPECT_THAT(actions, ElementsAre(0, 1));

    SCOPED_TRACE("a step's own scene call completes it; one for another step does nothing");
    // The scene call is looked up by component and method name, then invoked with the tutorial's
    // object and the step index as JSON. With the tutorial on step 2, an argument of 1 is ignored
    // and 2 moves it to step 3.
    const SceneCalls::Call* check = SceneCalls::Find("Tutorial", "NextStepCheck");
    ASSERT_NE(check, nullptr);
    (*check)(t.Owner(), Json(1));
    EXPECT_EQ(Tutorial::TutorialStep(), 2);
    (*check)(t.Owner(), Json(2));
    EXPECT_EQ(Tutorial::TutorialStep(), 3);
    EXPECT_THAT(actions, ElementsAre(0, 1, 2));
    EXPECT_EQ(Tutorial::ArrowTarget(), At("Far"));

    SCOPED_TRACE("completing the last step ends the tutorial: no arrow");
    t.NextStep();
    // With four steps, indexes 0 to 3, the value 4 is one past the end and stands for a finished
    // tutorial.
    EXPECT_EQ(Tutorial::TutorialStep(), 4);
    EXPECT_FALSE(t.WorldArrowVisible());
}

TEST_F(TutorialTest, AResourceConditionMetInTheInventoryCompletesOnEntryEvenWhenItCountsTheBag) {
    Load(Json::parse(R"([{"resourceCondition": true, "checkInBag": true,
                          "resourceValue": [{"currency": "Coins", "count": 2}]}, {}])"));
    // The coins go to the inventory before the step starts, and the bag gets none. The check made
    // on entry accepts them despite checkInBag; the next test shows that the check made while the
    // step runs does not.
    Miner().Inventory().Add({Currency::Coins, 2});
    Tutorial::SetTutorialStep(0);
    EXPECT_EQ(Tutorial::TutorialStep(), 1);
    EXPECT_THAT(actions, ElementsAre(0));
}

TEST_F(TutorialTest, WhileAStepRunsItsConditionCountsTheBagWhenAsked) {
    Load(Json::parse(R"([{"resourceCondition": true, "checkInBag": true,
                          "resourceValue": [{"currency": "Coins", "count": 2}, {"currency": "Stone", "count": 1}]},
                         {}])"));
    Miner().Bag().MaxCapacity = 10;
    Tutorial::SetTutorialStep(0);
    ASSERT_EQ(Tutorial::TutorialStep(), 0);
    // Added only after the step has started. Had the 5 coins and 5 stone been there on entry, the
    // entry check would have completed the step at once.
    Miner().Inventory().Add({Currency::Coins, 5});
    Miner().Inventory().Add({Currency::Stone, 5});
    Frames(2);
    EXPECT_EQ(Tutorial::TutorialStep(), 0) << "the inventory does not count while the step runs";
    // Two coins meet the first amount, but stone is still 0 of 1, so the step has to stay.
    Miner().Bag().Add({Currency::Coins, 2});
    Frames(2);
    EXPECT_EQ(Tutorial::TutorialStep(), 0) << "every amount must be met";
    Miner().Bag().Add({Currency::Stone, 1});
    Frames(1);
    EXPECT_EQ(Tutorial::TutorialStep(), 1);
    EXPECT_THAT(actions, ElementsAre(0));
}

TEST_F(TutorialTest, RestoringStepSixReplaysTheActionsOfStepsZeroToFiveOnceEach) {
    auto record = std::make_shared<ProgressFile>();
    record->TutorialStep = 6;
    record->FreeCells = {{0, 0}};
    // The record has to be set before Load, since the restore happens while the level starts up.
    SaveLoad::SetProgressData(record);
    Load(Json::parse(R"([{}, {}, {}, {}, {}, {}, {}, {}])"), true);
    EXPECT_EQ(Tutorial::TutorialStep(), 6);
    // Step 6 is the current step and not a completed one, so its own action is not part of the
    // replay.
    EXPECT_THAT(actions, ElementsAre(0, 1, 2, 3, 4, 5));
}

TEST_F(TutorialTest, TheStepGoesThroughTheSaveFileAndComesBackWithItsReplay) {
    Load(Json::parse(R"([{}, {}, {}, {"target": "Near"}, {}])"), true);
    ASSERT_EQ(Tutorial::TutorialStep(), 0) << "a fresh game starts the tutorial";
    Tutorial::Instance()->NextStepCheck(0);
    Tutorial::Instance()->NextStepCheck(1);
    Tutorial::Instance()->NextStepCheck(2);
    // Collect takes the step from the running level into a record. The flush below has to succeed
    // before the state is reset, because the second run reads the step back from the file.
    auto record = SaveLoadManager::Current()->Collect();
    record->FreeCells = {{0, 0}};
    SaveLoad::SaveProgress(record);
    ASSERT_TRUE(SaveLoad::Flush());

    // A new run of the program reads the file and plays the level again.
    Tutorial::ResetClassState();
    // A blank record replaces the one in memory, so the step 3 found after Init must have come
    // from the file.
    SaveLoad::SetProgressData(std::make_shared<ProgressFile>());
    SaveLoad::Init();
    ASSERT_EQ(SaveLoad::ProgressData()->TutorialStep, 3);
    // The first run already recorded 0, 1 and 2. Without this the replay would be appended and the
    // list would hold six entries.
    actions.clear();
    Load(Json::parse(R"([{}, {}, {}, {"target": "Near"}, {}])"), true);
    EXPECT_EQ(Tutorial::TutorialStep(), 3);
    EXPECT_THAT(actions, ElementsAre(0, 1, 2));
    EXPECT_EQ(Tutorial::ArrowTarget(), At("Near")) << "the restored step points where it did";
}

TEST_F(TutorialTest, TheArrowHidesInBattleAndComesBackAfterIt) {
    Tutorial& t = Load(Json::parse(R"([{"target": "Far"}, {}])"));
    Tutorial::SetTutorialStep(0);
    Frames(1);
    ASSERT_TRUE(t.WorldArrowVisible());
    EXPECT_TRUE(t.FollowArrowVisible()) << "the far spot is off screen";

    Game::ChangeGameState(1);
    Frames(1);
    // Two things are kept apart: ArrowShown says whether an arrow is wanted, while the two Visible
    // calls say whether it can be seen at the moment. A battle changes only the latter.
    EXPECT_FALSE(t.WorldArrowVisible());
    EXPECT_FALSE(t.FollowArrowVisible());
    EXPECT_TRUE(Tutorial::ArrowShown()) << "the battle hides the arrow, it does not turn it off";

    Game::ChangeGameState(0);
    Frames(1);
    EXPECT_TRUE(t.WorldArrowVisible());
    EXPECT_TRUE(t.FollowArrowVisible());

    SCOPED_TRACE("an arrow turned off during the battle stays off after it");
    Game::ChangeGameState(1);
    // Turned off while the battle already hides it, so the return to state 0 must go by what is
    // wanted now and not by what was visible before the battle.
    Tutorial::HideArrow();
    Game::ChangeGameState(0);
    Frames(1);
    EXPECT_FALSE(t.WorldArrowVisible());
    EXPECT_FALSE(t.FollowArrowVisible());
}

TEST_F(TutorialTest, TheFollowArrowPointsFromTheMinerWhileTheWorldArrowIsOffScreen) {
    Tutorial& t = Load(Json::parse(R"([{"target": "Near"}, {"target": "Far"}])"));
    Tutorial::SetTutorialStep(0);
    Frames(1);
    EXPECT_TRUE(t.WorldArrowVisible());
    EXPECT_FALSE(t.FollowArrowVisible()) << "the camera sees the near spot";

    t.NextStep();
    Frames(1);
    ASSERT_TRUE(t.FollowArrowVisible());
    const Transform& follow = t.followArrow->GetTransform();
    EXPECT_NEAR(glm::distance(follow.Position(), Miner().GetTransform().Position() + glm::vec3(0, 0.5f, 0)),
                0.f, 1e-4f);
    // Far lies at (0, 0, 80), so from a miner at x = 0 the way there runs straight along +z.
    EXPECT_NEAR(glm::distance(follow.Forward(), glm::vec3(0, 0, 1)), 0.f, 1e-4f);
}

TEST_F(TutorialTest, TheLootIsTheDumpWhenTheBagIsFullElseThePickupsElseTheDumpWhileTheBagHoldsAny) {
    Tutorial& t = Load(Json::parse(R"([{"targetLoot": true}, {}])"));
    Tutorial::SetTutorialStep(0);
    Frames(1);
    // The zero vector doubles as the answer for no loot, and the arrow is then hidden instead of
    // pointing at the origin.
    EXPECT_EQ(t.GetLootPos(), glm::vec3(0.f)) << "no loot";
    EXPECT_FALSE(t.WorldArrowVisible());

    Miner().Bag().Add({Currency::Stone, 1});
    // GetLootPos works the answer out when called, so it is right before a frame has run. The
    // arrow object needs the next frame to follow.
    EXPECT_EQ(t.GetLootPos(), Tutorial::DumpPosition);
    Frames(1);
    EXPECT_TRUE(t.WorldArrowVisible());
    EXPECT_EQ(t.arrow->GetTransform().Position(), Tutorial::DumpPosition);

    for (glm::vec3 at : {glm::vec3(10, 0, 10), glm::vec3(14, 0, 12)})
        dynamic_cast<CurrencyPickup*>(PoolObject::GetPoolObject(0, at))
            ->Set(Currency::Coins, at, nullptr, nullptr);
    // The target is the average of the pickups: x is (10 + 14) / 2 = 12 and z is (10 + 12) / 2 =
    // 11.
    EXPECT_EQ(t.GetLootPos(), glm::vec3(12, 0, 11)) << "pickups lying around come before the bag";
    Frames(1);
    EXPECT_EQ(Tutorial::ArrowTarget(), glm::vec3(12, 0, 11)) << "the follow arrow points at the moving loot";
    EXPECT_NEAR(glm::distance(t.lootPosOrigin->GetTransform().Position(), glm::vec3(12, 0, 11)), 0.f, 1e-4f);

    // The bag already holds one stone, so lowering the capacity to 1 makes it full without adding
    // anything. The pickups still lie there, which shows that a full bag outranks them.
    Miner().Bag().MaxCapacity = 1;
    EXPECT_EQ(t.GetLootPos(), Tutorial::DumpPosition) << "a full bag goes to the dump first";
}

TEST_F(TutorialTest, StepsOfTheFirstLevelAreCompletedElsewhereOnlyThere) {
    // The line sits at index 3, which is GunBoughtStep; the step after it has no text, so its hint
    // panel must close.
    Tutorial& t = Load(Json::parse(R"([{}, {}, {}, {"text": "Get a cannon"}, {}, {}])"));
    Tutorial::SetTutorialStep(Tutorial::GunBoughtStep);
    // CompleteStep acts on the current step alone: asked for a later one it returns false and
    // leaves the step as it is.
    EXPECT_FALSE(Tutorial::CompleteStep(Tutorial::GunUpgradedStep));
    EXPECT_TRUE(Tutorial::CompleteStep(Tutorial::GunBoughtStep));
    EXPECT_EQ(Tutorial::TutorialStep(), Tutorial::GunUpgradedStep);
    EXPECT_THAT(actions, ElementsAre(3));
    EXPECT_FALSE(t.hintPanel->ActiveSelf()) << "a step without a line shows none";

    SCOPED_TRACE("the developer window's skip ends the tutorial and takes its line away");
    // Going back to an earlier step counts as a new value, so the step starts again and its line
    // returns for the skip to take away.
    Tutorial::SetTutorialStep(Tutorial::GunBoughtStep);
    ASSERT_TRUE(t.hintPanel->ActiveSelf());
    EXPECT_EQ(t.hintText->text, "Get a cannon");
    (*SceneCalls::Find("Tutorial", "SkipTutorial"))(t.Owner(), Json());
    EXPECT_EQ(Tutorial::TutorialStep(), Tutorial::SkippedStep);
    EXPECT_FALSE(t.hintPanel->ActiveSelf());
}

// A player may buy ahead of the tutorial (the cannon while still earning the first coins): the step
// that asks for it then finds it done, instead of waiting for a purchase that cannot come again.
TEST_F(TutorialTest, AStepWhosePurchaseCameEarlierIsDoneOnReachingIt) {
    Load(Json::parse(R"([{}, {}, {}, {}, {}, {}, {}, {}, {}])"));
    Cannon::Gun& gun = *Cannon::Gun::Instance();
    // One step before GunBoughtStep. Setting a step directly does not replay the earlier ones,
    // unlike restoring a save, so the list checked below holds GunBoughtStep alone.
    Tutorial::SetTutorialStep(2);
    gun.BoughtGuns[0] = true;
    Frames(2);
    EXPECT_EQ(Tutorial::TutorialStep(), 2) << "a purchase completes nothing before its step";
    Tutorial::SetTutorialStep(Tutorial::GunBoughtStep);
    Frames(2);
    EXPECT_EQ(Tutorial::TutorialStep(), Tutorial::GunUpgradedStep) << "the cannon bought early";
    EXPECT_THAT(actions, ElementsAre(Tutorial::GunBoughtStep));

    SCOPED_TRACE("upgraded and the battle won early too, the pickaxe levelled early");
    gun.UpgradeLevel = 1;
    // UpgradeLevel 1 satisfies the upgrade step, while EnhancementBought still being set marks a
    // battle not yet won. The tutorial therefore advances one step and waits there until the flag
    // is cleared.
    gun.EnhancementBought = true;
    Frames(2);
    EXPECT_EQ(Tutorial::TutorialStep(), Tutorial::BattleWonStep) << "a battle still to fight is not won";
    gun.EnhancementBought = false;
    Frames(2);
    EXPECT_EQ(Tutorial::TutorialStep(), Tutorial::BattleWonStep + 1);
    Tutorial::SetTutorialStep(Tutorial::PickaxeLevelStep);
    Miner().SetPickaxeLevel(2);
    Frames(2);
    EXPECT_EQ(Tutorial::TutorialStep(), Tutorial::PickaxeLevelStep + 1);
}

TEST_F(TutorialTest, AnotherLevelLeavesTheFirstLevelsStepsAlone) {
    Load(Json::parse(R"([{}, {}, {}, {}, {}, {}])"), false, 2);
    Tutorial::SetTutorialStep(Tutorial::BattleWonStep);
    // The step named is the current one, so the refusal comes from the level alone: build index 2
    // instead of the default 1.
    EXPECT_FALSE(Tutorial::CompleteStep(Tutorial::BattleWonStep));
    EXPECT_EQ(Tutorial::TutorialStep(), Tutorial::BattleWonStep);
}

TEST_F(TutorialTest, CameraLooksCompleteTheirStepOrReportTheTutorialsEnd) {
    auto analytics = std::make_shared<RecordingAnalyticsService>();
    AnalyticsService::Install(analytics);
    Load(Json::parse(R"([{"target": "Far", "cameraLook": true, "autocomplete": true, "timeMultiplier": 0.5},
                         {"target": "Near", "cameraLook": true, "sendAnalytics": true, "timeMultiplier": 0.5},
                         {}])"));
    Player::BlocksDestroyed = 7;
    // As a shop window does: it completes the step, then gives the miner its control back.
    Tutorial::SetTutorialStep(0);
    // Control is handed back after the step has started its look, so the look has to take it away
    // again for the check below to hold.
    Miner().SetCanMove(true);
    Frames(2);
    EXPECT_TRUE(CameraScript::Looking);
    EXPECT_FALSE(Miner().CanMove()) << "the flight holds the miner still";
    // About 3.5 seconds in, the look of 3.8 seconds is still under way, and autocomplete waits for
    // its end. Another half second makes 4.0 and passes it.
    Seconds(3.5f);
    EXPECT_EQ(Tutorial::TutorialStep(), 0) << "a look at half time lasts 3.8 seconds";
    Seconds(0.5f);
    EXPECT_EQ(Tutorial::TutorialStep(), 1);
    EXPECT_THAT(actions, ElementsAre(0));
    // Step 1 began its own 3.8 second look at about 3.8 seconds, so it ends near 7.6. This wait
    // reaches 8.0.
    Seconds(4.f);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "TutEnd");
    EXPECT_EQ(analytics->events[0].second.size(), 1u);
    EXPECT_EQ(Tutorial::TutorialStep(), 1) << "a look that reports completes nothing";
}

} // namespace
} // namespace Orvane

namespace Orvane {
namespace {

TEST_F(TutorialTest, AStepsLineCountsWhatItWaitsForWhereItCounts) {
    struct Case {
        bool checkInBag;
        int32_t inBag, inInventory;
        const char* line;
    } cases[] = {
        {false, 0, 7, "Earn 20 coins — 7/20"},
        {true, 2, 7, "Earn 20 coins — 2/20"},
        {false, 0, 0, "Earn 20 coins — 0/20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Json step = {{"text", "Earn 20 coins — {progress}"},
                     {"resourceCondition", true},
                     {"checkInBag", c.checkInBag},
                     {"resourceValue", {{{"currency", "Coins"}, {"count", 20}}}}};
        // Each case loads a fresh level, so the amounts of the case before do not add to its
        // counts.
        Tutorial& t = Load(Json::array({step, Json::object()}));
        Miner().Bag().MaxCapacity = 10;
        Miner().Bag().Add({Currency::Coins, c.inBag});
        Miner().Inventory().Add({Currency::Coins, c.inInventory});
        // None of the cases reaches 20, so the step does not complete on entry and its line stays
        // up. In the second case the bag's 2 is shown and the inventory's 7 is ignored.
        Tutorial::SetTutorialStep(0);
        Frames(1);
        EXPECT_EQ(t.Line(), c.line);
        EXPECT_EQ(t.hintText->text, c.line);
    }
}

TEST_F(TutorialTest, AFullBagSendsThePlayerToTheNearestDumpAndTheStepComesBackAfter) {
    Tutorial& t =
        Load(Json::parse(R"([{"target": "Far", "text": "Dig"}, {}])"), false, 1,
             Json::parse(R"([{"template": "ResourceDump", "name": "Near Dump", "position": [6, 0, 6]},
                                       {"template": "ResourceDump", "name": "Far Dump", "position": [-30, 0, 0]}])"));
    Tutorial::SetTutorialStep(0);
    Frames(1);
    ASSERT_EQ(t.Line(), "Dig");

    Miner().Bag().Add({Currency::Stone, Miner().Bag().MaxCapacity});
    Frames(1);
    EXPECT_EQ(t.Line(), Strings::Get(LevelGoal::BagFullKey));
    EXPECT_EQ(t.hintText->text, Strings::Get(LevelGoal::BagFullKey));
    EXPECT_TRUE(t.WorldArrowVisible());
    // Near Dump is about 8.5 units from the origin and Far Dump is 30, so the nearer one wins from
    // where the miner starts.
    EXPECT_EQ(t.arrow->GetTransform().Position(), At("Near Dump"));
    EXPECT_EQ(t.PointedAt(), At("Near Dump")) << "the arrow over the miner points there too";

    SCOPED_TRACE("a battle has its own panel");
    Game::ChangeGameState(1);
    Frames(1);
    // The bag is still full here, so the battle outranks the bag's line, which returns with the
    // miner's state.
    EXPECT_FALSE(t.hintPanel->ActiveSelf());
    Game::ChangeGameState(0);
    Frames(1);
    EXPECT_TRUE(t.hintPanel->ActiveSelf());

    SCOPED_TRACE("emptied, the step leads again");
    Miner().Bag().Subtract({Currency::Stone, Miner().Bag().MaxCapacity});
    Frames(1);
    // The full bag covered the step's line and arrow without changing the step, so emptying it is
    // enough to bring both back.
    EXPECT_EQ(t.Line(), "Dig");
    EXPECT_EQ(t.arrow->GetTransform().Position(), At("Far"));
    EXPECT_EQ(t.PointedAt(), At("Far"));
}

TEST_F(TutorialTest, PastItsStepsALevelNamesTheNextThingWorthDoing) {
    // With an empty step list, step 0 is already past the end, and the line and the arrow come
    // from the level's goal instead.
    Tutorial& t = Load(Json::array(), false, 2, Json::parse(R"([
        {"template": "Portal", "name": "Portal", "position": [0, 0, 20]},
        {"template": "CoreBlock", "name": "Core", "position": [0, 0, 14], "components": {"Block": {"requiredPickaxe": 3}}},
        {"template": "PickaxeShop", "name": "Pickaxe Shop", "position": [8, 0, 0]}])"));
    Tutorial::SetTutorialStep(0);
    Frames(1);
    // The 3 comes from the requiredPickaxe given to the core block above.
    EXPECT_EQ(t.Line(), "Find the core — needs a level 3 pickaxe: bank coins for one");
    EXPECT_FALSE(t.WorldArrowVisible()) << "nowhere to point while the core is out of reach";

    Miner().Inventory().Add({Currency::Coins, 100000});
    Miner().Inventory().Add({Currency::Emeralds, 100000});
    Frames(1);
    EXPECT_THAT(t.Line(), testing::HasSubstr("pickaxe shop"));
    EXPECT_EQ(t.arrow->GetTransform().Position(), At("Pickaxe Shop"));

    Miner().SetPickaxeLevel(3);
    // Emptying both currencies leaves nothing to spend at the shop, so the goal moves on to the
    // core, which a level 3 pickaxe can mine.
    Miner().Inventory().SetCoins(0);
    Miner().Inventory().SetEmeralds(0);
    Frames(1);
    EXPECT_EQ(t.Line(), "Find the core block and mine it");
    EXPECT_EQ(t.arrow->GetTransform().Position(), At("Core"));

    // The core travels in the bag as a currency. Holding one turns the goal from the core block to
    // the portal, although the block still stands in the level.
    Miner().Bag().Add({Currency::Core, 1});
    Frames(1);
    EXPECT_EQ(t.Line(), "Carry the core to the portal to open it");
    EXPECT_EQ(t.arrow->GetTransform().Position(), At("Portal"));
}

} // namespace
} // namespace Orvane
