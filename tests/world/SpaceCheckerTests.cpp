#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/scene/SceneObject.h"
#include "player/MiningWorld.h"
#include "world/SpaceChecker.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace Orvane {
namespace {

using namespace Platform;

class SpaceCheckerTest : public Testing::MiningWorld {
protected:
    // A 2 × 2 zone centred on `center`; the searched box is the zone's own volume.
    SpaceChecker& Zone(const glm::vec3& center) {
        SceneObject& o = engine.CreateObject("Zone");
        o.GetTransform().SetPosition(center);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({2.f, 2.f, 2.f});
        box.SetCenter({0.f, 1.f, 0.f});
        auto& checker = o.AddComponent<SpaceChecker>();
        checker.triggerZone = &box;
        // The world's teardown switches the zone off and tells it once more, after this fixture's
        // own fields are gone: the record is shared with the handler.
        checker.onCheckingChanged.Add(
            this, [record = changes](SpaceChecker&, bool value) { record->push_back(value); });
        return checker;
    }
    // A character on the "Entity" layer that is not the miner; a trigger, so that it does not
    // push the miner out of the zone.
    void Bystander(const glm::vec3& position) {
        SceneObject& o = engine.CreateObject("Bystander");
        o.SetLayer(Layers::Entity);
        o.GetTransform().SetPosition(position);
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetCenter({0.f, 1.f, 0.f});
    }
    static int Filled(const SpaceChecker& checker) {
        auto slots = checker.Colliders();
        return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](Collider* c) { return c; }));
    }

    std::shared_ptr<std::vector<bool>> changes = std::make_shared<std::vector<bool>>();
};

TEST_F(SpaceCheckerTest, FollowsTheMinersBodyAndListsTheCharactersInside) {
    SpaceChecker& checker = Zone({10.f, 0.f, 0.f});
    Bystander({10.5f, 0.f, 0.5f});
    Player& miner = Miner({0.f, 0.f, 0.f});
    Frames(3);
    EXPECT_FALSE(checker.Checking());
    EXPECT_EQ(checker.Count(), 0);
    EXPECT_TRUE(checker.Colliders().empty());

    // Only the miner's wide pickup sphere reaches into the zone: the miner is not in it yet.
    miner.GetTransform().SetPosition({8.f, 0.f, 0.f});
    Frames(3);
    EXPECT_FALSE(checker.Checking());

    miner.GetTransform().SetPosition({10.f, 0.f, 0.f});
    Frames(3);
    ASSERT_TRUE(checker.Checking());
    // The miner's body, its pickup sphere and the bystander.
    EXPECT_EQ(checker.Count(), 3);
    EXPECT_EQ(Filled(checker), 3);
    auto slots = checker.Colliders();
    EXPECT_EQ(slots.size(), static_cast<size_t>(SpaceChecker::MaxColliders));
    EXPECT_TRUE(std::any_of(slots.begin(), slots.end(),
                            [](Collider* c) { return c && c->Owner().Tag() == "Player"; }));

    miner.GetTransform().SetPosition({0.f, 0.f, 0.f});
    Frames(3);
    EXPECT_FALSE(checker.Checking());
    EXPECT_EQ(checker.Count(), 0);
    EXPECT_EQ(*changes, (std::vector<bool>{true, false}));
}

TEST_F(SpaceCheckerTest, SwitchedOffWithTheMinerInsideCountsAsLeaving) {
    SpaceChecker& checker = Zone({0.f, 0.f, 0.f});
    Miner({0.f, 0.f, 0.f});
    Frames(3);
    ASSERT_TRUE(checker.Checking());
    checker.SetEnabled(false);
    EXPECT_FALSE(checker.Checking());
    EXPECT_EQ(*changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(checker.Colliders().empty());
}

TEST_F(SpaceCheckerTest, ReportsAtMostTwentyCharacters) {
    SpaceChecker& checker = Zone({0.f, 0.f, 0.f});
    for (int i = 0; i < 25; ++i)
        Bystander({0.03f * static_cast<float>(i), 0.f, 0.f});
    Miner({0.f, 0.f, 0.f});
    Frames(3);
    ASSERT_TRUE(checker.Checking());
    EXPECT_EQ(checker.Count(), SpaceChecker::MaxColliders);
    EXPECT_EQ(Filled(checker), SpaceChecker::MaxColliders);
}

} // namespace
} // namespace Orvane
