#include "TestWorld.h"
#include "persistence/SaveLoadManager.h"

#include "economy/CurrencyPickup.h"

#include "analytics/RecordingAnalyticsService.h"
#include "app/GameRegistry.h"
#include "battle/Gun.h"
#include "core/IPlayable.h"
#include "core/SavedValue.h"
#include "economy/ShopManager.h"
#include "persistence/ISaveable.h"
#include "persistence/SaveFixtures.h"
#include "persistence/SaveHooks.h"
#include "persistence/SaveLoad.h"
#include "persistence/nrbf/NrbfCodec.h"
#include "platform/base/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "player/Player.h"
#include "ui/Tutorial.h"
#include "world/Block.h"
#include "world/Grid.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace Orvane {
namespace {

namespace fs = std::filesystem;
using namespace Platform;
using ::testing::ElementsAre;

// Stands in for the miner and the cannon: keeps whatever record it was given.
template <class Record> struct SaveablePlayable : Component, ISaveable, IPlayable {
    std::shared_ptr<Record> state = std::make_shared<Record>();
    int loads = 0;
    bool left = false;
    void Load(const std::shared_ptr<ISaveData>& data) override {
        // A null pointer or a record of another type fails this cast and leaves the state as it
        // was.
        if (auto record = std::dynamic_pointer_cast<Record>(data)) {
            // Copied, so that tests can edit the state without changing the record that was passed
            // in.
            state = std::make_shared<Record>(*record);
            ++loads;
        }
    }
    // Hands out a copy as well: a change made after the manager took this part must not reach the
    // save, which the periodic save test relies on.
    std::shared_ptr<ISaveData> GetData() override { return std::make_shared<Record>(*state); }
    void LeavingLevel() override { left = true; }
    bool Active() const override { return Owner().ActiveSelf(); }
    Transform& GetTransform() const override { return Component::GetTransform(); }
    void SetActive(bool active) override { Owner().SetActive(active); }
    void ReceiveBonus(BonusType, BonusData) override {}
};
using TestMiner = SaveablePlayable<PlayerData>;
using TestCannon = SaveablePlayable<GunSaveData>;

// The smallest level the manager can work on. The scene's own values are what tests expect when
// nothing is restored: two free cells and a door with health 6. The manager saves the door under
// the id "door:0:3", which PlayedRecord has to repeat for its health to find the block.
constexpr const char* Level = R"({"objects": [
  {"template": "TestMiner", "name": "Miner"},
  {"template": "TestCannon", "name": "Cannon"},
  {"template": "Game", "name": "Game",
   "components": {"Game": {"gameStates": [{"playable": "Miner"}, {"playable": "Cannon"}]}}},
  {"template": "Grid", "name": "Grid",
   "components": {"Grid": {"biomeConfig": "BiomeConfig", "gridSize": [16, 16], "freeCells": [[0, 0], [0, 1]]}}},
  {"template": "Block", "name": "Door", "position": [0, 0, 3.96],
   "components": {"Block": {"uid": "door", "maxHP": 6}}},
  {"template": "SaveLoadManager", "name": "SaveLoadManager"}
]})";

class SaveLoadManagerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Templates::Register("TestMiner", [](SceneObject& root) { root.AddComponent<TestMiner>(); });
        Templates::Register("TestCannon", [](SceneObject& root) { root.AddComponent<TestCannon>(); });
        // Three empty scenes give the build list indices 0 to 2. Level 1 therefore has a next
        // level, and 2 is the last one.
        for (const char* scene : {"zero.json", "one.json", "two.json"})
            std::ofstream(dir / scene) << R"({"objects": []})";
        engine.Scenes().SetBuildList({"zero.json", "one.json", "two.json"}, dir);
        analytics = std::make_shared<RecordingAnalyticsService>();
        AnalyticsService::Install(analytics);

        SaveHooks::tutorialStep = [this] { return tutorialStep; };
        // Logs the call besides storing the step, so tests can check that the step is set before
        // the tutorial actions are replayed.
        SaveHooks::setTutorialStep = [this](int32_t step) {
            tutorialStep = step;
            tutorialCalls.push_back("step " + std::to_string(step));
        };
        SaveHooks::validateTutorialActions = [this] { tutorialCalls.push_back("replay"); };
        SaveHooks::portalActive = [this] { return portal; };
        SaveHooks::setPortalActive = [this](bool open) { portal = open; };
        SaveHooks::currencyData = [this] {
            return std::make_shared<CurrencyData>(std::span<const CurrencyData::Pickup>(lying));
        };
        // Restored pickups land in the same list that currencyData saves from. The list belongs to
        // the fixture, so it outlives a scene change, and pickups restored twice would show up as
        // extra entries.
        SaveHooks::spawnPickup = [this](Currency c, const glm::vec3& at) { lying.push_back({at, c}); };
    }
    // The hooks reach this fixture's fields, which go before the world's objects do.
    void TearDown() override { SaveHooks::Clear(); }

    void LoadLevel(int index = 1) { TestWorld::LoadLevel(Json::parse(Level), index); }
    // Looked up again on every call, so after a scene change it gives the new level's miner and
    // not the one that was left.
    TestMiner& Miner() const { return *engine.FindObjectOfType<TestMiner>(); }
    TestCannon& Cannon() const { return *engine.FindObjectOfType<TestCannon>(); }
    Block& Door() const { return *engine.Find("Door")->GetComponent<Block>(); }
    SaveLoadManager& Manager() const { return *SaveLoadManager::Current(); }
    // Both wait for the background writer first: what the frame handed over is the file.
    static bool OnDisk() {
        SaveLoad::Flush();
        return fs::exists(SaveLoad::ProgressPath());
    }
    static std::shared_ptr<ProgressFile> ProgressOnDisk() {
        SaveLoad::Flush();
        return Nrbf::Deserialize<ProgressFile>(Testing::ReadBytes(SaveLoad::ProgressPath()));
    }

    // A played level: miner, cannon, the door half broken, cells opened far from the scene's.
    static std::shared_ptr<ProgressFile> PlayedRecord() {
        // The values differ from a fresh record's, so a part that was not restored is noticed. Of
        // the free cells the first two are the scene's own, and (4, 0) can come from the record
        // alone.
        auto p = std::make_shared<ProgressFile>();
        p->PlayerData->Inventory = {123, 4, 0, 7};
        p->PlayerData->Bag = {3, 1};
        p->PlayerData->PickaxeLevel = 2;
        p->GunData->UpgradeLevel = 3;
        p->TutorialStep = 5;
        p->IsPortalActive = true;
        auto door = std::make_shared<BlockData>();
        door->ID = "door:0:3";
        door->HP = 2.5f;
        p->LevelBlocks = {door};
        p->FreeCells = {{0, 0}, {0, 1}, {4, 0}};
        // Positions and currencies are parallel lists matched by index: the emeralds lie at (1, 0,
        // 2) and the stone at (-3, 0, 0.5).
        p->CurrencyData->Poses = {{1.f, 0.f, 2.f}, {-3.f, 0.f, 0.5f}};
        p->CurrencyData->Currencies = {Currency::Emeralds, Currency::Stone};
        return p;
    }

    LogCapture log;
    fs::path dir = DataDir();
    std::shared_ptr<RecordingAnalyticsService> analytics;
    int32_t tutorialStep = -1;
    std::vector<std::string> tutorialCalls;
    bool portal = false;
    std::vector<CurrencyData::Pickup> lying;
};

TEST_F(SaveLoadManagerTest, FirstFrameRestoresAfterTheBlocksSetUpAndBeforeTheGridIsBuilt) {
    // The record must be in place before the level's first frame, because that frame restores from
    // it.
    SaveLoad::SetProgressData(PlayedRecord());
    LoadLevel();
    Frames(1);

    EXPECT_THAT(Miner().state->Inventory, ElementsAre(123, 4, 0, 7));
    EXPECT_EQ(Miner().state->PickaxeLevel, 2);
    EXPECT_EQ(Cannon().state->UpgradeLevel, 3);
    // The block's own set-up would have put its health back to 6.
    EXPECT_FLOAT_EQ(Door().HP(), 2.5f);
    // The generation rang the restored cell (4, 0) with blocks.
    ASSERT_TRUE(Grid::Instance()->FreeCellContains({4, 0}));
    EXPECT_NE(Grid::Instance()->GetGridObject({5, 0}), nullptr);
    EXPECT_THAT(tutorialCalls, ElementsAre("step 5", "replay"));
    ASSERT_EQ(lying.size(), 2u);
    EXPECT_EQ(lying[1].currency, Currency::Stone);
    EXPECT_EQ(lying[1].position, glm::vec3(-3.f, 0.f, 0.5f));
    EXPECT_TRUE(portal);
    EXPECT_FALSE(OnDisk()) << "restoring writes nothing";
}

TEST_F(SaveLoadManagerTest, PartialOrFreshRecordsRestoreWhatTheyHold) {
    SCOPED_TRACE("blocks but no free cells: the grid keeps the scene's state");
    auto record = PlayedRecord();
    // Blocks and cells are restored together or not at all: without cells the door keeps its 6
    // although the record still says 2.5, while the tutorial, pickups and portal are restored as
    // usual.
    record->FreeCells.clear();
    SaveLoad::SetProgressData(record);
    LoadLevel();
    Frames(1);
    EXPECT_FLOAT_EQ(Door().HP(), 6.f);
    EXPECT_FALSE(Grid::Instance()->FreeCellContains({4, 0}));
    EXPECT_THAT(tutorialCalls, ElementsAre("step 5", "replay"));
    EXPECT_EQ(lying.size(), 2u);
    EXPECT_TRUE(portal);

    SCOPED_TRACE("a fresh game: the tutorial goes to 0 and stays there");
    SaveLoad::SetProgressData(std::make_shared<ProgressFile>());
    // Drops the calls of the first half, which would otherwise be compared along with those of the
    // fresh game.
    tutorialCalls.clear();
    LoadLevel();
    Frames(1);
    EXPECT_THAT(tutorialCalls, ElementsAre("step 0", "step 0", "replay"));
}

TEST_F(SaveLoadManagerTest, RecordsOfOtherWritersAreMendedWithAnErrorLine) {
    auto record = PlayedRecord();
    // Short by two entries: the miner gets zeros for the missing counts. In the bag below, 42 is
    // no currency and is dropped, so 1 and 3 remain.
    record->PlayerData->Inventory = {9, 8};
    record->PlayerData->Bag = {1, 42, 3};
    record->CurrencyData->Poses.push_back({5.f, 0.f, 5.f});
    // Four currencies for three positions. The last has no position and is left out, and -1 takes
    // its position with it, so Coins stays at the first position and Core at the third. Dropping
    // an entry must not shift the pairs behind it.
    record->CurrencyData->Currencies = {Currency::Coins, static_cast<Currency>(-1), Currency::Core,
                                        Currency::Stone};
    SaveLoad::SetProgressData(record);
    LoadLevel();
    Frames(1);
    EXPECT_THAT(Miner().state->Inventory, ElementsAre(9, 8, 0, 0));
    EXPECT_THAT(Miner().state->Bag, ElementsAre(1, 3));
    ASSERT_EQ(lying.size(), 2u) << "three positions, one of them of no currency";
    EXPECT_EQ(lying[1].currency, Currency::Core);
    EXPECT_GE(log.ErrorCount(), 3);
    EXPECT_THAT(record->PlayerData->Inventory, ElementsAre(9, 8)) << "the record itself is not changed";
}

TEST_F(SaveLoadManagerTest, PeriodicSaveTakesItsPartsOnFourFramesAndComesEveryMinute) {
    LoadLevel();
    Frames(1);
    // 60 s of frames at 1/60 s leave the countdown a hair above 0 in floating point.
    while (Manager().SaveTimestamp() > 0.f)
        Frames(1);
    // First of the four single frames of the spread save. Between them the test changes parts
    // already taken, which must keep their old values in the file, and parts still to come, which
    // must show the new ones.
    Frames(1);
    ASSERT_TRUE(Manager().Saving());
    Miner().state->PickaxeLevel = 4; // after the miner's part was taken
    Frames(1);
    Cannon().state->UpgradeLevel = 2; // after the cannon's part
    Frames(1);
    lying.push_back({{1.f, 7.f, 1.f}, Currency::Coins}); // the pickups are taken last
    portal = true;
    // Even the parts collected so far are not written: the file appears as a whole after the
    // fourth frame.
    EXPECT_FALSE(OnDisk());
    Frames(1);
    ASSERT_TRUE(OnDisk());
    EXPECT_FALSE(Manager().Saving());
    auto saved = ProgressOnDisk();
    EXPECT_EQ(saved->MapName, 1);
    EXPECT_EQ(saved->PlayerData->PickaxeLevel, 1);
    EXPECT_EQ(saved->GunData->UpgradeLevel, 0);
    ASSERT_EQ(saved->CurrencyData->Poses.size(), 1u);
    // The pickup hung at height 7 but is saved at height 0; x and z are kept.
    EXPECT_EQ(saved->CurrencyData->Poses[0], Vector3Srl(1.f, 0.f, 1.f));
    EXPECT_TRUE(saved->IsPortalActive);
    EXPECT_EQ(saved->FreeCells.size(), 2u);
    ASSERT_EQ(saved->LevelBlocks.size(), 1u) << "scene grid objects only; generated ones are built again";
    EXPECT_EQ(saved->LevelBlocks[0]->ID, "door:0:3");

    fs::remove(SaveLoad::ProgressPath());
    // 59 seconds of frames must pass without a save. The 64 frames after that cover the last
    // second and the four frames over which the parts are taken.
    Frames(60 * 59);
    EXPECT_FALSE(OnDisk());
    Frames(60 + 4);
    EXPECT_TRUE(OnDisk());
}

TEST_F(SaveLoadManagerTest, FocusLossSavesAtOnceButNotTwiceWithinSixtyFrames) {
    LoadLevel();
    Frames(60);
    engine.DispatchFocus(false);
    ASSERT_TRUE(OnDisk());
    Miner().state->PickaxeLevel = 3;
    // One frame short of the limit, so this focus loss is refused and the file keeps level 1. The
    // refusal does not restart the count: one more frame makes 60 since the write, and the next
    // loss saves level 3.
    Frames(59);
    engine.DispatchFocus(false);
    EXPECT_EQ(ProgressOnDisk()->PlayerData->PickaxeLevel, 1);
    Frames(1);
    engine.DispatchFocus(false);
    EXPECT_EQ(ProgressOnDisk()->PlayerData->PickaxeLevel, 3);
}

TEST_F(SaveLoadManagerTest, FocusLossDuringASpreadSaveWritesAtOnceAndAbandonsIt) {
    LoadLevel();
    Frames(1);
    while (Manager().SaveTimestamp() > 0.f)
        Frames(1);
    Frames(2);
    ASSERT_TRUE(Manager().Saving());
    const float left = Manager().SaveTimestamp();
    // Changed after the spread save had taken the miner's part. Finding 5 in the file shows that
    // the focus loss collects all parts afresh and does not write the half-gathered record.
    Miner().state->BagLevel = 5;
    engine.DispatchFocus(false);
    EXPECT_FALSE(Manager().Saving());
    EXPECT_EQ(ProgressOnDisk()->PlayerData->BagLevel, 5);
    fs::remove(SaveLoad::ProgressPath());
    // Enough frames for the spread save to have finished had it still been running.
    Frames(3);
    EXPECT_FALSE(OnDisk()) << "the abandoned save does not finish";
    EXPECT_NEAR(Manager().SaveTimestamp(), left - 3.f / 60.f, 1e-4f) << "the minute runs on from its start";
}

// A quit just after a focus-loss save still writes what changed since; nothing at all is written
// by a level that has not been restored yet, which would replace the record with its defaults.
TEST_F(SaveLoadManagerTest, QuitAlwaysSavesARestoredLevelAndNeverAnUnrestoredOne) {
    SaveLoad::SetProgressData(PlayedRecord());
    LoadLevel();
    // No frame has run yet, so the level is not restored and neither event may write.
    engine.DispatchFocus(false);
    engine.DispatchQuit();
    EXPECT_FALSE(OnDisk());

    Frames(61);
    engine.DispatchFocus(false);
    // Comes in the same frame as the focus-loss save, so it reaches the file only if quitting
    // ignores the sixty-frame limit.
    Miner().state->SelectedSkin = 2;
    engine.DispatchQuit();
    auto saved = ProgressOnDisk();
    EXPECT_EQ(saved->PlayerData->SelectedSkin, 2);
    EXPECT_THAT(saved->PlayerData->Inventory, ElementsAre(123, 4, 0, 7));
}

TEST_F(SaveLoadManagerTest, MoveNextLevelSavesTheNextLevelsStartAndLoadsIt) {
    SaveLoad::SetProgressData(PlayedRecord());
    LoadLevel();
    Frames(61);
    Miner().state->BlocksDestroyed = 17;
    Manager().MoveNextLevel();

    // No frame has run since the move, so the next level's record is handed over within
    // MoveNextLevel itself. The inventory starts again at zero and the portal is closed, while the
    // bag, the upgrade levels and the tutorial step carry over.
    auto saved = ProgressOnDisk();
    EXPECT_EQ(saved->MapName, 2);
    EXPECT_THAT(saved->PlayerData->Inventory, ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(saved->PlayerData->Bag, ElementsAre(3, 1));
    EXPECT_EQ(saved->PlayerData->PickaxeLevel, 2);
    EXPECT_FALSE(saved->IsPortalActive);
    EXPECT_EQ(saved->TutorialStep, 5);
    EXPECT_TRUE(saved->Empty());
    EXPECT_TRUE(saved->CurrencyData->Poses.empty());
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "JumptoLVL");
    // LVL is the level being left, 1, and not the one moved to. The others match the 17 destroyed
    // blocks, the pickaxe level 2 and the cannon's upgrade level 3.
    EXPECT_EQ(analytics->events[0].second,
              (AnalyticsParameters{{"BC", 17}, {"LVL", 1}, {"Plvl", 2}, {"Clvl", 3}}));
    // Of the two playables just the miner, listed first in the level's gameStates, is told that
    // the level is being left.
    EXPECT_TRUE(Miner().left);
    EXPECT_FALSE(Cannon().left);
    EXPECT_TRUE(Grid::Instance()->Quitting);

    fs::remove(SaveLoad::ProgressPath());
    engine.DispatchFocus(false);
    EXPECT_FALSE(OnDisk()) << "nothing overwrites the next level's record";
    // The scene changes about half a second after the move: after 29 frames the old one is still
    // active, and after 31 the new one is.
    Frames(29);
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 1);
    Frames(2);
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 2);
}

// A periodic save still between its frames when the player goes through the portal must not
// finish: it would write the level being left over the record of the next one.
TEST_F(SaveLoadManagerTest, MoveNextLevelDuringASpreadSaveKeepsTheNextLevelsRecord) {
    // The next scene needs a miner, a grid and a manager of its own, so that what it restores can
    // be checked as well.
    std::ofstream(dir / "two.json") << Level;
    SaveLoad::SetProgressData(PlayedRecord());
    LoadLevel();
    Frames(1);
    while (Manager().SaveTimestamp() > 0.f)
        Frames(1);
    Frames(2);
    ASSERT_TRUE(Manager().Saving());
    Manager().MoveNextLevel();
    EXPECT_FALSE(Manager().Saving());
    // Covers the delay before the scene change and leaves frames over for the new level to restore
    // itself.
    Frames(40);
    ASSERT_EQ(engine.Scenes().ActiveSceneIndex(), 2);

    // The file and the record in memory are both checked: the new level restores from memory, so a
    // correct file alone would not be enough.
    for (const auto& record : {ProgressOnDisk(), SaveLoad::ProgressData()}) {
        EXPECT_EQ(record->MapName, 2);
        EXPECT_THAT(record->PlayerData->Inventory, ElementsAre(0, 0, 0, 0));
        EXPECT_THAT(record->PlayerData->Bag, ElementsAre(3, 1));
        EXPECT_TRUE(record->Empty()) << "none of the old level's blocks or cells";
        EXPECT_TRUE(record->CurrencyData->Poses.empty());
        EXPECT_FALSE(record->IsPortalActive);
    }
    EXPECT_THAT(Miner().state->Inventory, ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(Miner().state->Bag, ElementsAre(3, 1));
    EXPECT_FALSE(Grid::Instance()->FreeCellContains({4, 0}));
    EXPECT_FLOAT_EQ(Door().HP(), 6.f);
    EXPECT_EQ(lying.size(), 2u) << "only the pickups restored in the level that was left";
}

TEST_F(SaveLoadManagerTest, LeavingTheLastLevelPlaysItAgain) {
    LoadLevel(2);
    Frames(1);
    Manager().MoveNextLevel();
    // There is no scene after index 2, so the saved level stays at 2 and does not become 3.
    EXPECT_EQ(ProgressOnDisk()->MapName, 2);
}

TEST_F(SaveLoadManagerTest, ResetSavesDeletesTheProgressAndGoesBackToTheStart) {
    LoadLevel();
    Frames(61);
    engine.DispatchFocus(false);
    ASSERT_TRUE(OnDisk());
    // Makes the record in memory differ from a fresh one, so the 1 found below shows that the
    // reset replaced it too.
    SaveLoad::ProgressData()->MapName = 2;
    Manager().ResetSaves();
    EXPECT_FALSE(OnDisk());
    EXPECT_EQ(SaveLoad::ProgressData()->MapName, 1);
    // The manager is gone at once, before the scene changes, so the quit below finds none that
    // could write the progress back.
    EXPECT_EQ(SaveLoadManager::Current(), nullptr);
    EXPECT_TRUE(Grid::Instance()->Quitting);
    Frames(1);
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 0);
    engine.DispatchQuit();
    EXPECT_FALSE(OnDisk());
}

// The game's own hooks: pickups go back into the pool exactly where they were saved.
TEST_F(SaveLoadManagerTest, SavedPickupsLieAgainWhereTheyLay) {
    SaveHooks::Clear();
    // Puts the game's hooks in place of the fixture's, so the pickups are real objects here and
    // the fixture's list is not used.
    RegisterGame();
    auto record = std::make_shared<ProgressFile>();
    record->CurrencyData->Poses = {{1.5f, 0.f, -2.25f}, {8.f, 0.f, 0.125f}};
    record->CurrencyData->Currencies = {Currency::Emeralds, Currency::Stone};
    SaveLoad::SetProgressData(record);
    LoadLevel();
    Frames(1);
    std::vector<CurrencyPickup*> lyingNow = CurrencyPickup::GetActiveCurrency();
    ASSERT_EQ(lyingNow.size(), 2u);
    EXPECT_EQ(lyingNow[0]->GetTransform().Position(), glm::vec3(1.5f, 0.f, -2.25f));
    EXPECT_EQ(lyingNow[1]->CurrencyType(), Currency::Stone);
    // Collecting from the running level must give back the same positions and currencies in the
    // same order, so saving and loading repeatedly does not move or reorder pickups.
    auto saved = Manager().Collect()->CurrencyData;
    EXPECT_EQ(saved->Poses, record->CurrencyData->Poses);
    EXPECT_EQ(saved->Currencies, record->CurrencyData->Currencies);
}

TEST_F(SaveLoadManagerTest, OneManagerPerSceneMadeOnDemand) {
    // No level is loaded here, so this first call has to create the manager and its object.
    SaveLoadManager& made = SaveLoadManager::Instance();
    EXPECT_EQ(made.Name(), "SaveLoadManager");
    EXPECT_EQ(&SaveLoadManager::Instance(), &made);
    SceneObject& second = engine.CreateObject("Second");
    second.AddComponent<SaveLoadManager>();
    // The second manager takes its whole object down with it, at once, and the first stays
    // current.
    EXPECT_FALSE(second.Alive());
    EXPECT_EQ(SaveLoadManager::Current(), &made);
}

// A record holding what no game could have saved (a file from another writer, or edited by hand) is
// brought into the game's ranges on the way in, each value with an error line: nothing hangs (a bag
// of 300 000 units at the dump, an upgrade level of 2^31 in the cannon shop), overflows (cells near
// the end of their type in the grid and the fog) or hands out what it claims.
TEST(SavedValues, ARecordOutOfEveryRangeIsBroughtIntoItOnTheWayIn) {
    Testing::TestWorld world;
    world.LoadLevel(1);
    world.Frames(1);
    // Starts from a record collected in the real level, so its block ids and cells fit and just
    // the values spoiled below are wrong.
    std::shared_ptr<ProgressFile> record = SaveLoadManager::Current()->Collect();
    PlayerData& miner = *record->PlayerData;
    miner.Inventory = {-5, std::numeric_limits<int32_t>::max(), 3, 0};
    miner.Bag.assign(300000, static_cast<int32_t>(Currency::Stone));
    miner.PickaxeLevel = 99;
    miner.BagLevel = -2;
    miner.SelectedSkin = 1 << 30;
    miner.BlocksDestroyed = -1;
    record->GunData->UpgradeLevel = std::numeric_limits<int32_t>::max();
    record->GunData->SelectedGun = -7;
    record->TutorialStep = -3;
    const size_t cells = record->FreeCells.size();
    record->FreeCells.push_back({std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()});
    record->FreeCells.push_back({20, 0}); // one past the grid's edge
    ASSERT_FALSE(record->LevelBlocks.empty());
    record->LevelBlocks[0]->HP = std::numeric_limits<float>::quiet_NaN();
    record->LevelBlocks[0]->RecoverTime = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    record->CurrencyData->Poses = {{nan, 0.f, 0.f}, {1e30f, 0.f, 0.f}, {0.f, 0.f, -1e30f}, {1.5f, 0.f, 2.f}};
    // Four valid currencies, so it is the positions alone that decide which pickups are dropped.
    record->CurrencyData->Currencies = std::vector<Currency>(4, Currency::Coins);
    SaveLoad::SetProgressData(record);

    // Created after the first load, so it holds the error lines of the spoiled record's restore.
    LogCapture log;
    world.LoadLevel(1);
    world.Frames(1);
    auto shop = ShopManager::Instance();
    ASSERT_TRUE(shop);
    Player& player = *Find("Miner")->GetComponent<Player>();
    // The negative count becomes 0, the largest integer is cut to the maximum count, and the valid
    // 3 passes unchanged.
    EXPECT_THAT(player.inventory.ToArray(), ElementsAre(0, SavedValue::MaxCount, 3, 0));
    EXPECT_EQ(player.PickaxeLevel(), shop->MaxPickaxeLevel());
    EXPECT_EQ(player.BagLevel(), 1);
    EXPECT_EQ(static_cast<int32_t>(player.bag.ToArray().size()), player.bag.MaxCapacity);
    // The skin is an index, so its highest value is one below the number of skins. The cannon's
    // upgrade level further down may equal the number of prices, since each price buys one step.
    EXPECT_EQ(Player::SelectedSkin(), shop->MaxSkinItems() - 1);
    EXPECT_EQ(Player::BlocksDestroyed, 0);
    Cannon::Gun& gun = *Cannon::Gun::Instance();
    EXPECT_EQ(gun.UpgradeLevel, static_cast<int32_t>(shop->upgradePrices.size()));
    EXPECT_EQ(gun.CurrentGun(), 0);
    // Called directly with a level that no restore lets through: the result has to be infinite,
    // not a wrapped or negative number.
    EXPECT_TRUE(std::isinf(Cannon::Gun::UpgradedDamage(1.f, std::numeric_limits<int32_t>::max())));
    EXPECT_EQ(Tutorial::TutorialStep(), 0);
    // Both added cells are dropped, the extreme one and the one just past the edge, so the count
    // is that of the level as collected.
    EXPECT_EQ(static_cast<size_t>(Grid::Instance()->FreeCellsCount()), cells);
    const std::vector<CurrencyPickup*> lying = CurrencyPickup::GetActiveCurrency();
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_EQ(lying[0]->GetTransform().Position(), glm::vec3(1.5f, 0.f, 2.f));
    // One line for each value brought into range.
    for (const char* what : {"inventory count", "pickaxe level", "bag level", "skin", "destroyed blocks",
                             "cannon upgrade level", "cannon", "tutorial step", "free cells", "health of",
                             "recovery time of", "pickups lie at no place", "more than its capacity"})
        EXPECT_TRUE(log.ContainsError(what)) << what;
}

} // namespace
} // namespace Orvane
