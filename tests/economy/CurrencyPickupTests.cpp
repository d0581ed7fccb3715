/*
 * Follows currency pickups from their spawning to their end: lying on the ground, waiting and
 * flying to a destination, then delivered, shown only, or dropped back where they lay. The tests
 * spawn through the factory, step the engine frame by frame and compare the pickup's state with
 * the mover's count, the receiving inventory or bag, and the number of units on their way to the
 * miner. Factory, mover and that number are reached through static calls, so whatever a test
 * spawned earlier still counts in its later checks. The last tests cover what a save records of
 * loose and flying units, and that the two services survive a level change.
 */
#include "economy/Bag.h"
#include "economy/CurrencyFactory.h"
#include "economy/CurrencyPickup.h"
#include "economy/CurrencyPickupMover.h"
#include "economy/Inventory.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "player/MiningWorld.h"
#include "ui/GameUI.h"
#include "ui/WorldGain.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

class PickupTest : public Testing::MiningWorld {
protected:
    CurrencyFactory& Factory() { return *CurrencyFactory::Instance(); }
    // Pickups lying on the ground count too, not just those in flight.
    int InUse() { return CurrencyPickupMover::Instance()->Count(); }
    // A point for flights to end at, far from everything.
    SceneObject& Destination() {
        SceneObject& o = engine.CreateObject("Destination");
        o.GetTransform().SetPosition({20.f, 0.f, 20.f});
        return o;
    }
};

// The remainder comes with the first five: 12 is 7 then 5, while 10 has none and is 5 then 5.
// Fewer than five come at once, and zero or a negative count spawns nothing.
TEST_F(PickupTest, MassSpawnsComeFiveAFrameAfterTheRemainder) {
    struct Case {
        int32_t count;
        // New pickups at each sample; the closing 0 shows that the spawning has stopped.
        std::vector<int> perFrame;
    };
    for (const Case& c : {Case{12, {7, 5, 0}}, Case{10, {5, 5, 0}}, Case{4, {4, 0}}, Case{1, {1, 0}},
                          Case{0, {0}}, Case{-3, {0}}}) {
        // Pickups of earlier cases are still lying about, so only the growth of the count is
        // compared.
        int before = InUse();
        std::vector<int> seen;
        Factory().SpawnCurrencyCount({Currency::Stone, c.count}, {0.f, 0.f, 0.f}, nullptr, nullptr);
        for (size_t frame = 0; frame < c.perFrame.size(); ++frame) {
            // Sampled before the frame is stepped, so the first entry is what the call itself
            // spawned.
            seen.push_back(InUse() - before);
            before = InUse();
            Frames(1);
        }
        EXPECT_EQ(seen, c.perFrame) << c.count;
    }
}

TEST_F(PickupTest, GroundPickupsScatterAroundTheStartAndLieCollectable) {
    // A fixed seed makes the scatter the same in every run.
    Random::Seed(3);
    glm::vec3 start{4.f, 0.5f, -2.f};
    for (int i = 0; i < 40; ++i) {
        CurrencyPickup* p = Factory().SpawnCurrency(Currency::Coins, start, nullptr, nullptr);
        ASSERT_NE(p, nullptr);
        glm::vec3 at = p->GetTransform().Position();
        EXPECT_LE(std::abs(at.x - start.x), CurrencyFactory::Scatter);
        EXPECT_LE(std::abs(at.z - start.z), CurrencyFactory::Scatter);
        EXPECT_EQ(at.y, start.y);
        // The start is the scattered spot, not the point asked for; a pickup that cannot be
        // delivered returns there.
        EXPECT_EQ(p->Start(), at);
        EXPECT_TRUE(p->Lying());
        EXPECT_EQ(p->T(), 0.f);
    }
    EXPECT_EQ(CurrencyPickup::GetActiveCurrency().size(), 40u);
}

TEST_F(PickupTest, APickupWithADestinationWaitsUpToHalfASecondThenFliesHalfASecond) {
    Inventory inventory;
    SceneObject& to = Destination();
    CurrencyPickup* p =
        Factory().SpawnCurrency(Currency::Emeralds, {0.f, 0.f, 0.f}, &to.GetTransform(), &inventory);
    ASSERT_NE(p, nullptr);
    // The clock starts below zero by the length of the random wait and the flight begins at zero,
    // so -T() is the wait still to come.
    float wait = -p->T();
    EXPECT_GE(wait, 0.f);
    EXPECT_LE(wait, 0.5f);
    // It counts as flying during the wait already.
    EXPECT_TRUE(p->Flying());
    EXPECT_EQ(Player::ReceivingResources(), 0) << "only pickups coming to the miner count";
    // Stops short of the landing, then steps past it. If wait and flight took 48.3 frames, 47
    // would leave the unit undelivered and 50 would see it arrive.
    int frames = static_cast<int>(std::floor((wait + CurrencyPickup::DeathTweenTime) / FrameDelta));
    Frames(frames - 1);
    EXPECT_EQ(inventory.Emeralds(), 0);
    EXPECT_TRUE(p->Occupied());
    Frames(3);
    EXPECT_EQ(inventory.Emeralds(), 1);
    EXPECT_FALSE(p->Occupied());
    EXPECT_FALSE(p->Owner().ActiveSelf());
    EXPECT_EQ(InUse(), 0);

    // Nobody to receive it: it is only for show, and goes back to the pool.
    CurrencyPickup* shown =
        Factory().SpawnCurrency(Currency::Stone, {0.f, 0.f, 0.f}, &to.GetTransform(), nullptr);
    // The wait of this one is not read, so the frames allow for the longest wait and the flight
    // together.
    Frames(62);
    EXPECT_FALSE(shown->Occupied());
}

TEST_F(PickupTest, TheMinerCollectsWhatItTouchesWhileTheBagHasRoom) {
    Player& miner = Miner();
    Frames(1);
    CurrencyPickup* p = Factory().SpawnCurrency(Currency::Stone, {0.f, 0.f, 0.5f}, nullptr, nullptr);
    Frames(3);
    EXPECT_TRUE(p->Flying());
    // Counted from the moment it sets off; the count drops again once the unit is in the bag.
    EXPECT_EQ(Player::ReceivingResources(), 1);
    Frames(40);
    EXPECT_EQ(miner.bag.ToArray(), (std::vector<int32_t>{static_cast<int32_t>(Currency::Stone)}));
    EXPECT_EQ(Player::ReceivingResources(), 0);

    // A full bag leaves it lying, and nothing is counted as on its way.
    miner.bag.Set({0, 0});
    CurrencyPickup* left = Factory().SpawnCurrency(Currency::Coins, {0.f, 0.f, 0.5f}, nullptr, nullptr);
    Frames(10);
    EXPECT_TRUE(left->Lying());
    EXPECT_EQ(Player::ReceivingResources(), 0);
    EXPECT_EQ(miner.bag.Capacity(), 3);
}

// A unit the miner picks up as it falls out was shown by the blow; one that lay a while shows
// its own "+1" where it lay as the miner takes it.
TEST_F(PickupTest, ALongLyingPickupShowsItsFigureWhereItLayAsTheMinerTakesIt) {
    MineCamera();
    Make<GameUI>("HUD");
    Player& miner = Miner();
    Frames(1);
    // Searches again at each call, so figures that appear later are found.
    auto shown = [] { return FindObjectsOfType<WorldGain>(); };
    Factory().SpawnCurrency(Currency::Stone, {0.f, 0.f, 0.5f}, nullptr, nullptr);
    Frames(3);
    EXPECT_TRUE(shown().empty()) << "taken as it fell out";

    const glm::vec3 there{4.f, 0.f, 0.f};
    CurrencyPickup* lying = Factory().SpawnCurrency(Currency::Coins, there, nullptr, nullptr);
    // The extra 0.2 s puts the pickup clearly past the limit rather than right on it.
    Seconds(CurrencyPickup::LooseAfter + 0.2f);
    ASSERT_TRUE(lying->Lying());
    EXPECT_TRUE(shown().empty());
    // Read from the pickup because the scatter moved it away from `there`; the miner must stand on
    // the real spot.
    const glm::vec3 lay = lying->GetTransform().Position();
    miner.GetTransform().SetPosition(lay);
    Frames(3);
    EXPECT_TRUE(lying->Flying());
    // Exactly one: the stone taken earlier added none.
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->GainCurrency(), Currency::Coins);
    EXPECT_EQ(shown()[0]->Amount(), 1);
    EXPECT_NEAR(glm::distance(shown()[0]->From(), lay + glm::vec3(0.f, CurrencyPickup::GainHeight, 0.f)), 0.f,
                1e-4f);
}

TEST_F(PickupTest, OfTwoFlyingToTheLastFreeSlotTheSecondFallsBackWhereItLay) {
    Player& miner = Miner();
    Frames(1);
    miner.bag.Set({0, 0});
    CurrencyPickup* first = Factory().SpawnCurrency(Currency::Stone, {0.f, 0.f, 0.5f}, nullptr, nullptr);
    CurrencyPickup* second = Factory().SpawnCurrency(Currency::Emeralds, {0.f, 0.f, 0.5f}, nullptr, nullptr);
    // Noted before the flight starts, as the pickup has to come back to this very spot.
    glm::vec3 lay = second->GetTransform().Position();
    Frames(3);
    ASSERT_TRUE(first->Flying());
    // Both set off although one slot is free: a flight reserves nothing, and room is decided on
    // landing.
    ASSERT_TRUE(second->Flying());
    EXPECT_EQ(Player::ReceivingResources(), 2);
    // Keep the miner off it now, so that it is not collected again when it lands.
    miner.rigid->SetPosition({10.f, 0.f, 10.f});
    Frames(40);
    EXPECT_EQ(miner.bag.ToArray(), (std::vector<int32_t>{0, 0, static_cast<int32_t>(Currency::Stone)}));
    EXPECT_TRUE(second->Lying());
    EXPECT_TRUE(second->Occupied());
    EXPECT_EQ(second->GetTransform().Position(), lay);
    EXPECT_EQ(second->GetTransform().LocalScale(), glm::vec3(1.f));
    // The refused unit leaves the count just as the delivered one does.
    EXPECT_EQ(Player::ReceivingResources(), 0);
}

TEST_F(PickupTest, SavedLootLiesAtHeightZeroAndDeliveriesCountWhereTheyGo) {
    Inventory inventory;
    Bag bag;
    SceneObject& to = Destination();
    // Lies at height 0.7, yet its saved pose must have height 0.
    Factory().SpawnCurrency(Currency::Coins, {1.f, 0.7f, 1.f}, nullptr, nullptr);
    // Flying into the bag it is still loot: a full bag sends it back to the ground.
    Factory()
        .SpawnCurrency(Currency::Emeralds, {4.f, 0.f, 4.f}, nullptr, nullptr)
        ->Collect(to.GetTransform(), bag);
    Factory().SpawnCurrency(Currency::Core, {2.f, 0.f, 2.f}, &to.GetTransform(), &inventory);
    CurrencyPickup* battle = Factory().SpawnCurrency(Currency::Stone, {3.f, 0.f, 3.f}, nullptr, nullptr);
    // Marked as not to be saved, so of the four units spawned only the coins and the emeralds
    // appear as loot.
    battle->SetSaveable(false);
    // Few enough frames that both flights are still in the air when the save is taken.
    Frames(20);
    CurrencyData saved = CurrencyPickup::GetCurrencyData();
    ASSERT_EQ(saved.Poses.size(), 2u);
    EXPECT_EQ(saved.Currencies, (std::vector<Currency>{Currency::Coins, Currency::Emeralds}));
    for (const Vector3Srl& pose : saved.Poses)
        EXPECT_EQ(pose.Y, 0.f);
    EXPECT_EQ(CurrencyPickup::InFlightTo(inventory), (std::vector<int32_t>{0, 0, 1, 0}))
        << "the unit on its way to the inventory is saved in it";
    // The emeralds are already saved as loot on the ground; counted here too, they would be saved
    // twice.
    EXPECT_EQ(CurrencyPickup::InFlightTo(bag), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(PickupTest, TheServicesAreSingleAndOutliveTheLevel) {
    CurrencyFactory* factory = CurrencyFactory::Instance();
    CurrencyPickupMover* mover = CurrencyPickupMover::Instance();
    EXPECT_EQ(factory->Name(), "CurrencyFactory");
    EXPECT_EQ(mover->Name(), "CurrencyPickupMover");
    EXPECT_EQ(CurrencyFactory::Instance(true), factory);

    SceneObject& extra = engine.CreateObject("Another");
    extra.AddComponent<CurrencyFactory>();
    EXPECT_FALSE(extra.Alive()) << "a second factory removes itself";

    // An empty level replaces the current one, so whatever is still found afterwards does not
    // belong to a level.
    engine.Scenes().LoadSceneFromJson(Json::parse(R"({"objects": []})"), 1);
    EXPECT_EQ(CurrencyFactory::Instance(true), factory);
    EXPECT_EQ(CurrencyPickupMover::Instance(true), mover);
    // Callers that go through the interface get the same factory after the change of level.
    EXPECT_EQ(ICurrencySpawner::Current(), factory);
}

} // namespace
} // namespace Orvane
