#include "TestWorld.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/Actor.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Platform;

namespace {

constexpr float HalfWidth = 1.5f; // inner faces of the side walls at x = +-1.5
constexpr float End = 20.f;       // inner face of the end wall
constexpr float Radius = 0.4f;

void BuildCorridor() {
    auto box = [](const glm::vec3& center, const glm::vec3& size) {
        SceneObject& o = CreateObject("wall");
        o.GetTransform().SetPosition(center);
        o.AddComponent<BoxCollider>().SetSize(size);
    };
    // Each side is a row of separate blocks, so the character slides over their seams.
    for (int i = 0; i < 10; ++i) {
        float z = 1.f + 2.f * static_cast<float>(i);
        box({-HalfWidth - 0.5f, 1.f, z}, {1.f, 2.f, 2.f});
        box({HalfWidth + 0.5f, 1.f, z}, {1.f, 2.f, 2.f});
    }
    box({0.f, 1.f, End + 0.5f}, {2.f * HalfWidth + 2.f, 2.f, 1.f});
}

} // namespace

// A scripted walk: zig-zag against one side wall and then the other all the way to the end wall,
// at the normal walking speed and at a speed that runs the fast-move check.
TEST(ActorCorridor, ACapsuleCharacterWalksTheCorridorWithoutLeavingIt) {
    for (float speed : {5.f, 7.5f}) {
        Testing::TestWorld world({.game = false});
        LogCapture quiet;
        BuildCorridor();
        SceneObject& character = CreateObject("character");
        character.GetTransform().SetPosition({0.f, 0.f, 1.f});
        auto& capsule = character.AddComponent<CapsuleCollider>();
        capsule.SetRadius(Radius);
        capsule.SetHeight(2.f);
        capsule.SetCenter({0.f, 1.f, 0.f});
        character.AddComponent<Rigidbody>().constraints =
            Rigidbody::FreezeRotation | Rigidbody::FreezePositionY;
        Actor& actor = character.AddComponent<Actor>();
        actor.speed = speed;

        float furthest = 0.f;
        for (int frame = 0; frame < 600; ++frame) {
            float side = (frame / 40) % 2 == 0 ? 1.f : -1.f;
            actor.SetMoveDir(glm::normalize(glm::vec3(side, 0.f, 1.f)));
            world.Frames(1);
            glm::vec3 p = character.GetTransform().Position();
            ASSERT_LE(std::abs(p.x), HalfWidth - Radius + 1e-3f) << "speed " << speed << " frame " << frame;
            ASSERT_LE(p.z, End - Radius + 1e-3f) << "speed " << speed << " frame " << frame;
            ASSERT_EQ(p.y, 0.f);
            furthest = std::max(furthest, p.z);
        }
        // It got all the way to the end wall and stands against it.
        EXPECT_NEAR(furthest, End - Radius, 1e-2f) << speed;
        EXPECT_LT(actor.Velocity().z, 0.01f) << speed;
    }
}
