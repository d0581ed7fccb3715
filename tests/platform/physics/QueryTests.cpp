/*
 * Asks the physics world what a shape touches, hits or overlaps, using a row of named colliders
 * along x that SetUp builds for each test. Queries filter by layer mask and trigger setting and
 * return colliders, which are compared by name and in order. No test here runs a physics step, so
 * changes to position, size, layer or active state must show in the very next query. The last test
 * leaves the row and spreads boxes widely, to reach the grid behind the queries.
 */
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldFixture.h"

#include <array>

using namespace Orvane::Platform;
using Orvane::Platform::Testing::PhysicsWorldTest;

namespace {
// Masks hold one bit per layer, so they can be joined with | to search several layers.
const int InteractionMask = 1 << Layers::Interaction;
const int EntityMask = 1 << Layers::Entity;

// Keeps the order of the results, so the comparisons below check order as well as content.
std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> names;
    for (Collider* c : found)
        names.push_back(c->Name());
    return names;
}
} // namespace

class QueryTest : public PhysicsWorldTest {
protected:
    void SetUp() override {
        // A row along x: a block and a trigger on the interaction layer, a character on the entity
        // layer, a default-layer wall, and a block far away.
        Box("block", {0.f, 0.f, 0.f}, glm::vec3(1.f), false, Layers::Interaction);
        // Being a trigger, this one drops out of queries that pass QueryTriggers::Ignore.
        Sphere("pickup", {1.5f, 0.f, 0.f}, 0.3f, true, Layers::Interaction);
        Sphere("miner", {3.f, 0.f, 0.f}, 0.5f, false, Layers::Entity);
        Box("wall", {4.5f, 0.f, 0.f}, {1.f, 3.f, 1.f});
        Box("far", {20.f, 0.f, 0.f}, glm::vec3(1.f), false, Layers::Interaction);
    }
};

TEST_F(QueryTest, EachShapeFindsWhatItTouchesOnTheMaskedLayers) {
    glm::quat quarter = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
    struct Case {
        const char* name;
        std::vector<Collider*> found;
        std::vector<std::string> expected;
    };
    // The queries run while this array is being filled, before the loop. The sphere of radius 2 at
    // x = 2 ends at x = 4, exactly on the wall's near face, so bare touching counts. OverlapBox
    // takes half extents: turned, the box spans x from -0.5 to 3.5 and meets the miner but not the
    // wall.
    const Case cases[] = {
        {"sphere over everything near",
         Physics::OverlapSphere({2.f, 0.f, 0.f}, 2.f),
         {"block", "pickup", "miner", "wall"}},
        {"sphere on interaction",
         Physics::OverlapSphere({2.f, 0.f, 0.f}, 2.f, InteractionMask),
         {"block", "pickup"}},
        {"sphere without triggers",
         Physics::OverlapSphere({2.f, 0.f, 0.f}, 2.f, InteractionMask, QueryTriggers::Ignore),
         {"block"}},
        {"sphere on two layers",
         Physics::OverlapSphere({2.f, 0.f, 0.f}, 2.f, InteractionMask | EntityMask),
         {"block", "pickup", "miner"}},
        // Long along z until turned a quarter about y: then it reaches along x.
        {"box lengthwise", Physics::OverlapBox({1.5f, 0.f, 0.f}, {0.1f, 0.1f, 2.f}), {"pickup"}},
        {"box turned",
         Physics::OverlapBox({1.5f, 0.f, 0.f}, {0.1f, 0.1f, 2.f}, quarter),
         {"block", "pickup", "miner"}},
        {"capsule", Physics::OverlapCapsule({3.f, -2.f, 0.f}, {4.1f, 2.f, 0.f}, 0.1f), {"miner", "wall"}},
        {"capsule on entity",
         Physics::OverlapCapsule({3.f, -2.f, 0.f}, {4.1f, 2.f, 0.f}, 0.1f, EntityMask),
         {"miner"}},
        {"nothing there", Physics::OverlapSphere({10.f, 0.f, 0.f}, 1.f), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(c.found), c.expected) << c.name;
}

// A buffer that is too small limits the result: four colliders touch this sphere, but two are
// written and 2 is returned, not the full total.
TEST_F(QueryTest, FixedBufferTakesWhatFitsAndReturnsTheCount) {
    std::array<Collider*, 2> two{};
    EXPECT_EQ(Physics::OverlapSphere({2.f, 0.f, 0.f}, 2.f, two), 2);
    EXPECT_EQ(two[0]->Name(), "block");
    EXPECT_EQ(two[1]->Name(), "pickup");

    // Filled with nulls, so the check on eight[1] shows that slots past the count are left alone.
    std::array<Collider*, 8> eight{};
    EXPECT_EQ(Physics::OverlapBox({2.f, 0.f, 0.f}, glm::vec3(2.f), eight, glm::quat(1.f, 0.f, 0.f, 0.f),
                                  EntityMask),
              1);
    EXPECT_EQ(eight[0]->Name(), "miner");
    EXPECT_EQ(eight[1], nullptr);
    EXPECT_EQ(Physics::OverlapCapsule({0.f, 5.f, 0.f}, {1.f, 5.f, 0.f}, 0.5f, eight), 0);
}

TEST_F(QueryTest, CollidersFollowTheirObjects) {
    SceneObject& miner = *engine.Find("miner");
    miner.GetTransform().SetPosition({10.f, 0.f, 0.f});
    EXPECT_EQ(Names(Physics::OverlapSphere({10.f, 0.f, 0.f}, 0.1f)), std::vector<std::string>{"miner"});
    miner.GetComponent<SphereCollider>()->SetRadius(2.f);
    // With radius 2 the miner reaches from 10 to 12, right to the centre of this query; its old
    // radius of 0.5 would end at 10.5.
    EXPECT_EQ(Names(Physics::OverlapSphere({12.f, 0.f, 0.f}, 0.1f)), std::vector<std::string>{"miner"});
    // Scale grows the shape, and a layer change takes effect at once.
    miner.GetTransform().SetLocalScale(glm::vec3(2.f));
    // Radius 2 times scale 2 reaches x = 14. Without the scale it would end at 12, short of this
    // query at 13.5.
    EXPECT_EQ(Physics::OverlapSphere({13.5f, 0.f, 0.f}, 0.1f).size(), 1u);
    miner.SetLayer(Layers::Default);
    // The same spot on the entity mask is now empty because the miner has left that layer, not
    // because it moved.
    EXPECT_TRUE(Physics::OverlapSphere({10.f, 0.f, 0.f}, 0.1f, EntityMask).empty());

    // Inactive objects and disabled colliders are not there; back on, they are.
    miner.SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({10.f, 0.f, 0.f}, 0.1f).empty());
    miner.SetActive(true);
    // The object stays active here; the collider's own switch is enough to hide it.
    miner.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({10.f, 0.f, 0.f}, 0.1f).empty());
    miner.GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(Physics::OverlapSphere({10.f, 0.f, 0.f}, 0.1f).size(), 1u);
    // The extent is the scaled radius, 2 * 2 = 4, and has survived being switched off and on.
    EXPECT_NEAR(miner.GetComponent<SphereCollider>()->GetBounds().extents.x, 4.f, 1e-5f);
}

TEST_F(QueryTest, SphereCastReturnsTheFirstHitOnTheMask) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({-3.f, 0.f, 0.f}, 0.2f, {1.f, 0.f, 0.f}, hit, 10.f));
    EXPECT_EQ(hit.collider->Name(), "block");
    // The centre stops 0.2 before the face at x = -0.5, so it travels from -3 to -0.7, which is
    // 2.3.
    EXPECT_NEAR(hit.distance, 2.3f, 1e-3f);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);

    // The direction may have any length, here 2. The block and the pickup stand in the way but are
    // not on the mask.
    ASSERT_TRUE(Physics::SphereCast({-3.f, 0.f, 0.f}, 0.2f, {2.f, 0.f, 0.f}, hit, 10.f, EntityMask));
    EXPECT_EQ(hit.collider->Name(), "miner");
    // Starts inside the pickup, which would be the nearest hit if triggers were not ignored.
    ASSERT_TRUE(Physics::SphereCast({1.5f, 0.f, 0.f}, 0.2f, {1.f, 0.f, 0.f}, hit, 10.f,
                                    Physics::DefaultRaycastLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->Name(), "miner");
    // The block needs 2.3 of travel, so a limit of 2 ends the cast before it.
    EXPECT_FALSE(Physics::SphereCast({-3.f, 0.f, 0.f}, 0.2f, {1.f, 0.f, 0.f}, hit, 2.f));
    EXPECT_FALSE(Physics::SphereCast({-3.f, 0.f, 0.f}, 0.2f, {-1.f, 0.f, 0.f}, hit));
}

TEST_F(QueryTest, PenetrationUsesThePosesGiven) {
    Collider& block = *engine.Find("block")->GetComponent<Collider>();
    Collider& miner = *engine.Find("miner")->GetComponent<Collider>();
    glm::quat none{1.f, 0.f, 0.f, 0.f};
    glm::vec3 dir;
    float dist;
    EXPECT_FALSE(
        Physics::ComputePenetration(miner, {3.f, 0.f, 0.f}, none, block, {0.f, 0.f, 0.f}, none, dir, dist));
    // Asserted, since the direction and distance have no value of their own until a call succeeds.
    ASSERT_TRUE(
        Physics::ComputePenetration(miner, {0.8f, 0.f, 0.f}, none, block, {0.f, 0.f, 0.f}, none, dir, dist));
    EXPECT_NEAR(dist, 0.2f, 1e-4f);
    EXPECT_NEAR(dir.x, 1.f, 1e-4f);
}

// The pair has no order: it is set as wall and block, read as block and wall, and lifted in the
// opposite order to the one it was set in.
TEST_F(QueryTest, IgnoredPairsAreRememberedBothWays) {
    Collider& block = *engine.Find("block")->GetComponent<Collider>();
    Collider& wall = *engine.Find("wall")->GetComponent<Collider>();
    EXPECT_FALSE(Physics::GetIgnoreCollision(block, wall));
    Physics::IgnoreCollision(wall, block);
    EXPECT_TRUE(Physics::GetIgnoreCollision(block, wall));
    Physics::IgnoreCollision(block, wall, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(wall, block));
}

TEST_F(QueryTest, CollidersAnywhereAreFoundOnceAndFollowSmallMoves) {
    // Spread out in every direction, one of them too far out for the grid's array.
    const glm::vec3 spots[] = {{-40.f, 0.f, -30.f}, {60.f, 0.f, -5.f}, {-7.f, 0.f, 90.f}, {3e4f, 0.f, 3e4f}};
    for (const glm::vec3& p : spots)
        Box("spot", p, glm::vec3(2.f));
    for (const glm::vec3& p : spots) {
        // Every box has the same name, so a single entry proves that the others are out of reach
        // and that this one is not listed twice.
        EXPECT_EQ(Names(Physics::OverlapBox(p, glm::vec3(1.5f))), std::vector<std::string>{"spot"});
        // A query covering several of a box's cells still reports it once.
        EXPECT_EQ(Physics::OverlapSphere(p, 3.f).size(), 1u);
    }
    // Moved by hand a little, a block answers where it is now, not where it was.
    SceneObject& block = *engine.Find("block");
    block.GetTransform().SetPosition({0.f, 0.f, 0.3f});
    EXPECT_TRUE(Physics::OverlapSphere({0.f, 0.f, -0.7f}, 0.1f, InteractionMask).empty());
    // The move shifts the block's face from z = 0.5 to 0.8. This query starts at 0.65, so it can
    // only meet the block at its new place.
    EXPECT_EQ(Names(Physics::OverlapSphere({0.f, 0.f, 0.75f}, 0.1f, InteractionMask)),
              std::vector<std::string>{"block"});
}
