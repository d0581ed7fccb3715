/*
 * Exercises a block through its life: blows by a miner or by raw damage, payouts, breaking,
 * recovery, chains, stores, stages, saving and idling. Most tests build a bare block with 3
 * health, call its methods and read what fell out from the fixture's spawner, which records the
 * drops. A miner's action sets how hard the following Damage calls hit, whereas DamageStraight
 * takes its amount as given. Time passes through Frames, at 60 a second, so timers are tested as
 * frame counts. Blocks of a test share the spawner, hence the clearing between steps.
 */
#include "persistence/BlockData.h"
#include "persistence/ExchangeData.h"
#include "platform/base/Log.h"
#include "world/MineWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;
using Testing::FakeMiner;
using Testing::MineWorld;

class BlockTest : public MineWorld {
protected:
    // A block on its own, its first frame run.
    Block& Standalone(int requiredPickaxe = 1, CurrencyValue onHit = {Currency::Coins, 3}) {
        Block& block = engine.CreateObject("Block").AddComponent<Block>();
        block.requiredPickaxe = requiredPickaxe;
        block.onHitCurrency = onHit;
        Frames(1);
        return block;
    }
    // Acts with a miner of the given level and swings until the block breaks; the blows it took.
    static int BlowsToBreak(Block& block, int pickaxeLevel) {
        FakeMiner miner(pickaxeLevel);
        int blows = 0;
        // The cap ends the loop if a block can't be broken; it lies well above the 26 blows of the
        // slowest case.
        while (!block.Dead() && blows < 100) {
            block.DoAction(miner);
            // The 99 does not decide the damage: the level passed in by DoAction does, which is
            // why a block requiring 3 still takes three blows at level 3.
            block.Damage(99.f);
            ++blows;
        }
        return blows;
    }
};

TEST_F(BlockTest, BlowsDependOnlyOnThePickaxeLevelAgainstTheRequirement) {
    // With 3 health, an equal level takes 1 a blow, one level above breaks the block in two blows,
    // and two or more above in one. Below the requirement the blows weaken down to a floor: level
    // 1 needs 26 against 3 and against 9 alike.
    struct Case {
        int level, required, blows;
    };
    // 25 blows of 0.12 fall a hair short of 3 in single precision, so the 26th breaks the block.
    for (Case c : {Case{3, 3, 3}, Case{4, 3, 2}, Case{5, 3, 1}, Case{9, 3, 1}, Case{2, 3, 9}, Case{1, 3, 26},
                   Case{1, 9, 26}}) {
        Block& block = Standalone(c.required);
        EXPECT_EQ(BlowsToBreak(block, c.level), c.blows) << "level " << c.level << " on " << c.required;
    }
}

TEST_F(BlockTest, OnlyAPickaxeAtTheRequiredLevelMines) {
    FakeMiner miner(3);
    EXPECT_TRUE(Standalone(3).DoAction(miner));
    // Refusal does not stop damage: in the cases above, level 2 on a requirement of 3 still breaks
    // the block in nine blows.
    EXPECT_FALSE(Standalone(4).DoAction(miner));
    EXPECT_FALSE(Standalone(0).DoAction(miner)) << "a requirement of 0 is never mined";
}

TEST_F(BlockTest, HitUnitsFallOutAtEveryCheckpointCrossed) {
    // Blows of 1 on 3 units over 3 health: one unit each, the last with the break.
    Block& even = Standalone(1, {Currency::Coins, 3});
    even.DamageStraight(1.f);
    EXPECT_EQ(spawner.Total(Currency::Coins), 1);
    even.DamageStraight(1.f);
    even.DamageStraight(1.f);
    EXPECT_EQ(spawner.Total(Currency::Coins), 3);
    EXPECT_TRUE(even.Dead());

    // One big blow crosses every checkpoint at once.
    spawner.drops.clear();
    Block& big = Standalone(1, {Currency::Stone, 3});
    big.DamageStraight(5.f);
    EXPECT_EQ(spawner.drops.size(), 3u);
    EXPECT_EQ(spawner.Total(Currency::Stone), 3);

    // Checkpoints that do not divide the health evenly still pay out every unit.
    spawner.drops.clear();
    // Seven units over 3 health lie about 0.43 apart, so the first two blows end between
    // checkpoints and the last one has to pay out what remains.
    Block& uneven = Standalone(1, {Currency::Emeralds, 7});
    for (int i = 0; i < 3; ++i)
        uneven.DamageStraight(1.f);
    EXPECT_EQ(spawner.Total(Currency::Emeralds), 7);

    // No hit currency, or a negative count, yields nothing and does not hang.
    spawner.drops.clear();
    Standalone(1, {Currency::Coins, 0}).DamageStraight(5.f);
    Standalone(1, {Currency::Coins, -2}).DamageStraight(5.f);
    EXPECT_TRUE(spawner.drops.empty());
}

TEST_F(BlockTest, BreakingDropsTheDestructionCurrencyRaisesEventsAndSwitchesTheBlockOff) {
    // A hit count of 0 keeps hit units out of the drops, so that what falls is the destruction
    // currency alone, as one drop of 2.
    Block& block = Standalone(1, {Currency::Coins, 0});
    block.destructionCurrency = {Currency::Emeralds, 2};
    int hits = 0, deaths = 0;
    block.onHitEvent.Listeners().Add(this, [&] { ++hits; });
    block.onDeath.Listeners().Add(this, [&] { ++deaths; });

    block.DamageStraight(1.f);
    block.DamageStraight(5.f);
    block.DamageStraight(1.f);
    block.Death();
    EXPECT_EQ(hits, 2) << "hits on a dead block are ignored";
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(block.Dead());
    EXPECT_FALSE(block.Owner().ActiveSelf());
    EXPECT_THAT(spawner.drops, testing::ElementsAre(CurrencyValue(Currency::Emeralds, 2)));

    Block& invincible = Standalone();
    invincible.invincible = true;
    invincible.DamageStraight(10.f);
    EXPECT_FLOAT_EQ(invincible.HP(), 3.f);
}

TEST_F(BlockTest, ARecoveringBlockRestsForItsCooldownThenCanBeMinedFromFullHealth) {
    Block& block = Standalone(1, {Currency::Coins, 0});
    block.cooldown = 5.f;
    block.destructionCurrency = {Currency::Coins, 4};
    block.DamageStraight(3.f);

    // With a cooldown, breaking pays out but does not kill: the object stays switched on, health
    // is full again at once, and Active tells that the block is resting.
    EXPECT_FALSE(block.Dead());
    EXPECT_TRUE(block.Owner().ActiveSelf());
    EXPECT_FALSE(block.Active());
    EXPECT_FLOAT_EQ(block.HP(), 3.f);
    EXPECT_EQ(spawner.Total(Currency::Coins), 4);
    FakeMiner miner(1);
    EXPECT_FALSE(block.DoAction(miner));

    // Five seconds at 60 frames each, plus two frames of slack.
    Frames(60 * 5 + 2);
    EXPECT_TRUE(block.Active());
    EXPECT_TRUE(block.DoAction(miner));
    block.Damage(1.f);
    block.Damage(1.f);
    EXPECT_TRUE(block.Active());
    block.Damage(1.f);
    EXPECT_FALSE(block.Active()) << "three blows at its level again, and it rests again";
    EXPECT_EQ(spawner.Total(Currency::Coins), 8);
}

TEST_F(BlockTest, TheActionPassesAlongTheChainAndAChainThatLoopsEnds) {
    Block& first = Standalone(1);
    // A requirement of 0 keeps this block from being mined, so the release of its store can be
    // seen on its own. Linked in a ring, the two would pass the action round without end unless
    // the walk stops.
    Block& second = Standalone(0);
    second.exchange.outCurrency = Currency::Coins;
    second.exchange.Store = 6;
    first.chain = &second;
    second.chain = &first;
    FakeMiner miner(1);

    EXPECT_TRUE(first.DoAction(miner));
    // The chained block released what it kept, as acting on it directly would.
    EXPECT_THAT(spawner.drops, testing::ElementsAre(CurrencyValue(Currency::Coins, 6)));
    EXPECT_EQ(second.exchange.Store, 0);
}

TEST_F(BlockTest, DropsGoToTheStoreBlockUpToItsLimitAndTheRestFallsOut) {
    Block& store = Standalone(0);
    store.exchange.outCurrency = Currency::Stone;
    store.storeLimit = 10;
    store.exchange.Store = 8;
    Block& workshop = Standalone(1);
    workshop.store = &store;

    // The store holds 8 of 10, so 2 of the 5 stones go in and 3 fall out.
    workshop.SpawnResources({Currency::Stone, 5});
    EXPECT_EQ(store.exchange.Store, 10);
    EXPECT_THAT(spawner.drops, testing::ElementsAre(CurrencyValue(Currency::Stone, 3)));

    spawner.drops.clear();
    workshop.SpawnResources({Currency::Stone, 2});
    workshop.SpawnResources({Currency::Coins, 1});
    EXPECT_THAT(spawner.drops,
                testing::ElementsAre(CurrencyValue(Currency::Stone, 2), CurrencyValue(Currency::Coins, 1)))
        << "a full store and one of another currency take nothing";

    // Starting from -1 shows that Store writes the remainder itself. A limit of 0 means no limit:
    // 10 and 1000 make 1010.
    int32_t left = -1;
    store.storeLimit = 0;
    EXPECT_TRUE(store.Store(Currency::Stone, 1000, left));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(store.exchange.Store, 1010);
}

TEST_F(BlockTest, StagesFollowTheHealthAndAllGoOffWhenTheBlockBreaks) {
    Block& block = engine.CreateObject("Block").AddComponent<Block>();
    std::vector<SceneObject*> stages;
    for (int i = 0; i < 3; ++i) {
        stages.push_back(&engine.CreateObject("Stage", &block.GetTransform()));
        block.states.emplace_back(*stages.back());
    }
    // Two stages on and one off is a pattern the block does not pick itself, so an untouched scene
    // can be told from a chosen stage.
    stages[2]->SetActive(false);
    Frames(1);
    auto shown = [&] {
        std::vector<bool> on;
        for (SceneObject* s : stages)
            on.push_back(s->ActiveSelf());
        return on;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false})) << "full health keeps the scene's stages";

    block.DamageStraight(1.5f);
    Frames(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    block.DamageStraight(1.4f);
    Frames(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true})) << "a sliver of health keeps the last stage";
    // No frame runs after this blow, so breaking has to switch the stages off at once.
    block.DamageStraight(1.f);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(BlockTest, SavedStateRoundTripsAndPaidOutUnitsAreNotPaidAgain) {
    Block& block = Standalone(1, {Currency::Coins, 3});
    block.exchange.inCurrency = {{Currency::Stone, 3}};
    block.exchange.Init();
    block.exchange.Add({Currency::Stone, 2});
    // Damage of 1.67 passes the checkpoint at 1 but not the one at 2, so one coin of three is paid
    // and the saved health lies between checkpoints.
    block.DamageStraight(1.67f);
    ASSERT_EQ(spawner.Total(Currency::Coins), 1);

    auto data = std::dynamic_pointer_cast<BlockData>(block.GetData());
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->Enabled);
    EXPECT_FLOAT_EQ(data->HP, 3.f - 1.67f);
    EXPECT_EQ(data->ExchangeData->CurrentValue, std::vector<int32_t>{2});

    Block& restored = Standalone(1, {Currency::Coins, 3});
    restored.exchange.inCurrency = {{Currency::Stone, 3}};
    restored.exchange.Init();
    restored.Load(data);
    restored.Load(std::make_shared<ExchangeData>()); // another record type is ignored
    EXPECT_FLOAT_EQ(restored.HP(), 3.f - 1.67f);
    EXPECT_EQ(restored.exchange.CurrentValue, std::vector<int32_t>{2});
    // Spends the rest of the health: the two outstanding coins bring the shared total from 1 to 3,
    // while paying the first again would make it 4.
    restored.DamageStraight(5.f);
    EXPECT_EQ(spawner.Total(Currency::Coins), 3) << "the first unit was paid before the save";

    data->Enabled = false;
    Block& off = Standalone();
    off.Load(data);
    EXPECT_FALSE(off.Owner().ActiveSelf());
}

TEST_F(BlockTest, DropsWithNoPickupFactoryAreReportedNotSilentlyLost) {
    Block& block = Standalone(1, {Currency::Coins, 1});
    ICurrencySpawner::SetProvider(nullptr);
    LogCapture log;
    block.DamageStraight(5.f);
    EXPECT_EQ(log.ErrorCount(), 1);
}

// An untouched block takes no frames; whatever gives its next frame something to do brings it
// back until that is done.
TEST_F(BlockTest, AnIdleBlockLeavesTheFramesUntilSomethingSetsItGoing) {
    struct Case {
        const char* what;
        std::function<void(Block&)> setGoing;
        // Frames it is still busy after, and frames it is idle again after.
        int busyAfter, idleAfter;
    };
    auto batchOfStone = [](Block& b) {
        b.exchange.inCurrency = {{Currency::Stone, 2}};
        b.exchange.outCurrency = Currency::Coins;
        b.exchange.Init();
    };
    // The longer windows straddle the expected end: a one-second recovery ends near frame 60,
    // between 55 and 65, and a restored rest of 0.5 seconds near frame 30, between 25 and 35.
    const std::vector<Case> cases = {
        {"a hit", [](Block& b) { b.DamageStraight(1.f); }, 0, 1},
        {"a recovery", [](Block& b) { b.cooldown = 1.f, b.DamageStraight(5.f); }, 55, 65},
        {"a pay-in",
         [&](Block& b) {
             batchOfStone(b), b.exchange.Add({Currency::Stone, 2});
         },
         1, 2},
        {"a lower price",
         [&](Block& b) {
             batchOfStone(b), b.exchange.Add({Currency::Stone, 1});
             Frames(1);
             // One stone is paid towards two; lowering the price by one makes that enough, so the
             // batch completes without another pay-in.
             b.AddInCurrency(-1);
         },
         1, 2},
        {"a restore",
         [](Block& b) {
             auto data = std::make_shared<BlockData>();
             data->Enabled = true;
             data->RecoverTime = 0.5f;
             data->HP = 3.f;
             b.Load(data);
         },
         25, 35},
        {"being switched on",
         [](Block& b) {
             b.Owner().SetActive(false);
             b.Owner().SetActive(true);
         },
         0, 1},
    };
    for (const Case& c : cases) {
        Block& block = Standalone();
        EXPECT_FALSE(block.Updating()) << c.what << ": an untouched block is idle after its first frame";
        c.setGoing(block);
        EXPECT_TRUE(block.Updating()) << c.what;
        Frames(c.busyAfter);
        EXPECT_TRUE(block.Updating()) << c.what << ": busy after " << c.busyAfter << " frames";
        Frames(c.idleAfter - c.busyAfter);
        EXPECT_FALSE(block.Updating()) << c.what << ": idle again when done";
    }
    EXPECT_EQ(spawner.Total(Currency::Coins), 1 + 3 + 1 + 1)
        << "the blows paid out and both batches converted";
}

// In a generated mine only what was set going takes frames: its thousands of blocks are idle.
TEST_F(BlockTest, AMinesBlocksAreIdleOnceItsFirstFramesAreOver) {
    // Five tunnels of 21 cells, four rows apart, are each bordered by 42 cells along the sides and
    // 2 at the ends, 220 in total, so a count above 150 proves that the scan met real blocks.
    std::vector<glm::ivec2> tunnels;
    for (int y = -8; y <= 8; y += 4)
        for (int x = -10; x <= 10; ++x)
            tunnels.push_back({x, y});
    Grid& grid = MakeGrid(tunnels, Biomes(30));
    grid.gridSize = {24, 24};
    Start(grid);
    Frames(1);
    int blocks = 0, updating = 0;
    for (GridObject* o : grid.GridObjects())
        if (auto* block = dynamic_cast<Block*>(o)) {
            ++blocks;
            updating += block->Updating() ? 1 : 0;
        }
    EXPECT_GT(blocks, 150);
    EXPECT_EQ(updating, 0);
}

} // namespace
} // namespace Orvane
