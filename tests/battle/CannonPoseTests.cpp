/*
 * Checks how a cannon's parts move, first as a bare curve and then in a running world. KickAt maps
 * progress through the shoot clip to an offset, and the first test samples it without any objects.
 * The fixture tests drive the animator by its trigger and flag and read the transforms after some
 * frames: bodies slide along their local z and return, and a turning part spins up and runs down.
 */
#include "battle/BattleWorld.h"
#include "battle/CannonPose.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;
using namespace Cannon;

TEST(CannonPoseKick, RestsAtTheClipsEndsAndJumpsBackRightAfterTheShot) {
    // KickAt takes progress through the clip from 0 to 1, so the lead time in seconds is divided
    // by the clip's length.
    const float shot = CannonPose::LeadTime / CannonPose::ShootLength;
    EXPECT_FLOAT_EQ(CannonPose::KickAt(0.f), 0.f);
    EXPECT_NEAR(CannonPose::KickAt(1.f), 0.f, 1e-6f);
    EXPECT_LT(CannonPose::KickAt(shot), 0.f) << "drawn slightly forward as the charge catches";
    EXPECT_FLOAT_EQ(CannonPose::KickAt(shot + 0.06f), 1.f);
    // The last step compares with a point past 1, where the curve holds its end value.
    for (float p = shot + 0.06f; p < 1.f; p += 0.05f)
        EXPECT_GE(CannonPose::KickAt(p), CannonPose::KickAt(p + 0.05f)) << "an even return from " << p;
    EXPECT_FLOAT_EQ(CannonPose::KickAt(-1.f), 0.f);
    EXPECT_NEAR(CannonPose::KickAt(2.f), 0.f, 1e-6f);
}

class CannonPoseTest : public Testing::BattleWorld {};

TEST_F(CannonPoseTest, TheBarrelsKickBackAtAShotAndSettleWhileTheMuzzlesStay) {
    Gun& cannon = Make<Gun>("Cannon", {3.f, 0.f, 0.f});
    auto* pose = cannon.Owner().GetComponent<CannonPose>();
    ASSERT_TRUE(pose && cannon.animator) << "the cannon moves by its own animator";
    Frames(2);
    SceneObject& body = *pose->bodies[0].Get();
    const float rest = body.GetTransform().LocalPosition().z;
    const glm::vec3 muzzle = cannon.guns[0].muzzles[0]->GetTransform().Position();

    cannon.animator->SetTrigger("Shoot");
    float back = 0.f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // Backwards is towards smaller z, so the largest drop from the rest position is the kick.
        // Sampling once a frame can miss the peak, hence the 0.8 below.
        back = std::max(back, rest - body.GetTransform().LocalPosition().z);
        // The comparison is exact: shots start at the muzzles, so the kick must not shift them at
        // all.
        EXPECT_EQ(cannon.guns[0].muzzles[0]->GetTransform().Position(), muzzle);
    }
    EXPECT_GT(back, CannonPose::Kick * 0.8f);
    EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition().z, rest) << "back at rest when the clip ends";
}

TEST_F(CannonPoseTest, TheHeavyCannonsBarrelsTurnOnlyWhileItIsInPlay) {
    // The test world's own cannon, given the animator and a turning part.
    auto& animator = cannonObject.AddComponent<Animator>();
    animator.SetController(Resources::Load<AnimatorController>("CannonAnimator"));
    gun->animator = &animator;
    SceneObject& barrels = engine.CreateObject("Barrels", &cannonObject.GetTransform());
    auto& pose = cannonObject.AddComponent<CannonPose>();
    pose.animator = &animator;
    pose.gun = gun;
    pose.spinner = &barrels;
    animator.SetBool("Spin", true);
    Frames(30);
    EXPECT_EQ(barrels.GetTransform().LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f))
        << "still off the battle";

    // Switching over sets "Spin" for the cannon type in use; this one stands in for the heavy one.
    Game::ChangeGameState(1);
    animator.SetBool("Spin", true);
    Frames(30);
    EXPECT_NE(barrels.GetTransform().LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
    animator.SetBool("Spin", false);
    // The part slows down gradually, so it gets two seconds before its rotation is sampled. For
    // two unit quaternions a dot product of 1 means the same rotation.
    Frames(120);
    glm::quat stopped = barrels.GetTransform().LocalRotation();
    Frames(10);
    EXPECT_NEAR(glm::dot(stopped, barrels.GetTransform().LocalRotation()), 1.f, 1e-4f) << "run down";
}

} // namespace
} // namespace Orvane
