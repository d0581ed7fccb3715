/*
 * Moves capsule bodies against a fixed wall and checks where the physics steps leave them. A
 * target from MovePosition, a velocity or gravity drives the body in, and solid colliders push it
 * back out unless the body or the pair is exempt. Each test sets the motion first, runs Steps,
 * then reads Position, which is the capsule's feet.
 */
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldFixture.h"

using namespace Orvane::Platform;
using Orvane::Platform::Testing::PhysicsWorldTest;

class RigidbodyTest : public PhysicsWorldTest {
protected:
    void SetUp() override {
        // A wall whose near face is at z = 1.
        wall = &Box("wall", {0.f, 1.f, 1.5f}, {4.f, 2.f, 1.f});
    }
    BoxCollider* wall = nullptr;
};

// With radius 0.4 the body must stop 0.4 before the wall face at z = 1, so 0.9 becomes 0.6. The
// push acts along z alone and leaves x at 0.3.
TEST_F(RigidbodyTest, MovedIntoAWallABodyEndsAgainstItAndTriggersNeverBlock) {
    Rigidbody& body = Walker("walker", {0.f, 0.f, 0.f}, 0.4f);
    Box("zone", {0.f, 1.f, -1.5f}, {4.f, 2.f, 1.f}, true);
    body.MovePosition({0.3f, 0.f, 0.9f});
    Steps();
    EXPECT_NEAR(body.Position().z, 0.6f, 1e-3f);
    EXPECT_NEAR(body.Position().x, 0.3f, 1e-4f);
    // The trigger behind lets it right through.
    body.MovePosition({0.3f, 0.f, -1.5f});
    Steps();
    EXPECT_NEAR(body.Position().z, -1.5f, 1e-5f);
}

TEST_F(RigidbodyTest, WhatIsNotPushedOut) {
    struct Case {
        const char* name;
        void (*set)(Rigidbody&, Collider& wall);
    };
    // Without these exemptions each body would end at z = 0.6. Freezing z holds back the push but
    // not MovePosition itself, which still brings the body to 0.9.
    const Case cases[] = {
        {"kinematic", [](Rigidbody& b, Collider&) { b.isKinematic = true; }},
        {"ignored pair",
         [](Rigidbody& b, Collider& w) { Physics::IgnoreCollision(*b.GetComponent<Collider>(), w); }},
        {"frozen along the way out",
         [](Rigidbody& b, Collider&) { b.constraints = Rigidbody::FreezePositionZ; }},
    };
    for (const auto& c : cases) {
        Rigidbody& body = Walker(c.name, {0.f, 0.f, 0.f});
        c.set(body, *wall);
        body.MovePosition({0.f, 0.f, 0.9f});
        Steps();
        EXPECT_NEAR(body.Position().z, 0.9f, 1e-5f) << c.name;
        // Removed at once, so the next case starts in the same spot without meeting this body.
        engine.DestroyNow(body.Owner());
    }
}

TEST_F(RigidbodyTest, VelocitiesMoveNonKinematicBodiesAndWallsTakeWhatDroveThemIn) {
    Rigidbody& body = Walker("walker", {0.f, 0.f, -2.f}, 0.4f);
    body.velocity = {1.f, 0.f, 5.f};
    body.angularVelocity = {0.f, Mathf::Pi, 0.f};
    // The 30 steps cover 0.6 seconds, 0.02 each. Unhindered, z would go from -2 to 1, but the wall
    // holds it at 0.6; x moves 1 * 0.6, and the turn is 0.6 of pi, or 108 degrees.
    Steps(30);
    // Half a turn a second; the walk along z stops at the wall, the slide along x goes on.
    EXPECT_NEAR(glm::dot(body.GetTransform().Forward(), glm::vec3(0.f, 0.f, 1.f)), std::cos(Mathf::Pi * 0.6f),
                1e-3f);
    EXPECT_NEAR(body.Position().z, 0.6f, 1e-3f);
    EXPECT_NEAR(body.Position().x, 0.6f, 1e-3f);
    EXPECT_NEAR(body.velocity.z, 0.f, 1e-4f);

    // Frozen axes take nothing, and a kinematic body ignores its velocity.
    body.constraints = Rigidbody::FreezePositionX | Rigidbody::FreezeRotation;
    // The velocity along x is still set, so without the freeze this one step would add 0.02.
    Steps();
    EXPECT_NEAR(body.Position().x, 0.6f, 1e-5f);
    body.isKinematic = true;
    body.velocity = {0.f, 0.f, -5.f};
    Steps();
    EXPECT_NEAR(body.Position().z, 0.6f, 1e-3f);
}

TEST_F(RigidbodyTest, GravityIsOffUnlessAskedFor) {
    Rigidbody& body = Walker("walker", {0.f, 3.f, -3.f});
    Steps(5);
    // Compared exactly: without gravity nothing may touch the height, not even rounding.
    EXPECT_EQ(body.Position().y, 3.f);
    body.useGravity = true;
    // Its top face is at y = 0, where the feet should come to rest.
    Box("floor", {0.f, -0.5f, -3.f}, {4.f, 1.f, 4.f});
    Steps(100);
    // It fell and came to rest on the floor.
    EXPECT_NEAR(body.Position().y, 0.f, 0.02f);
    // A body still falling after 100 steps would be far faster, so this shows that landing took
    // the speed away.
    EXPECT_GT(body.velocity.y, -0.5f);
}
