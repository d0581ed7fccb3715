/*
 * Plays the miner's clips in a test world and checks that the skeleton is in a fitting pose at the
 * moment a clip event fires. Each case sets the animator's parameters, listens for one event and
 * inspects bone positions when it arrives for the second time. For mining, the height of the hand
 * over the head is followed through every frame as well.
 */
#include "TestWorld.h"
#include "player/CharacterPose.h"

#include "TestWorld.h"
#include "app/GameRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Templates.h"

#include <functional>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

// The miner's clips put their events where the motion needs them: the blow when the pickaxe is
// down in front, each footstep when that foot is ahead.
TEST(CharacterPose, ClipEventsMeetTheMotion) {
    struct Case {
        const char* name;
        bool mining;
        float speed;
        const char* function;
        // Compared with the event's integer parameter; for footsteps 0 is the right foot and 1 the
        // left.
        int foot;
        std::function<void(SceneObject&)> check;
    };
    // A bone's place in the character's own frame.
    auto local = [](SceneObject& skin, HumanBodyBones bone) {
        Transform* t = skin.GetComponent<Animator>()->GetBoneTransform(bone);
        return skin.GetTransform().InverseTransformPoint(t->Position());
    };
    using B = HumanBodyBones;
    Case cases[] = {
        {"hit", true, 0.f, "Hit", 0,
         [&](SceneObject& skin) {
             glm::vec3 hand = local(skin, B::RightHand), chest = local(skin, B::Chest),
                       shoulder = local(skin, B::RightShoulder);
             EXPECT_GT(hand.z, chest.z + 0.2f) << "the hands are out in front";
             EXPECT_LT(hand.y, shoulder.y) << "and on their way down";
         }},
        {"right step", false, 1.f, "Footstep", 0,
         [&](SceneObject& skin) {
             EXPECT_GT(local(skin, B::RightFoot).z, local(skin, B::LeftFoot).z + 0.1f);
         }},
        {"left step", false, 1.f, "Footstep", 1,
         [&](SceneObject& skin) {
             EXPECT_GT(local(skin, B::LeftFoot).z, local(skin, B::RightFoot).z + 0.1f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TestWorld world;
        SceneObject& skin = world.Make("Skins/Miner");
        auto* animator = skin.GetComponent<Animator>();
        ASSERT_TRUE(animator && animator->Controller());
        animator->SetBool("Mining", c.mining);
        animator->SetFloat("Speed", c.speed);
        float highest = -1.f;
        int seen = 0;
        animator->onEvent.Add(&c, std::function<void(const AnimationEvent&)>([&](const AnimationEvent& e) {
            if (e.function != c.function || e.intParameter != c.foot) return;
            // The first pass may still be blending in from the idle pose.
            if (++seen == 2) c.check(skin);
        }));
        // Two seconds at 60 frames a second, long enough for an event to come round at least
        // twice.
        for (int i = 0; i < 120; ++i) {
            world.Frames(1);
            // The wind-up lies between two blows, where the event's check does not look, so the
            // peak is gathered frame by frame.
            if (c.mining) highest = std::max(highest, local(skin, B::RightHand).y - local(skin, B::Head).y);
        }
        // With fewer than two arrivals the pose check would never have run, and the case would
        // pass without testing anything.
        EXPECT_GE(seen, 2);
        if (c.mining) {
            EXPECT_GT(highest, 0.3f) << "the wind-up lifts the pickaxe over the head";
        }
        // The listener holds references to locals of this iteration, so it is removed, under the
        // key it was added with, before they go.
        animator->onEvent.Remove(&c);
    }
}

} // namespace
} // namespace Orvane
