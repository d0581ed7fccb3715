/*
 * Checks the maths of placing objects: world poses through a parent chain, changes of parent,
 * conversion between Euler angles and quaternions, and animation curves. The transform tests
 * create objects in the fixture's engine, while the curve test needs no engine. Expected values
 * are worked out by hand and compared within a small tolerance.
 */
#include "TestWorld.h"
#include "platform/base/Math.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace Orvane::Platform {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using TransformTest = Orvane::Testing::EngineTest;

TEST_F(TransformTest, WorldFollowsTheParentChain) {
    Transform& parent = engine.CreateObject("parent").GetTransform();
    Transform& child = engine.CreateObject("child", &parent).GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(glm::vec3(2.f));
    // Scale comes first, then rotation, then translation: (0,0,1) doubles to (0,0,2), turns to
    // (2,0,0) and moves to (12,0,0).
    child.SetLocalPosition({0, 0, 1});
    // Turning 90° about y carries forward (+z) onto right (+x).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    parent.SetPosition({0, 0, 0});
    ExpectNear(child.Position(), {2, 0, 0}); // the cached world pose follows a later parent move
    child.SetPosition({0, 0, 4});
    // The same steps undone: world (0,0,4) turns back to (-4,0,0) and is halved to (-2,0,0).
    ExpectNear(child.LocalPosition(), {-2, 0, 0});
    ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
    Transform& a = engine.CreateObject("a").GetTransform();
    Transform& b = engine.CreateObject("b").GetTransform();
    a.SetPosition({1, 2, 3});
    b.SetPosition({5, 0, 0});
    b.SetEulerAngles({0, 45, 0});
    a.SetParent(&b);
    ExpectNear(a.Position(), {1, 2, 3});
    EXPECT_EQ(b.ChildCount(), 1);
    a.SetParent(nullptr);
    ExpectNear(a.Position(), {1, 2, 3});
    EXPECT_EQ(b.ChildCount(), 0);
    b.SetParent(&b);
    EXPECT_EQ(b.Parent(), nullptr) << "an object can't be its own parent";
}

TEST_F(TransformTest, EulerAnglesInDegreesRoundTrip) {
    for (glm::vec3 e :
         {glm::vec3(30, 45, 60), glm::vec3(350, 10, 0), glm::vec3(0, 270, 180), glm::vec3(89, 0, 0)}) {
        glm::vec3 back = Rotation::ToEuler(Rotation::FromEuler(e));
        glm::quat a = Rotation::FromEuler(e), b = Rotation::FromEuler(back);
        // Several angle triples can describe one rotation, so rotations are compared, not angles.
        // A quaternion and its negative are also the same rotation, hence the absolute value of
        // the dot product.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-4f) << e.x << " " << e.y << " " << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
    }
    ExpectNear(Rotation::ToEuler(Rotation::FromEuler({30, 45, 60})), {30, 45, 60});
    // Pitch first, then yaw: looking down 45° while facing +x.
    ExpectNear(Rotation::FromEuler({45, 90, 0}) * Forward, glm::normalize(glm::vec3(1, -1, 0)));
}

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 5.f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.f), 0.f);
    EXPECT_FLOAT_EQ(linear.Evaluate(2.f), 10.f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // A Hermite curve flat at both keys follows 3t² - 2t³: 0.5 at the middle, but 0.028 at 0.1,
    // below the straight line.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
}

} // namespace
} // namespace Orvane::Platform
