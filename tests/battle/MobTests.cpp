/*
 * Follows enemies through damage, death, drops, blasts, splitting, health display and walking.
 * Templates supply enemies whose special parts matter, and MakeMob makes plain ones. Drops
 * normally go to a recording spawner, so amounts are summed without real pickups. Crossing the
 * line is tested inside a running battle, because the shield belongs to the cannon and the loss is
 * counted by the WaveManager. The mover is tested on its own by calling Move directly.
 */
#include "battle/BattleWorld.h"
#include "battle/Healthbar.h"
#include "platform/engine/World.h"
#include "platform/scene/Templates.h"
#include "player/BlinkEffect.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;
using namespace Cannon;

class MobTest : public Testing::BattleWorld {
protected:
    // In place before a test body runs; a test that sets a provider of its own replaces it.
    MobTest() { RecordDrops(); }
    int Total(Currency c) const { return spawner.Total(c); }
};

TEST_F(MobTest, HitsOfNothingChangeNothingAndDeathDropsItsShareOnce) {
    Mob& mob = *Instantiate("Mobs/Walker").GetComponent<Mob>();
    // Both lists are paid out on death. The zero entry is there to show that an empty share makes
    // no drop.
    mob.Score = {{Currency::Coins, 3}, {Currency::Emeralds, 0}};
    mob.deathCurrency = {{Currency::Stone, 2}};
    Frames(1);
    float full = mob.HP();
    mob.Damage(0.f);
    // A negative hit must not heal.
    mob.Damage(-4.f);
    EXPECT_FLOAT_EQ(mob.HP(), full);
    EXPECT_FLOAT_EQ(mob.blinkEffect->Alpha(), 0.f) << "no flash for a hit of nothing";
    mob.Damage(0.5f);
    EXPECT_FLOAT_EQ(mob.HP(), full - 0.5f);
    // The flash is read after a frame has run, not straight after the hit.
    Frames(1);
    EXPECT_GT(mob.blinkEffect->Alpha(), 0.f);
    mob.Damage(50.f);
    // This hit meets an enemy that is already dead; if it paid out again there would be 6 coins
    // instead of 3.
    mob.DamageStraight(50.f);
    EXPECT_TRUE(mob.Dead());
    EXPECT_FALSE(mob.Owner().ActiveSelf());
    EXPECT_EQ(Total(Currency::Coins), 3);
    EXPECT_EQ(Total(Currency::Stone), 2);
    EXPECT_EQ(spawner.drops.size(), 2u) << "nothing dropped for an empty share";
}

TEST_F(MobTest, DropsNeverLandBehindTheBackWall) {
    WaveManager::WallZPos = 20.f;
    struct Spy : ICurrencySpawner {
        std::vector<glm::vec3> at;
        void SpawnCurrencyCount(CurrencyValue, const glm::vec3& start, Transform*,
                                ICurrencyReceiver*) override {
            at.push_back(start);
        }
    } spy;
    ICurrencySpawner::SetProvider([&] { return &spy; });
    // One enemy stands 5 behind the wall and one well in front. The first one's drop is moved to
    // 20 - 1 = 19, the second one's stays at its own position.
    for (float z : {25.f, 10.f}) {
        Mob& mob = MakeMob({1.f, 0.f, z});
        mob.Score = {{Currency::Coins, 1}};
        mob.Death();
    }
    ASSERT_EQ(spy.at.size(), 2u);
    EXPECT_EQ(spy.at[0], glm::vec3(1.f, 0.f, 19.f));
    EXPECT_EQ(spy.at[1], glm::vec3(1.f, 0.f, 10.f));
}

TEST_F(MobTest, TheShieldTakesOneCrossingTheNextLosesTheBattle) {
    SceneObject& field = Instantiate("Battlefield", {0.f, 0.f, 40.f});
    WaveManager& manager = *field.GetComponent<WaveManager>();
    auto config = std::make_shared<WaveConfig>();
    config->waves.resize(1);
    // Long enough that the battle cannot be won on the clock during the test.
    config->waves[0].waveTime = 100.f;
    config->waves[0].mobsCount = 2;
    config->waves[0].pattern = std::make_shared<PatternLine>();
    config->waves[0].mobTemplates = {"Mobs/Runner"};
    config->waveScore = {{Currency::Coins, 10}};
    // The waves were filled in by hand, so their timeline has to be worked out before the battle
    // uses it.
    config->UpdateTimeline();
    manager.waveConfigs = {config};
    gun->EnhancementBought = true;
    BonusData shield;
    shield.time = 100.f;
    Game::ChangeGameState(1);
    // Given after the switch, because a change of the game state turns the cannon's bonuses off.
    gun->ReceiveBonus(BonusType::Shield, shield);
    Frames(2);
    ASSERT_EQ(manager.MobDatas().size(), 2u);
    Mob& first = *manager.MobDatas()[0].GetMob();
    Mob& second = *manager.MobDatas()[1].GetMob();
    // The first runs ahead over the line.
    first.GetTransform().SetPosition({0.f, 0.f, first.MinZ - 0.1f});
    Frames(1);
    EXPECT_TRUE(first.Dead());
    EXPECT_FALSE(gun->ShieldBonus.Active());
    EXPECT_EQ(Game::CurrentGameStateIndex(), 1) << "the battle goes on";
    EXPECT_GT(Total(Currency::Coins), 0) << "the shielded crossing still drops its share";
    // Kept to compare with the total after the second crossing, when no shield is left and the
    // share must not be dropped.
    int dropped = Total(Currency::Coins);
    second.GetTransform().SetPosition({0.f, 0.f, second.MinZ - 0.1f});
    Frames(1);
    EXPECT_EQ(Game::CurrentGameStateIndex(), 0);
    EXPECT_EQ(manager.LoseCounter(), 1);
    EXPECT_EQ(Total(Currency::Coins), dropped) << "an enemy over the line drops nothing";
    EXPECT_TRUE(gun->EnhancementBought) << "a lost battle keeps the unlock";
}

TEST_F(MobTest, ExplodingAndSplittingEnemiesAndTheirChildren) {
    // The neighbours stand 1 and 9 away, on either side of the blast's reach.
    Mob& bomber = *Instantiate("Mobs/Bomber", {0.f, 0.f, 0.f}).GetComponent<Mob>();
    Mob& near = *Instantiate("Mobs/Walker", {1.f, 0.f, 0.f}).GetComponent<Mob>();
    Mob& far = *Instantiate("Mobs/Walker", {9.f, 0.f, 0.f}).GetComponent<Mob>();
    Frames(2);
    bomber.Damage(100.f);
    EXPECT_LT(near.HP(), near.maxHP) << "the blast hurts what stands around";
    EXPECT_FLOAT_EQ(far.HP(), far.maxHP);

    Mob& splitter = *Instantiate("Mobs/Splitter", {20.f, 0.f, 0.f}).GetComponent<Mob>();
    Frames(1);
    splitter.Damage(100.f);
    ASSERT_EQ(Mob::ChildrenCount(), 3);
    Mob* child = Mob::Children()[0];
    float z = child->GetTransform().Position().z;
    Frames(30);
    // 30 frames are half a second, so the child has covered half its speed towards smaller z with
    // no wave manager or mover in the scene.
    EXPECT_NEAR(child->GetTransform().Position().z, z - child->Speed() * 0.5f, 0.05f)
        << "children walk themselves";
    child->Damage(100.f);
    Frames(1);
    EXPECT_EQ(Mob::ChildrenCount(), 2) << "a dead child no longer counts as alive";
    // Into the battle and back: the return to the mine is what clears the remaining children.
    Game::ChangeGameState(1);
    Game::ChangeGameState(0);
    Frames(1);
    EXPECT_EQ(Mob::ChildrenCount(), 0) << "back in the mine the children are gone";
}

TEST_F(MobTest, TheBruteShowsItsHealth) {
    Mob& brute = *Instantiate("Mobs/Brute").GetComponent<Mob>();
    Frames(1);
    ASSERT_TRUE(brute.healthbar);
    brute.Damage(brute.maxHP / 4.f);
    // The health fill drops at once to 3/4, while the white one still shows the old value until
    // frames have run.
    EXPECT_FLOAT_EQ(brute.healthbar->HpFill(), 0.75f);
    EXPECT_FLOAT_EQ(brute.healthbar->WhiteFill(), 1.f);
    Frames(60);
    EXPECT_NEAR(brute.healthbar->WhiteFill(), 0.75f, 0.01f) << "the white trail catches up";
}

TEST_F(MobTest, TheMoverWalksLiveSlotsAndLeavesDeadOnes) {
    MobMover& mover = engine.CreateObject("Mover").AddComponent<MobMover>();
    std::vector<MobData> data;
    for (int i = 0; i < 200; ++i) {
        Mob& mob = MakeMob({static_cast<float>(i), 0.f, 30.f});
        // Speeds cycle through 1, 2 and 3, so an enemy moved with a neighbour's speed would end in
        // the wrong place.
        mob.speed = 1.f + static_cast<float>(i % 3);
        // The index must equal the slot in the data, since the mover is told about activation and
        // death by that number.
        mob.Index = i;
        data.emplace_back(&mob, 0);
    }
    mover.ReceiveData(data);
    for (int i = 0; i < 200; ++i)
        if (i % 2 == 0) mover.MobActivated(i);
    mover.MobDestroyed(4);
    mover.Move(0.5f);
    for (int i = 0; i < 200; ++i) {
        Transform& t = data[static_cast<size_t>(i)].GetMob()->GetTransform();
        // Slot 2 walks at 3 for 0.5 s, from 30 to 28.5. Odd slots were never activated and slot 4
        // was reported destroyed, so they stay at 30.
        float expected = i % 2 == 0 && i != 4 ? 30.f - 0.5f * (1.f + static_cast<float>(i % 3)) : 30.f;
        EXPECT_FLOAT_EQ(t.Position().z, expected) << i;
        // The mover's own array of positions has to agree with the transforms, for idle slots too.
        EXPECT_FLOAT_EQ(mover.Positions()[static_cast<size_t>(i)].z, expected) << i;
        if (expected != 30.f) {
            EXPECT_NEAR(t.Forward().z, -1.f, 1e-5f) << "it faces its way";
        }
    }
}

} // namespace
} // namespace Orvane
