/*
 * Follows a bonus from the catalogue to its effect: hidden in a block or spawned directly, lying
 * in the world for a limited time, then walked into by the miner, shot for the cannon or going off
 * as a bomb. Tests place bonuses through BonusFactory, step frames so that they wake up and react,
 * and compare the handlers on the miner or cannon with the values in the shared BonusConfig.
 * BonusFactory::Bonuses lists the bonuses that lie about, so it is checked along with the scene.
 */
#include "bonuses/Bonus.h"

#include "battle/Gun.h"
#include "bonuses/Bomb.h"
#include "bonuses/BonusConfig.h"
#include "bonuses/BonusFactory.h"
#include "persistence/Settings.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/MeshOutline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/BonusCounter.h"
#include "ui/HudWorld.h"
#include "world/Block.h"
#include "world/Grid.h"

#include <gtest/gtest.h>
#include <vector>

namespace Orvane {
namespace {

using namespace Platform;

// Something a blast can hit: it counts the blows.
struct Target : Component, IDamageable {
    // Hits and damage are kept apart, so a test can tell one full blow from several smaller ones.
    int hits = 0;
    float taken = 0.f;
    float HP() const override { return 10.f; }
    // Stays false whatever it takes, so a second blow on the same target would still be counted
    // and not be skipped as a hit on something dead.
    bool Dead() const override { return false; }
    // Both ways of dealing damage end in the same counter, so it does not matter which one a blast
    // uses.
    void Damage(float amount) override { DamageStraight(amount); }
    void DamageStraight(float amount) override {
        ++hits;
        taken += amount;
    }
    void Death() override {}
};

// The miner with its HUD; bonuses are placed far from it unless a test walks it in.
struct BonusWorld : Testing::HudWorld {
    BonusWorld() : HudWorld(true) {}

    // The result of GetBonus() is dereferenced without a check, so the type must have an entry in
    // the shared catalogue.
    static const BonusData& Catalogue(BonusType type) {
        return BonusConfig::Instance()->GetBonus(type)->GetBonusData();
    }
    // Returns the first bonus of the type, or null. One that is already being destroyed can still
    // be found in the scene, so it is left out and counts as gone.
    static Bonus* Lying(BonusType type) {
        for (Bonus* b : FindObjectsOfType<Bonus>())
            if (b->Type() == type && !b->Owner().Destroying()) return b;
        return nullptr;
    }
    // Steps time after the spawn because a bonus has nothing to give before its first frame. The
    // default spot is meant to be out of the miner's reach, so the bonus stays until a test acts
    // on it.
    Bonus& Place(BonusType type, const glm::vec3& at = {20.f, 0.f, 20.f}) {
        Bonus* made = BonusFactory::SpawnBonus(at, type)->GetComponent<Bonus>();
        Frames();
        return *made;
    }
    // Sets the miner down at the spot at once, then gives two frames for the contact to be noticed
    // and the pickup to take effect.
    void WalkTo(const glm::vec3& position) {
        miner->GetTransform().SetPosition(position);
        Frames(2);
    }
    // The layer and the collider are what make the object something a blast can find; the Target
    // component then counts what reaches it.
    Target& MakeTarget(const glm::vec3& at) {
        SceneObject& o = engine.CreateObject("Target");
        o.SetLayer(Layers::Interaction);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f));
        return o.AddComponent<Target>();
    }
};

TEST(BonusConfigTest, TheCatalogueHoldsOneDefinitionPerTypeInTypeOrder) {
    auto config = std::make_shared<BonusConfig>();
    // Entries are found by the number of the type, so index 2 is Strength. Valid numbers run from
    // 0 to 5 here, and -1 and 6 give null on either side.
    config->bonusDefinitions.resize(6);
    config->bonusDefinitions[2].name = "Strength";
    EXPECT_EQ(config->BonusCount(), 6);
    EXPECT_EQ(config->GetBonus(BonusType::Strength)->Name(), "Strength");
    EXPECT_EQ(config->GetBonus(2), config->GetBonus(BonusType::Strength));
    EXPECT_EQ(config->GetBonus(-1), nullptr);
    EXPECT_EQ(config->GetBonus(6), nullptr);
    // Speed had an entry among six but lies beyond the first three, so the lookup has to follow
    // the table's present size and not the list of types.
    config->bonusDefinitions.resize(3);
    EXPECT_EQ(config->GetBonus(BonusType::Speed), nullptr) << "a shorter table has no entry to give";
}

TEST_F(BonusWorld, ABrokenBlockGivesUpTheBonusItsCellHidesAndWalkingInSwitchesItOn) {
    SceneObject& o = engine.CreateObject("Grid");
    // The grid is kept off until its biome, free cells and bonuses are set, since it builds its
    // blocks from them when it is switched on below.
    o.SetActive(false);
    Grid& grid = o.AddComponent<Grid>();
    grid.biomeConfig = BiomeConfig::Instance();
    // The miner stands off, where its pickup reach does not touch the bonus.
    grid.SetFreeCells({{0, 0}, {0, -1}, {0, -2}});
    // The miner waits three cells away from the hidden bonus, so the bonus can be examined before
    // it is collected.
    WalkTo(Grid::GridPosToWorld({0, -2}));
    // Only cell (0, 1) hides a bonus. Both blocks broken below border the free cell (0, 0), but
    // the one at (1, 0) has nothing to give up.
    grid.SetBonuses({{{0, 1}, static_cast<int>(BonusType::Magnet)}});
    o.SetActive(true);
    Frames();
    auto* plain = dynamic_cast<Block*>(grid.GetGridObject({1, 0}));
    auto* hiding = dynamic_cast<Block*>(grid.GetGridObject({0, 1}));
    ASSERT_TRUE(plain && hiding);
    plain->KillBlock();
    Frames();
    EXPECT_TRUE(BonusFactory::Bonuses.empty()) << "a cell without a node hides nothing";

    hiding->KillBlock();
    Frames();
    Bonus* bonus = Lying(BonusType::Magnet);
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->GetTransform().Position(), Grid::GridPosToWorld({0, 1}));
    EXPECT_EQ(BonusFactory::Bonuses.size(), 1u);
    // It is seen as it comes out: a halo and sparks of its colour, and its name over it, in the
    // player's language.
    auto* label = bonus->Owner().GetComponentInChildren<Platform::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "MAGNET");
    // The language changes while the label is already showing, so the text has to follow the
    // setting and not just take it once when the bonus appears.
    Settings::SetLangCode("fr");
    Frames();
    EXPECT_EQ(label->text, "AIMANT");
    Settings::SetLangCode("en");
    auto* halo = bonus->Owner().GetComponentInChildren<MeshOutline>();
    ASSERT_NE(halo, nullptr);
    EXPECT_TRUE(halo->IsActiveAndEnabled());
    auto* sparks = bonus->GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->IsActiveAndEnabled());

    // Quiet first, so that the sound checked below can only come from the pickup.
    Silence();
    WalkTo(Grid::GridPosToWorld({0, 1}));
    EXPECT_EQ(Lying(BonusType::Magnet), nullptr);
    EXPECT_TRUE(miner->MagnetBonus.Active());
    EXPECT_FLOAT_EQ(miner->MagnetBonus.Value(), Catalogue(BonusType::Magnet).Value());
    EXPECT_EQ(Playing(), "upgrade");
    BonusCounter& timer = *ui->bonusCounters[0];
    EXPECT_TRUE(timer.Owner().ActiveSelf());
    EXPECT_EQ(timer.icon->sprite, BonusConfig::Instance()->GetBonus(BonusType::Magnet)->Icon());
    EXPECT_EQ(timer.bg->color, BonusConfig::Instance()->GetBonus(BonusType::Magnet)->UIColor());
    Frames();
    // The timer reads the handler before the miner's tick of the frame.
    EXPECT_NEAR(timer.counter->FillAmount(), miner->MagnetBonus.Time() / Catalogue(BonusType::Magnet).Time(),
                2e-3f);
    // The dial starts full and runs down, so after a frame it must be below 1.
    EXPECT_LT(timer.counter->FillAmount(), 1.f);
}

TEST_F(BonusWorld, ASecondPickUpRestartsTheTimerWithoutAddingUp) {
    int changes = 0;
    // The address of changes serves as the key of this listener; the lambda counts how often the
    // handler reports a change.
    miner->SpeedBonus.onChanged.Add(&changes, [&](BonusHandler&) { ++changes; });
    Place(BonusType::Speed, {0.f, 0.f, 3.f});
    WalkTo({0.f, 0.f, 3.f});
    ASSERT_TRUE(miner->SpeedBonus.Active());
    Seconds(3.f);
    Place(BonusType::Speed, {0.f, 0.f, -3.f});
    WalkTo({0.f, 0.f, -3.f});
    // Without a restart the time would be about 3 s short, and if pickups added up it would be far
    // above the catalogue's. The margin of 0.05 s covers the two frames of WalkTo(), about 0.033
    // s.
    EXPECT_NEAR(miner->SpeedBonus.Time(), Catalogue(BonusType::Speed).Time(), 0.05f);
    // The second pickup finds the bonus active already, so only the first one is reported as a
    // change.
    EXPECT_EQ(changes, 1);
}

TEST_F(BonusWorld, AnUncollectedBonusVanishesAfterTenSeconds) {
    Bonus& magnet = Place(BonusType::Magnet);
    EXPECT_FLOAT_EQ(magnet.liveTime, 10.f);
    // 9.9 s and then 0.2 s straddle the 10 s of life, so the bonus must still be there at the
    // first check and be gone at the second.
    Seconds(9.9f);
    EXPECT_NE(Lying(BonusType::Magnet), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(Lying(BonusType::Magnet), nullptr);
    EXPECT_TRUE(BonusFactory::Bonuses.empty());
}

TEST_F(BonusWorld, TheBombGoesOffAfterItsFuseAndHitsNoMoreThanTwenty) {
    const glm::vec3 at{20.f, 0.f, 20.f};
    std::vector<Target*> targets;
    // Lays 25 targets out in a 5 by 5 square with 0.1 between neighbours: i = 7 lands in column 2,
    // row 1. They are packed so closely that the blast reaches more of them than it may hit.
    for (int i = 0; i < 25; ++i)
        targets.push_back(&MakeTarget(
            at + glm::vec3(0.1f * static_cast<float>(i % 5), 0.5f, 0.1f * static_cast<float>(i / 5))));
    Bonus& bomb = Place(BonusType::Bomb, at);
    // Collecting and shooting are both tried by direct call, and neither may use the bomb up,
    // since the fuse still has to run.
    bomb.ReceiveBonus(*miner);
    bomb.DamageStraight(5.f);
    EXPECT_FALSE(bomb.Dead()) << "a bomb is neither collected nor shot";

    Seconds(2.9f);
    int hit = 0;
    for (Target* t : targets)
        hit += t->hits;
    EXPECT_EQ(hit, 0);
    Seconds(0.2f);
    hit = 0;
    for (Target* t : targets) {
        EXPECT_LE(t->hits, 1);
        if (t->hits) {
            EXPECT_FLOAT_EQ(t->taken, Catalogue(BonusType::Bomb).Value());
        }
        hit += t->hits;
    }
    // No target was hit twice, so the sum of the blows is also the number of targets hit.
    EXPECT_EQ(hit, Bomb::MaxTargets);
    EXPECT_EQ(Lying(BonusType::Bomb), nullptr);
    // The lying bonus is gone by now, while the Bomb object remains for as long as its effect
    // plays.
    ASSERT_NE(FindObjectOfType<Bomb>(), nullptr);
    Seconds(Bomb::EffectTime + 0.1f);
    EXPECT_EQ(FindObjectOfType<Bomb>(), nullptr) << "the blast goes once its effect has played";
}

TEST_F(BonusWorld, AShotBonusGoesToTheCannon) {
    Bonus& early = *BonusFactory::SpawnBonus({20.f, 0.f, 20.f}, BonusType::Shield)->GetComponent<Bonus>();
    early.Death();
    EXPECT_FALSE(early.Dead()) << "before its first frame it has nothing to give";

    Bonus& lost = Place(BonusType::Shield);
    lost.DamageStraight(1.f);
    EXPECT_TRUE(lost.Dead()) << "without a cannon the bonus is simply gone";

    // Created only now, so that the shot before it ran without a cannon to receive the bonus.
    auto& cannon = *Instantiate("Cannon", {40.f, 0.f, 40.f}).GetComponent<Cannon::Gun>();
    Frames();
    Bonus& shield = Place(BonusType::Shield);
    shield.Damage(1.f);
    EXPECT_TRUE(shield.Dead());
    EXPECT_TRUE(cannon.ShieldBonus.Active());
    // No frame has passed since the shot, so the full time must still be on the handler.
    EXPECT_FLOAT_EQ(cannon.ShieldBonus.Time(), Catalogue(BonusType::Shield).Time());
    Frames();
    EXPECT_EQ(FindObjectsOfType<Bonus>().size(), 2u) << "the shot one is gone, the other two lie on";
}

} // namespace
} // namespace Orvane
