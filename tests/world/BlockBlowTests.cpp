/*
 * Hits and breaks blocks, then checks what a player would see and what gets reported: the shake,
 * chips, crack stages, shards, floating figures and door events. The fixture puts a block on its
 * cell and runs its first frame; a test then strikes it and runs frames or seconds before reading
 * the effects, which play out over time. The reduced-motion switch, the analytics service and the
 * grid's events are static and shared between tests, so tests that change them also set them back.
 */
#include "analytics/AnalyticsFacts.h"
#include "analytics/RecordingAnalyticsService.h"
#include "platform/base/Motion.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "ui/GameUI.h"
#include "ui/WorldGain.h"
#include "world/BlockSorter.h"
#include "world/MineWorld.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;
using Testing::FakeMiner;
using Testing::MineWorld;

class BlockBlow : public MineWorld {
protected:
    // A mined block as the grid places them, its first frame run.
    Block& RockBlock(glm::ivec2 cell = {0, 0}) {
        Block& block = Make<Block>("Block", Grid::GridPosToWorld(cell));
        Frames(1);
        return block;
    }
    static ParticleSystem& Chips(Block& block) {
        return *block.miningEffect->GetComponentInChildren<ParticleSystem>(true);
    }
};

TEST_F(BlockBlow, EveryBlowShakesTheModelAndThrowsChipsAndTheShakeAlwaysSettles) {
    Block& block = RockBlock();
    ASSERT_TRUE(block.visualHolder && block.miningEffect);
    Transform& model = block.visualHolder->GetTransform();
    const glm::vec3 rest = model.LocalScale();
    EXPECT_EQ(Chips(block).ParticleCount(), 0);

    block.DamageStraight(0.5f);
    Frames(6);
    EXPECT_NE(model.LocalScale(), rest) << "shaking";
    EXPECT_GT(Chips(block).ParticleCount(), 0);
    // Blows that land mid-shake start from the rest scale, not from a swollen one.
    for (int i = 0; i < 4; ++i) {
        block.DamageStraight(0.1f);
        Frames(4);
    }
    Frames(30);
    EXPECT_EQ(model.LocalScale(), rest);

    // Hits that do nothing shake nothing.
    block.invincible = true;
    const int chips = Chips(block).ParticleCount();
    block.DamageStraight(0.5f);
    Frames(1);
    EXPECT_EQ(model.LocalScale(), rest);
    // Chips from earlier blows may still be dying out, so the count may fall but must not rise.
    EXPECT_LE(Chips(block).ParticleCount(), chips);
}

TEST_F(BlockBlow, EveryMineableBlockCracksInStagesAsItLosesHealth) {
    for (const char* name : {"Block", "CoinBlock", "CrystalBlock", "MossCoinBlock", "FrostBlock",
                             "EmberCoinBlock", "CoreBlock"}) {
        SCOPED_TRACE(name);
        Block& block = Make<Block>(name);
        Frames(1);
        ASSERT_GE(block.states.size(), 3u) << "intact and two or three crack stages";
        auto shown = [&] {
            std::vector<bool> on;
            for (const auto& state : block.states)
                on.push_back(state && state->ActiveSelf());
            return on;
        };
        // Counts a stage's triangles, three indices each. The later stages are still hidden when
        // this is asked, so the search has to take in inactive objects; a mesh name that is not
        // found adds nothing.
        auto cracks = [](SceneObject& stage) {
            size_t triangles = 0;
            for (MeshRenderer* r : stage.GetComponentsInChildren<MeshRenderer>(true))
                if (auto mesh = Mesh::Find(r->mesh)) triangles += mesh->indices.size() / 3;
            return triangles;
        };
        std::vector<bool> intact(block.states.size(), false);
        intact[0] = true;
        EXPECT_EQ(shown(), intact);
        // Each stage is drawn, and a later one more than the one before.
        size_t drawn = 0;
        for (size_t stage = 1; stage < block.states.size(); ++stage) {
            ASSERT_TRUE(block.states[stage]);
            EXPECT_GT(cracks(*block.states[stage]), drawn) << "stage " << stage;
            drawn = cracks(*block.states[stage]);
        }
        // Blow by blow the stages follow the health; the last one shows until the block breaks.
        const float blow = block.maxHP / static_cast<float>(block.states.size());
        for (size_t stage = 1; stage < block.states.size(); ++stage) {
            block.DamageStraight(blow);
            Frames(1);
            std::vector<bool> expected(block.states.size(), false);
            expected[stage] = true;
            EXPECT_EQ(shown(), expected) << "after blow " << stage;
        }
        DestroyNow(block.Owner());
    }
}

TEST_F(BlockBlow, StrengthMultipliesTheTablesDamage) {
    struct Case {
        int pickaxe;
        float strength;
        int blows; // to break a default block of 3 hit points that needs pickaxe 2
    };
    // The blows are the 3 hit points divided by the damage of one blow, rounded up: 1 point a blow
    // takes 3 blows, 2 points take 2. Five blows with pickaxe 1 mean that a blow takes at least
    // 0.6 and less than 0.75; one blow with pickaxe 3 means 3 or more.
    for (const Case& c : {Case{2, 1.f, 3}, Case{2, 2.f, 2}, Case{1, 2.f, 5}, Case{3, 2.f, 1}}) {
        Block& block = RockBlock();
        block.SetRequiredPickaxe(2);
        FakeMiner miner(c.pickaxe, c.strength);
        // Hands the block the miner whose pickaxe and strength count in the blows below, as Damage
        // itself gets only a number. A pickaxe under 2 may be turned down here, yet its blows
        // still do damage.
        ASSERT_TRUE(block.DoAction(miner) || c.pickaxe < 2);
        int blows = 0;
        // The cap of 20 keeps the test from hanging when the blows cannot break the block.
        while (!block.Dead() && blows < 20) {
            block.Damage(1.f);
            ++blows;
        }
        EXPECT_EQ(blows, c.blows) << "pickaxe " << c.pickaxe << " x" << c.strength;
        DestroyNow(block.Owner());
    }
}

TEST_F(BlockBlow, ChipsTakeTheColourOfTheBlocksLayer) {
    Block& near = RockBlock({1, 0});
    Block& far = RockBlock({9, 0});
    const Color rock = BlockSorter::MaterialColor("Rock");
    EXPECT_EQ(Chips(near).startColor, rock) << "the template's own material";
    EXPECT_NE(rock, Color::White()) << "a textured material reads by its texture";

    BlockSorter& sorter = engine.CreateObject("Layers").AddComponent<BlockSorter>();
    // Cells are 1.32 units wide, so the near block stands 1.32 from the sorter and the far one
    // 11.88. The first lies within 5 and gets the rock, the second between 5 and 20 and gets the
    // deep rock.
    sorter.layers = {{1, 5, "Rock"}, {3, 20, "RockDeep"}};
    sorter.blocks = {&near, &far};
    Frames(1);
    EXPECT_EQ(Chips(near).startColor, rock);
    EXPECT_EQ(Chips(far).startColor, BlockSorter::MaterialColor("RockDeep"));
    EXPECT_NE(Chips(far).startColor, rock);
    EXPECT_EQ(BlockSorter::MaterialColor("NoSuchMaterial"), Color::White());
}

// A block that breaks throws out its shards in its layer's colour; bursts come back from the pool,
// and with less motion there are half as many shards.
TEST_F(BlockBlow, ABrokenBlockBurstsIntoShardsOfItsColourFromThePool) {
    Block& deep = RockBlock({9, 0});
    BlockSorter& sorter = engine.CreateObject("Layers").AddComponent<BlockSorter>();
    sorter.layers = {{1, 5, "Rock"}, {3, 20, "RockDeep"}};
    sorter.blocks = {&deep};
    Frames(1);
    const Color deepColour = BlockSorter::MaterialColor("RockDeep");
    deep.Death();
    Frames(1);
    SceneObject* burst = Find("BlockBurst");
    ASSERT_NE(burst, nullptr);
    // The reference stays good for the second burst below, because the object is pooled and not
    // destroyed.
    ParticleSystem& shards = *burst->GetComponent<ParticleSystem>();
    const int thrown = shards.ParticleCount();
    EXPECT_GE(thrown, 12);
    EXPECT_EQ(shards.startColor, deepColour);
    for (const ParticleSystem::Particle& p : shards.Particles())
        EXPECT_EQ(p.color, deepColour);

    Seconds(Block::DeathEffectTime + 0.1f);
    EXPECT_FALSE(burst->ActiveSelf()) << "back in the pool";
    Motion::SetReduced(true);
    // This block is not in the sorter's list, so its shards take the colour of its own material.
    Block& near = RockBlock({1, 0});
    near.Death();
    Frames(1);
    Motion::SetReduced(false);
    EXPECT_EQ(Find("BlockBurst"), burst) << "taken from the pool again";
    EXPECT_EQ(shards.startColor, BlockSorter::MaterialColor("Rock"));
    EXPECT_GT(shards.ParticleCount(), 0);
    // Half the shards, rounded up: 13 thrown before allow 7 now.
    EXPECT_LE(shards.ParticleCount(), (thrown + 1) / 2);
}

// What a blow knocks out of a block rises from it as "+n" of its currency; blows in quick
// succession add to the same figure, which rises, fades and goes back to the pool.
TEST_F(BlockBlow, AGivingBlowFloatsItsFigureUpFromTheBlock) {
    MineCamera();
    Make<GameUI>("HUD");
    Block& block = Make<Block>("CoinBlock", {0.f, 0.f, 0.f});
    Frames(1);
    auto shown = [] {
        std::vector<WorldGain*> gains;
        for (WorldGain* g : FindObjectsOfType<WorldGain>())
            gains.push_back(g);
        return gains;
    };
    EXPECT_TRUE(shown().empty());

    // The health that goes with one coin. Blows of 1.01 times that knock out a whole coin even
    // when rounding takes a little off; two of them make 2.02 and still give two coins.
    const float unit = block.maxHP / static_cast<float>(block.onHitCurrency.Count());
    block.DamageStraight(unit * 1.01f);
    Frames(1);
    ASSERT_EQ(shown().size(), 1u);
    WorldGain& gain = *shown()[0];
    EXPECT_EQ(gain.GainCurrency(), Currency::Coins);
    EXPECT_EQ(gain.Amount(), 1);
    EXPECT_EQ(gain.label->text, "+1");
    EXPECT_NEAR(gain.From().y, Block::GainHeight, 1e-4f);
    const float startY = gain.GetTransform().Position().y;

    block.DamageStraight(unit * 1.01f);
    Frames(1);
    ASSERT_EQ(shown().size(), 1u) << "one figure for blows in quick succession";
    EXPECT_EQ(gain.label->text, "+2");
    EXPECT_EQ(spawner.Total(Currency::Coins), 2);

    // 0.8 of the figure's time leaves it on show and partly faded; a further 0.3 makes 1.1 and
    // takes it past its end.
    Seconds(WorldGain::Time * 0.8f);
    EXPECT_GT(gain.GetTransform().Position().y, startY) << "rising on the screen";
    EXPECT_LT(gain.label->color.a, 1.f) << "fading";
    Seconds(WorldGain::Time * 0.3f);
    EXPECT_TRUE(shown().empty()) << "back in the pool";

    // With less motion the figure stays where it appeared and only fades.
    Motion::SetReduced(true);
    block.DamageStraight(unit * 1.01f);
    Frames(1);
    ASSERT_EQ(shown().size(), 1u);
    const float stillY = shown()[0]->GetTransform().Position().y;
    Seconds(WorldGain::Time * 0.8f);
    EXPECT_EQ(shown()[0]->GetTransform().Position().y, stillY);
    EXPECT_LT(shown()[0]->label->color.a, 1.f);
    Motion::SetReduced(false);
}

TEST_F(BlockBlow, ADoorReportsItselfOnceWhenBrokenForGoodCountingOnlyTheBlocksBeforeIt) {
    auto service = std::make_shared<RecordingAnalyticsService>();
    AnalyticsService::Install(service);
    auto savedFact = Analytics::AnalyticsFacts::blocksDestroyed;
    int broken = 0;
    Analytics::AnalyticsFacts::blocksDestroyed = [&] { return broken; };
    Grid::onBlockDestroyed.Add(this, [&](Grid&) { ++broken; });

    Block& first = SceneBlock({2, 0});
    Block& second = SceneBlock({3, 0});
    Block& regrowing = SceneBlock({4, 0});
    Block& plain = SceneBlock({5, 0});
    first.sendAnalytics = second.sendAnalytics = regrowing.sendAnalytics = true;
    second.requiredPickaxe = 3;
    regrowing.cooldown = 5.f;
    Start(MakeGrid({{0, 0}, {1, 0}}));

    plain.KillBlock();
    regrowing.KillBlock();
    first.KillBlock();
    first.KillBlock();
    second.DamageStraight(99.f);
    // The listeners hold references to the local counter and must be gone before it is. Undoing
    // the changes ahead of the assertions also keeps a failed one from leaving them behind.
    Grid::onBlockDestroyed.Remove(this);
    Analytics::AnalyticsFacts::blocksDestroyed = savedFact;
    AnalyticsService::Install(nullptr);

    using P = AnalyticsParameters;
    ASSERT_EQ(service->events.size(), 2u) << "one per door broken for good; none for a block that grows back";
    EXPECT_EQ(service->events[0].first, "door_destroyed");
    // The plain block makes the count 1, which the first door reports before its own breaking
    // raises it to 2. The regrowing block and the second call on the dead door add nothing, so the
    // second door reports 2. DamageStraight breaks that door although it needs pickaxe 3.
    EXPECT_EQ(service->events[0].second, (P{{"required_pickaxe", 1}, {"blocks", 1}}));
    EXPECT_EQ(service->events[1].second, (P{{"required_pickaxe", 3}, {"blocks", 2}}));
}

} // namespace
} // namespace Orvane
