#include "TestWorld.h"
#include "player/Actor.h"

#include "app/GameRegistry.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentTypes.h"

#include <cstdio>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

using namespace Orvane;
using namespace Orvane::Platform;

namespace {

class ActorTest : public Testing::WorldTest {
protected:
    // A character as the miner is built: capsule with its feet at the origin, body, actor.
    Actor& Character(const glm::vec3& position, float radius = 0.4f, float height = 2.f) {
        SceneObject& o = CreateObject("character");
        o.GetTransform().SetPosition(position);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        // Raising the centre by half the height brings the lowest point to the object's origin: at
        // height 2 the centre is at y = 1 and the capsule spans 0 to 2.
        capsule.SetCenter({0.f, height / 2.f, 0.f});
        // With rotation and height frozen, contacts can neither tip the character over nor lift
        // it; the ground plane stays free for the walk.
        o.AddComponent<Rigidbody>().constraints = Rigidbody::FreezeRotation | Rigidbody::FreezePositionY;
        return o.AddComponent<Actor>();
    }
    // The box gets no Rigidbody, so it stays where it is put. `size` is the full edge length, not
    // half of it.
    BoxCollider& Box(const glm::vec3& center, const glm::vec3& size, bool trigger = false) {
        SceneObject& o = CreateObject("box");
        o.GetTransform().SetPosition(center);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    glm::vec3 Position(Actor& a) { return a.GetTransform().Position(); }
};

} // namespace

TEST_F(ActorTest, MeasuresItsVelocityAndStopsWhenToldTo) {
    Actor& actor = Character({0.f, 0.f, 0.f});
    actor.SetMoveDir({1.f, 0.f, 0.f});
    Steps(5);
    // Five steps of 0.02 s at speed 5 cover 5 × 0.02 × 5 = 0.5 units. SpeedKoeff reads 1 at full
    // walking speed and 0 at rest.
    EXPECT_NEAR(actor.Velocity().x, 5.f, 1e-3f);
    EXPECT_NEAR(actor.SpeedKoeff(), 1.f, 1e-3f);
    EXPECT_NEAR(Position(actor).x, 0.5f, 1e-4f);

    actor.SetMoveDir(glm::vec3(0.f));
    Steps(2);
    EXPECT_EQ(actor.Velocity(), glm::vec3(0.f));
    EXPECT_EQ(actor.SpeedKoeff(), 0.f);

    // CanMove off: neither moves nor turns, and the measured velocity falls to zero.
    actor.SetMoveDir({0.f, 0.f, -1.f});
    // The direction is set before movement is switched off, so the actor has somewhere to go;
    // otherwise an unchanged position and facing would prove nothing.
    actor.SetCanMove(false);
    glm::vec3 before = Position(actor);
    glm::vec3 facing = actor.GetTransform().Forward();
    Steps(10);
    EXPECT_EQ(Position(actor), before);
    EXPECT_EQ(actor.GetTransform().Forward(), facing);
    EXPECT_EQ(actor.Velocity(), glm::vec3(0.f));
}

TEST_F(ActorTest, OtherBodiesCannotPushIt) {
    Actor& actor = Character({0.f, 0.f, 0.f});
    // A velocity written straight into the body plays the part of a push. Let through, it would
    // carry the actor 3 × 0.02 × 3 = 0.18 units.
    actor.rigid->velocity = {3.f, 0.f, 0.f};
    Steps(3);
    EXPECT_EQ(Position(actor), glm::vec3(0.f));
}

TEST_F(ActorTest, FacingTurnsTowardsTheWalkAtTenTimesTheFrameTime) {
    Actor& actor = Character({0.f, 0.f, 0.f});
    actor.SetMoveDir({1.f, 0.f, 0.f});
    Frames(1);
    // A sixth of the quarter turn in a 1/60 s frame.
    float angle = glm::degrees(std::acos(glm::dot(actor.GetTransform().Forward(), glm::vec3(0.f, 0.f, 1.f))));
    // Rate 10 times 1/60 s is 1/6, and 90 / 6 = 15 degrees, measured from +z where the character
    // faces at the start.
    EXPECT_NEAR(angle, 15.f, 0.05f);
    Frames(60);
    EXPECT_GT(glm::dot(actor.GetTransform().Forward(), glm::vec3(1.f, 0.f, 0.f)), 0.9999f);

    // A stick barely off centre leaves the facing alone.
    actor.SetMoveDir({0.f, 0.f, 0.2f});
    // A direction of length 0.2 is too short to turn the character, which still faces +x from the
    // walk before.
    Frames(1);
    EXPECT_GT(glm::dot(actor.GetTransform().Forward(), glm::vec3(1.f, 0.f, 0.f)), 0.9999f);
    // Turning right round goes through a side, not through a standstill.
    actor.SetMoveDir({-1.f, 0.f, 0.f});
    // The new direction is exactly opposite to the facing, where a plain blend of the two vectors
    // would shrink towards zero. Hence the length check; and a sixth of a half turn is 30 degrees,
    // whose cosine of 0.87 is under the 0.9 limit.
    Frames(1);
    EXPECT_NEAR(glm::length(actor.GetTransform().Forward()), 1.f, 1e-4f);
    EXPECT_LT(glm::dot(actor.GetTransform().Forward(), glm::vec3(1.f, 0.f, 0.f)), 0.9f);
}

TEST_F(ActorTest, FastStepsThatWouldSinkIntoAWallAreRefused) {
    struct Case {
        float speed;
        bool triggerWall;
        bool refused;
    };
    // Standing against the wall, each step would sink the whole step into it: only above speed 5
    // is that checked, and a trigger never counts. A refused step is nothing to tell the log of:
    // it comes at every step a fast miner walks into a wall.
    const Case cases[] = {{5.f, false, false}, {7.5f, false, true}, {7.5f, true, false}};
    for (const auto& c : cases) {
        Testing::TestWorld world; // each case on its own
        Actor& actor = Character({0.f, 0.f, 0.f});
        Box({0.f, 1.f, 1.4f}, {4.f, 2.f, 2.f}, c.triggerWall); // its face touches the capsule
        actor.speed = c.speed;
        actor.SetMoveDir({0.f, 0.f, 1.f});
        LogCapture log;
        world.Steps(1);
        EXPECT_TRUE(log.Lines().empty()) << c.speed << ": " << log.Lines()[0].text;
        if (c.refused) {
            EXPECT_EQ(Position(actor), glm::vec3(0.f)) << "the actor stayed where it was";
        } else if (c.triggerWall) {
            EXPECT_NEAR(Position(actor).z, 0.15f, 1e-4f);
        } else {
            // Walked in and pushed back out by the world.
            EXPECT_NEAR(Position(actor).z, 0.f, 1e-3f);
        }
    }
}

TEST_F(ActorTest, LevelFilesSetTheCharactersPhysicsFields) {
    SceneObject& o = CreateObject("miner");
    // Finds a type by its registered name, adds the component through that entry and only then
    // applies the JSON. It returns the base class, so callers cast to the type they named.
    auto configure = [&](const char* type, const char* json) -> Component& {
        const ComponentTypes::Entry* entry = ComponentTypes::Find(type);
        EXPECT_NE(entry, nullptr) << type;
        Component& c = entry->add(o);
        entry->configure(Json::parse(json), c);
        return c;
    };
    auto& capsule = static_cast<CapsuleCollider&>(configure(
        "CapsuleCollider", R"({"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "direction": 2})"));
    auto& pickup =
        static_cast<SphereCollider&>(configure("SphereCollider", R"({"radius": 1.2, "isTrigger": true})"));
    auto& box = static_cast<BoxCollider&>(configure("BoxCollider", R"({"size": [1, 2, 3]})"));
    // 112 is the numeric value of FreezeRotation (16 + 32 + 64), so the number in the JSON maps
    // straight onto the flags.
    auto& body =
        static_cast<Rigidbody&>(configure("Rigidbody", R"({"isKinematic": true, "constraints": 112})"));
    auto& actor = static_cast<Actor&>(configure("Actor", R"({"speed": 6})"));
    EXPECT_FLOAT_EQ(capsule.Radius(), 0.3f);
    EXPECT_FLOAT_EQ(capsule.Height(), 1.8f);
    EXPECT_EQ(capsule.GetDirection(), CapsuleCollider::ZAxis);
    EXPECT_FLOAT_EQ(capsule.Center().y, 0.9f);
    EXPECT_FALSE(capsule.IsTrigger());
    EXPECT_TRUE(pickup.IsTrigger());
    EXPECT_FLOAT_EQ(pickup.Radius(), 1.2f);
    EXPECT_EQ(box.Size(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_TRUE(body.isKinematic);
    EXPECT_EQ(body.constraints, Rigidbody::FreezeRotation);
    EXPECT_FLOAT_EQ(actor.speed, 6.f);
    // A value of the wrong JSON type must throw instead of leaving a default behind.
    EXPECT_THROW(configure("SphereCollider", R"({"radius": "big"})"), Json::exception);
}
