#include "battle/BattleWorld.h"
#include "battle/Projectile.h"
#include "economy/ShopManager.h"
#include "persistence/GunSaveData.h"
#include "persistence/PlayerData.h"
#include "platform/base/Random.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "world/SpaceChecker.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;
using namespace Cannon;

class GunTest : public Testing::BattleWorld {
protected:
    // Shots already being destroyed are left out, so counts cover live ones only.
    std::vector<Projectile*> Shots() {
        std::vector<Projectile*> shots;
        for (Projectile* p : FindObjectsOfType<Projectile>())
            if (!p->Owner().Destroying()) shots.push_back(p);
        return shots;
    }
    // Degrees from the world's forward z axis, positive towards x: a forward of (1, 0, 1) gives
    // 45.
    static float Yaw(const Projectile& p) {
        glm::vec3 f = p.GetTransform().Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // The cannon's single type has index 0, so it is measured against the shop's gun 0. Reading
    // the figures there keeps the tests valid when the catalogue's numbers change.
    static float CatalogueDamage() { return ShopManager::Instance()->GetGunItem(0).Data().Damage(); }
    static float CatalogueDelay() { return ShopManager::Instance()->GetGunItem(0).Data().FireDelay(); }
};

TEST_F(GunTest, EveryUpgradeLevelMultipliesTheDamageBy104) {
    EXPECT_FLOAT_EQ(Gun::UpgradedDamage(10.f, 0), 10.f);
    // 10 x 1.04 x 1.04 x 1.04 = 11.2486: the levels compound rather than add up to 11.2.
    EXPECT_NEAR(Gun::UpgradedDamage(10.f, 3), 11.2486f, 1e-4f);
    gun->UpgradeLevel = 3;
    gun->Fire();
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_FLOAT_EQ(Shots()[0]->damage, CatalogueDamage() * 1.04f * 1.04f * 1.04f);
    EXPECT_EQ(Shots()[0]->GetTransform().Position(), muzzle->GetTransform().Position());
}

TEST_F(GunTest, AFixedFanSpreadsEvenlyARandomOneStaysWithinItsWidth) {
    // A reference into the cannon's own table, so the edits below change what the next volley
    // fires.
    Gun::GunData& type = gun->guns[0];
    type.bulletsPerShot = 3;
    type.spreadAngle = 30.f;
    // The muzzle's own turn is not used: volleys always fly along the world's forward axis.
    muzzle->GetTransform().SetRotation(glm::angleAxis(glm::radians(70.f), glm::vec3(0.f, 1.f, 0.f)));
    gun->Fire();
    std::vector<float> yaws;
    for (Projectile* p : Shots())
        yaws.push_back(Yaw(*p));
    ASSERT_EQ(yaws.size(), 3u);
    // Three shots across 30 degrees lie 15 apart, centred on straight ahead.
    EXPECT_NEAR(yaws[0], -15.f, 1e-3f);
    EXPECT_NEAR(yaws[1], 0.f, 1e-3f);
    EXPECT_NEAR(yaws[2], 15.f, 1e-3f);
    EXPECT_FLOAT_EQ(Gun::FixedSpreadAngle(30.f, 1, 0), 0.f) << "a fan of one flies straight";

    Frames(1);
    type.fixedSpread = false;
    type.bulletsPerShot = 40;
    gun->Fire();
    // Shots of the fixed fan that are still flying are checked here too; their -15, 0 and 15 fit
    // the same range.
    for (Projectile* p : Shots()) {
        EXPECT_GE(Yaw(*p), -15.001f);
        EXPECT_LE(Yaw(*p), 15.001f);
    }
}

TEST_F(GunTest, DexterityDividesTheDelayBetweenShots) {
    gun->Fire();
    // NextFire is a moment on the game clock, so the current time is taken off to get the delay.
    // No frame runs in this test, so the clock stands still between the two volleys.
    EXPECT_NEAR(gun->NextFire() - Time::Now(), CatalogueDelay(), 1e-4f);
    BonusData dexterity;
    dexterity.time = 5.f;
    dexterity.value = 2.f;
    gun->ReceiveBonus(BonusType::Dexterity, dexterity);
    // A bonus of another kind with the same data must leave the halved delay as it is.
    gun->ReceiveBonus(BonusType::Magnet, dexterity);
    gun->Fire();
    EXPECT_NEAR(gun->NextFire() - Time::Now(), CatalogueDelay() / 2.f, 1e-4f);
    // Any change of the game state switches the cannon's bonuses off.
    Game::ChangeGameState(1);
    EXPECT_FALSE(gun->DexterityBonus.Active());
}

TEST_F(GunTest, ActiveItFiresOnItsTimerAndFollowsTheHeldFinger) {
    Game::ChangeGameState(1);
    EXPECT_TRUE(gun->Active());
    EXPECT_FALSE(minerObject.ActiveSelf());
    // 50 frames are 0.83 s, short of the first shot; the 15 after them bring it to 1.08 s, just
    // past it.
    Frames(50);
    EXPECT_TRUE(Shots().empty()) << "the first shot comes a second after the switch";
    Frames(15);
    EXPECT_EQ(Shots().size(), 1u);

    // The finger at the screen's left edge drives the cannon to the left bound, within its track.
    gun->xRange = {-4.f, 4.f};
    // The larger of the two left limits wins, so the cannon stops at whichever it meets first. A
    // pointer beyond the screen's edge counts as one on the edge.
    EXPECT_FLOAT_EQ(gun->PointerTarget(0.f), std::max(gun->Bounds().x, -4.f));
    EXPECT_FLOAT_EQ(gun->PointerTarget(-3.f), gun->PointerTarget(0.f));
    Input::State().InjectPointer({0.f, 300.f}, true);
    // Two seconds with the finger held, enough for the cannon to travel to its bound.
    Frames(120);
    EXPECT_NEAR(cannonObject.GetTransform().Position().x, std::max(gun->Bounds().x, -4.f), 1e-3f);
    EXPECT_FLOAT_EQ(cannonObject.GetTransform().Position().z, 0.f) << "the track's depth stays";
    Input::State().InjectPointer({0.f, 300.f}, false);
}

TEST_F(GunTest, ItsRecordGoesOutAndComesBackAndOtherRecordsChangeNothing) {
    gun->BoughtGuns = {true, false, true, false, false, false};
    gun->UpgradeLevel = 4;
    gun->EnhancementBought = true;
    auto record = std::dynamic_pointer_cast<GunSaveData>(gun->GetData());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->BoughtGuns, gun->BoughtGuns);
    EXPECT_EQ(record->UpgradeLevel, 4);
    EXPECT_EQ(record->SelectedGun, 0);
    EXPECT_TRUE(record->EnhancementBought);

    // A record of another type and a null one are both ignored, so the level stays at 4.
    gun->Load(std::make_shared<PlayerData>());
    gun->Load(nullptr);
    EXPECT_EQ(gun->UpgradeLevel, 4);
    // A selection past the table shows its last type.
    gun->Load(std::make_shared<GunSaveData>(std::vector<bool>(6, true), 2, 9, false));
    EXPECT_EQ(gun->UpgradeLevel, 2);
    EXPECT_EQ(gun->CurrentGun(), 0);
    EXPECT_FALSE(gun->EnhancementBought);
    EXPECT_EQ(gun->BoughtGuns, std::vector<bool>(6, true));
}

// A target in the shots' way that counts its hits.
struct Target : Component, IDamageable {
    int hits = 0;
    float HP() const override { return 1.f; }
    bool Dead() const override { return false; }
    // Both ways of taking damage count, and the target never reports itself dead, so a repeated
    // hit by one shot would show up as 2.
    void Damage(float) override { ++hits; }
    void DamageStraight(float) override { ++hits; }
    void Death() override {}
};

class ProjectileTest : public GunTest {
protected:
    Projectile& Shoot(bool invincible) {
        SceneObject& o = Instantiate("Shots/Ball", {0.f, 1.f, 0.f});
        auto& shot = *o.GetComponent<Projectile>();
        shot.Set(5.f, 20.f, 1.f, invincible);
        return shot;
    }
    // Stands at the shot's own height and x, with z as its distance down the line of fire.
    Target& Post(float z) {
        SceneObject& o = engine.CreateObject("Post");
        o.GetTransform().SetPosition({0.f, 1.f, z});
        o.AddComponent<BoxCollider>().SetSize({1.f, 2.f, 0.3f});
        return o.AddComponent<Target>();
    }
    void Wall(float z) {
        SceneObject& o = engine.CreateObject("Wall");
        o.SetTag("Wall");
        o.GetTransform().SetPosition({0.f, 1.f, z});
        o.AddComponent<BoxCollider>().SetSize({4.f, 2.f, 0.5f});
    }
};

TEST_F(ProjectileTest, AnInvincibleShotHurtsEachTargetOnceAndStopsAtTheWall) {
    std::vector<Target*> row = {&Post(3.f), &Post(5.f), &Post(7.f)};
    Wall(10.f);
    // The Ref turns empty once the shot is destroyed, so it can still be tested after the frames
    // have run.
    Ref<Projectile> shot = Shoot(true);
    // One second is well inside the shot's lifetime of 5, so its end must come from the wall and
    // not from age.
    Frames(60);
    for (Target* t : row)
        EXPECT_EQ(t->hits, 1);
    EXPECT_FALSE(shot) << "walls stop invincible shots too";
}

TEST_F(ProjectileTest, AnOrdinaryShotEndsAtItsFirstTargetOrItsLifetime) {
    Target& first = Post(3.f);
    Target& second = Post(5.f);
    Ref<Projectile> shot = Shoot(false);
    Frames(60);
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(second.hits, 0);
    EXPECT_FALSE(shot);
    // At x 50 nothing stands in its way, and 40 frames (0.67 s) outlast its lifetime of 0.5, so
    // only age can end it.
    Ref<Projectile> lost = Instantiate("Shots/Ball", {50.f, 1.f, 0.f}).GetComponent<Projectile>();
    lost->Set(0.5f, 20.f, 1.f, true);
    Frames(40);
    EXPECT_FALSE(lost);
}

TEST_F(GunTest, StayingOnTheSpotStartsTheBattleLeavingEarlyRestartsTheCountdown) {
    SceneObject& spot = Instantiate("GunPoint", {5.f, 0.f, 0.f});
    GunPoint& point = *spot.GetComponent<GunPoint>();
    // The stand-in miner, switched off with the mine state.
    SceneObject& body = minerObject;
    body.SetTag("Player");
    body.SetLayer(Layers::Entity);
    body.AddComponent<CapsuleCollider>().SetCenter({0.f, 1.f, 0.f});
    body.AddComponent<Rigidbody>().isKinematic = true;
    body.GetTransform().SetPosition({5.f, 0.f, 0.f});
    // Half a second on the spot, not enough to start the battle but enough to bring the countdown
    // under 0.6.
    Frames(30);
    EXPECT_EQ(GunPoint::CurrentPoint(), &point);
    EXPECT_LT(point.time, 0.6f);
    body.GetTransform().SetPosition({5.f, 0.f, 6.f});
    Frames(5);
    EXPECT_EQ(GunPoint::CurrentPoint(), nullptr);
    body.GetTransform().SetPosition({5.f, 0.f, 0.f});
    Frames(5);
    EXPECT_EQ(GunPoint::CurrentPoint(), &point);
    // Five frames take only 0.08 s off, so a value above 0.85 means a fresh start; a resumed
    // countdown would still be under 0.6.
    EXPECT_GT(point.time, 0.85f) << "the countdown starts again from the full time-out";
    EXPECT_EQ(Game::CurrentGameStateIndex(), 0);
    // One more second runs the countdown out: the game moves to the cannon's state and the spot is
    // no longer current.
    Frames(60);
    EXPECT_EQ(Game::CurrentGameStateIndex(), 1);
    EXPECT_EQ(GunPoint::CurrentPoint(), nullptr);
}

} // namespace
} // namespace Orvane
