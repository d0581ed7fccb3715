/*
 * Plays whole battles on an instantiated battlefield and checks how waves, rewards, wins and
 * losses come out. A test fills the manager's waveConfigs, switches the game to state 1 to begin a
 * battle, steps frames while it kills or moves enemies, and reads the result from the manager, the
 * gun, the pickups and the game state. Since the configs are read by the battle, they have to be
 * set before the switch. Two frames are enough to build the small battles; the larger ones need
 * more. The last tests leave the battle aside and check enemy placement and the wave configs
 * loaded from resources.
 */
#include "audio/AudioSpace.h"
#include "audio/AudioSpaceListener.h"
#include "battle/BattleWorld.h"
#include "core/Developer.h"
#include "economy/CurrencyPickup.h"
#include "persistence/PlayerData.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/scene/Templates.h"
#include "player/Player.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;
using namespace Cannon;

// Builds a config with one wave per entry of mobs, all lasting waveTime seconds, so {10, 20, 5}
// with 6 s gives waves that follow one another at 0, 6 and 12. The coins are the total for the
// whole config, shared out among its enemies; with 0 the waveScore is left as it was constructed.
std::shared_ptr<WaveConfig> Config(std::vector<int> mobs, float waveTime, int coins = 0) {
    auto config = std::make_shared<WaveConfig>();
    for (int count : mobs) {
        Wave wave;
        wave.waveTime = waveTime;
        wave.mobsCount = count;
        wave.pattern = std::make_shared<PatternLine>();
        wave.mobTemplates = {"Mobs/Walker"};
        config->waves.push_back(wave);
    }
    if (coins > 0) config->waveScore = {{Currency::Coins, coins}};
    // Has to come after the loop, because the timeline is worked out from the waves already in the
    // list.
    config->UpdateTimeline();
    return config;
}

class WaveTest : public Testing::BattleWorld {
protected:
    // The field and manager members are initialised before this body runs, so both can be used
    // here. Tests that need enemies standing still set mobMover back to null.
    WaveTest() { manager.mobMover = field.GetComponent<MobMover>(); }
    // Counts the enemies of one wave that are switched on. Each comparison adds 0 or 1, and
    // GetMob() is tested before it is dereferenced, so an entry without an enemy counts as 0.
    int Active(int wave) const {
        int n = 0;
        for (const MobData& d : manager.MobDatas())
            n += d.WaveIndex == wave && d.GetMob() && d.GetMob()->Owner().ActiveSelf();
        return n;
    }
    // The enemies walking now; those of later waves wait switched off.
    void KillActive() {
        // A blow of 1000 is meant to kill in one go whatever health the enemy has. Enemies still
        // switched off are passed over, so later waves survive and the battle goes on.
        for (const MobData& d : manager.MobDatas())
            if (Mob* m = d.GetMob(); m && m->Owner().ActiveSelf()) m->Damage(1000.f);
    }
    // The developer's win, and the player's tap on the way back.
    void PressTab() {
        Developer::Enabled = true;
        // The key is held for one frame and released for another, so that a later call is seen as
        // a new press. The battle must be running, since the win is checked right after.
        Input::State().InjectKey(Key::Tab, true);
        Frames(1);
        Input::State().InjectKey(Key::Tab, false);
        Frames(1);
        EXPECT_EQ(manager.LastOutcome(), WaveManager::Outcome::Won);
        EXPECT_EQ(manager.EnemiesLeft(), 0);
        manager.ReturnToMine();
    }

    // The order of these two members matters: manager is looked up on field, so field has to be
    // initialised first.
    SceneObject& field = Instantiate("Battlefield", {0.f, 0.f, 40.f});
    WaveManager& manager = *field.GetComponent<WaveManager>();
};

TEST_F(WaveTest, EnemiesAreBuiltTenAFrameAndTheWavesComeOnTheClock) {
    manager.waveConfigs = {Config({10, 20, 5}, 6.f)};
    // They stand still, so that none reaches the line while the clock runs.
    manager.mobMover = nullptr;
    // The first ten enemies are built inside this call, which is why the list of sizes starts with
    // 10 before a frame has run.
    Game::ChangeGameState(1);
    std::vector<size_t> built = {manager.MobDatas().size()};
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_FALSE(manager.Started());
        Frames(1);
        built.push_back(manager.MobDatas().size());
    }
    // 35 enemies take the call plus three frames: 10, 20, 30, 35. The battle is still not started
    // at 35; it takes one more frame, and that frame adds no enemy.
    EXPECT_EQ(built, (std::vector<size_t>{10, 20, 30, 35, 35}));
    ASSERT_TRUE(manager.Started());
    EXPECT_EQ(Active(0), 10) << "wave 0 walks at once";
    EXPECT_EQ(Active(1) + Active(2), 0);
    EXPECT_EQ(manager.MobDatas()[10].WaveIndex, 1);
    EXPECT_EQ(manager.MobDatas()[34].WaveIndex, 2);
    // Wave 1 when the clock, started at -3, reaches the end of wave 0.
    Frames(8 * 60);
    // From -3 the clock needs 9 s, or 540 frames at 60 a second, to reach 6. After 480 frames it
    // stands near 5, so wave 1 still waits; the 62 frames that follow carry it just past 6.
    EXPECT_EQ(Active(1), 0);
    Frames(62);
    EXPECT_EQ(Active(1), 20);
    EXPECT_EQ(Active(2), 0);
    Frames(6 * 60);
    EXPECT_EQ(Active(2), 5);
}

TEST_F(WaveTest, TheRewardFollowsTheCurveAndRoundingLossesGoToTheLastEnemy) {
    auto config = Config({10, 10, 10}, 5.f, 100);
    // The three waves weigh 1, 1 and 2, which splits 100 coins into 25, 25 and 50. Among ten
    // enemies each, whole coins give 2, 2 and 5, or 90 in all, and the missing 10 are added to the
    // last enemy's 5.
    config->scoreSpread = AnimationCurve({{0.f, 1.f}, {0.5f, 1.f}, {1.f, 2.f}});
    auto rewards = config->Rewards();
    ASSERT_EQ(rewards.size(), 30u);
    int total = 0;
    for (size_t i = 0; i < rewards.size(); ++i) {
        int expected = i < 20 ? 2 : (i == 29 ? 15 : 5);
        EXPECT_EQ(rewards[i].at(0).Count(), expected) << i;
        total += rewards[i].at(0).Count();
    }
    EXPECT_EQ(total, 100);
    // Each enemy carries its share into the battle.
    manager.waveConfigs = {config};
    Game::ChangeGameState(1);
    // All 30 enemies have to be built before the last one can be looked at.
    Frames(4);
    EXPECT_EQ(manager.MobDatas()[29].GetMob()->Score.at(0).Count(), 15);
}

TEST_F(WaveTest, ABattleIsWonFourSecondsAfterTheLastWaveAtTheEarliest) {
    // Two waves of 15 s: the last ends at 30.
    manager.waveConfigs = {Config({3, 3}, 15.f)};
    // Set by hand so that the check after the battle can see the win clear it.
    gun->EnhancementBought = true;
    Game::ChangeGameState(1);
    Frames(2);
    // The limit of 40 s ends the loop if the battle never does, so the test fails instead of
    // hanging. Enemies are killed every frame, so only the clock holds the return to the mine
    // back: 30 s of waves plus 4.
    while (Game::CurrentGameStateIndex() == 1 && manager.Clock() < 40.f) {
        KillActive();
        Frames(1);
    }
    EXPECT_EQ(Game::CurrentGameStateIndex(), 0);
    EXPECT_NEAR(manager.Clock(), 34.f, 0.05f);
    EXPECT_FALSE(gun->EnhancementBought) << "the next battle needs another upgrade";
    EXPECT_EQ(manager.MobDatas().size(), 0u);
}

TEST_F(WaveTest, TheLastEnemyOfTheLastWaveDecidesTheBattleAndThePlayerGoesBackWhenReady) {
    manager.waveConfigs = {Config({2, 3}, 15.f, 10)};
    Game::ChangeGameState(1);
    Frames(2);
    EXPECT_EQ(manager.WaveCount(), 2);
    EXPECT_EQ(manager.EnemiesLeft(), 5) << "the waves still to come count";
    KillActive();
    Frames(5);
    EXPECT_EQ(manager.EnemiesLeft(), 3);
    EXPECT_EQ(manager.LastOutcome(), WaveManager::Outcome::None) << "a wave still to come";
    EXPECT_GT(manager.NextWaveIn(), 0.f);
    EXPECT_GT(manager.Haul()[0], 0) << "the drops lying on the field";
    // Wave 1 walks when the clock reaches 15, and its enemies must be switched on before
    // KillActive() can reach them.
    while (manager.WaveIndex() < 1)
        Frames(1);
    KillActive();
    Frames(5);
    EXPECT_EQ(manager.LastOutcome(), WaveManager::Outcome::Won) << "decided with the last enemy";
    EXPECT_EQ(manager.Decided(), 1);
    EXPECT_EQ(manager.Haul()[0], 10);
    // Wave 1 would run until 30, so a clock below 16 shows that the win came with the kill and not
    // with the end of the wave.
    EXPECT_LT(manager.Clock(), 16.f);
    EXPECT_EQ(Game::CurrentGameStateIndex(), 1) << "the player reads the result on the field";
    manager.ReturnToMine();
    EXPECT_EQ(Game::CurrentGameStateIndex(), 0);
    EXPECT_EQ(manager.Haul()[0], 10) << "the result keeps what was won";
    // A second call must change nothing: the battle is already over, so the count of decided
    // battles stays at 1.
    manager.ReturnToMine();
    EXPECT_EQ(manager.Decided(), 1) << "nothing waits any more";
}

TEST_F(WaveTest, EveryWinMovesOnToTheNextBattleAndTheLastOneRepeats) {
    manager.waveConfigs = {Config({2}, 5.f), Config({4}, 5.f)};
    std::vector<size_t> sizes;
    // Three battles for two configs: the third finds no config after the second and plays that one
    // again, which gives the sizes 2, 4, 4 and leaves configIndex at 1.
    for (int battle = 0; battle < 3; ++battle) {
        Game::ChangeGameState(1);
        Frames(2);
        sizes.push_back(manager.MobDatas().size());
        PressTab();
        EXPECT_EQ(Game::CurrentGameStateIndex(), 0);
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 4, 4}));
    EXPECT_EQ(manager.configIndex, 1);
}

TEST_F(WaveTest, ALossKeepsTheUnlockAndTakesTheDropsAWinKeepsThem) {
    manager.waveConfigs = {Config({2, 2}, 5.f, 8)};
    gun->EnhancementBought = true;
    // Returns the number of active pickups first and, second, how many of them would go into a
    // save.
    auto lying = [] {
        int saveable = 0, all = 0;
        for (CurrencyPickup* p : CurrencyPickup::GetActiveCurrency()) {
            ++all;
            saveable += p->Saveable();
        }
        return std::pair{all, saveable};
    };
    // The loss comes first on purpose: the win then replays the same config, and the upgrade flag
    // that survived the loss is there for the win to clear.
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "won" : "lost");
        Game::ChangeGameState(1);
        Frames(2);
        manager.MobDatas()[0].GetMob()->Damage(1000.f);
        Frames(5);
        // 8 coins over four enemies are 2 each, and they lie as two separate pickups.
        EXPECT_EQ(lying(), (std::pair{2, 0})) << "drops of a running battle are not saved";
        if (win) {
            PressTab();
            EXPECT_EQ(lying(), (std::pair{2, 2}));
        } else {
            Mob& mob = *manager.MobDatas()[1].GetMob();
            // An enemy placed beyond its own MinZ has broken through, which loses the battle
            // without waiting for it to walk there.
            mob.GetTransform().SetPosition({0.f, 0.f, mob.MinZ - 1.f});
            Frames(2);
            EXPECT_EQ(Game::CurrentGameStateIndex(), 0);
            EXPECT_EQ(lying(), (std::pair{0, 0}));
            EXPECT_TRUE(gun->EnhancementBought);
            EXPECT_EQ(manager.configIndex, 0) << "the same battle can be tried again";
            EXPECT_EQ(manager.LastOutcome(), WaveManager::Outcome::Lost);
        }
    }
    EXPECT_FALSE(gun->EnhancementBought);
    EXPECT_EQ(manager.LoseCounter(), 0);
}

TEST_F(WaveTest, AKillThatEndsTheBattleBringsAllItsDropsHomeOnAWinAndNoneOnALoss) {
    // Each of the two enemies carries 30 coins, more than come out in one frame; the killing blow
    // ends the battle at once, and most of the units come out after it.
    Player& player = Miner({0.f, 0.f, -20.f});
    manager.mobMover = nullptr;
    // Goes through the whole pool instead of the active list, so a pickup still marked as occupied
    // is counted even when it is no longer listed.
    auto occupied = [] {
        int n = 0;
        for (const auto& ref : PoolObject::Pool())
            if (auto* p = dynamic_cast<CurrencyPickup*>(ref.Get()); p && p->Occupied()) ++n;
        return n;
    };
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        manager.waveConfigs = {Config({2}, 1.f, 60)};
        player.Inventory().SetCoins(0);
        Game::ChangeGameState(1);
        Frames(2);
        // With the clock starting at -3, one wave of 1 s and 4 s of grace end after 8 s. The
        // enemies stand still and alive, so the battle is still running and the next death or
        // breach can end it at once.
        Frames(8 * 60); // past the last wave's end and the grace time
        ASSERT_EQ(Game::CurrentGameStateIndex(), 1);
        Mob& first = *manager.MobDatas()[0].GetMob();
        Mob& second = *manager.MobDatas()[1].GetMob();
        first.Damage(1000.f);
        if (win)
            second.Damage(1000.f);
        else
            second.GetTransform().SetPosition({0.f, 0.f, second.MinZ - 1.f});
        Frames(2);
        ASSERT_EQ(Game::CurrentGameStateIndex(), 0);
        // Saved while they fly home, they are saved home.
        auto saved = std::dynamic_pointer_cast<PlayerData>(player.GetData());
        // Checked while the coins are still in flight: the saved inventory already holds all 60,
        // and the pickup save holds none, so the same coin is not saved in both places.
        EXPECT_EQ(saved->Inventory.at(0), win ? 60 : 0);
        EXPECT_TRUE(CurrencyPickup::GetCurrencyData().Poses.empty());
        Frames(2 * 60);
        EXPECT_EQ(player.Inventory().Coins(), win ? 60 : 0);
        EXPECT_EQ(occupied(), 0) << "nothing is left lying on the field or in the save";
        EXPECT_TRUE(CurrencyPickup::GetCurrencyData().Poses.empty());
    }
}

TEST_F(WaveTest, TheFieldHasDrumsOfItsOwnHeardFromTheCannon) {
    SceneObject& cave = Instantiate("CaveAmbience");
    SceneObject& ear = engine.CreateObject("Listener");
    ear.AddComponent<AudioSpaceListener>();
    ear.GetTransform().SetPosition({0.f, 0.f, 0.f});
    Frames(1);
    // The field stands at z = 40, so a listener at the origin is 40 away and one at 29.5 is 10.5
    // away from its centre.
    AudioSpace& drums = *field.GetTransform().Find("Drums")->Owner().GetComponent<AudioSpace>();
    EXPECT_FALSE(drums.Active());
    // Where the battle camera carries the listener: the cannon's track at the field's near end.
    ear.GetTransform().SetPosition({0.f, 0.f, 29.5f});
    Frames(1);
    EXPECT_TRUE(drums.Active());
    EXPECT_FALSE(cave.GetComponent<AudioSpace>()->Active());
}

TEST(Patterns, ALinePlacesEvenlyFromTheLeftOffsetToTheRight) {
    PatternLine line;
    glm::vec3 origin(1.f, 0.f, 5.f);
    std::vector<float> xs;
    // The offsets -4 and 4 around x = 1 span -3 to 5, and five enemies leave four gaps of 2. A
    // single enemy leaves no gap to divide by and is placed at the origin point itself.
    for (int i = 0; i < 5; ++i)
        xs.push_back(line.GetPoint(i, 5, origin, {-4.f, 4.f}).x);
    EXPECT_EQ(xs, (std::vector<float>{-3.f, -1.f, 1.f, 3.f, 5.f}));
    EXPECT_EQ(line.GetPoint(0, 1, origin, {-4.f, 4.f}), origin);
    EXPECT_EQ(PatternCenter().GetPoint(3, 5, origin, {-4.f, 4.f}), origin);
    glm::vec3 p = PatternRandom().GetPoint(0, 5, origin, {-4.f, 4.f});
    EXPECT_GE(p.x, -3.f);
    EXPECT_LE(p.x, 5.f);
    // The random pattern also scatters in depth, by up to 1.5 either side of the origin's z of 5.
    EXPECT_GE(p.z, 3.5f);
    EXPECT_LE(p.z, 6.5f);
}

using WaveConfigs = Testing::WorldTest;

TEST_F(WaveConfigs, LevelOnesBattlesLoadAndGrowHarder) {
    // Starting from 0 also demands that the first battle has at least one enemy; after that each
    // must have more than the one before.
    int last = 0;
    for (int i = 1; i <= 5; ++i) {
        auto config = Resources::Load<WaveConfig>("Waves/Level1-" + std::to_string(i));
        ASSERT_TRUE(config) << i;
        EXPECT_GT(config->AllMobsCount(), last) << i;
        last = config->AllMobsCount();
        EXPECT_EQ(config->Waves()[0].StartTime(), 0.f);
    }
    EXPECT_THROW(Json::parse(R"({"waves": []})").get<WaveConfig>(), DataError);
    EXPECT_THROW(Json::parse(R"({"waves": [{"pattern": "Spiral", "mobTemplates": ["Mobs/Walker"]}]})")
                     .get<WaveConfig>(),
                 DataError);
}

} // namespace
} // namespace Orvane
