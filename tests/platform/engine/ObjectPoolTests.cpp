// Pooled objects: Destroy hands them back switched off, the next take of their kind brings them
// back as if newly made, and nothing of their last life leaks into the next.
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldFixture.h"
#include "platform/scene/Templates.h"

#include <gtest/gtest.h>

namespace Orvane::Platform::Testing {
namespace {

class Lives : public Component {
public:
    int reused = 0, enabled = 0;

protected:
    void OnEnable() override { ++enabled; }
    void OnReuse() override { ++reused; }
};

class ObjectPoolTest : public PhysicsWorldTest {
protected:
    void SetUp() override {
        Templates::Register("Test/Pooled", [](SceneObject& root) {
            root.AddComponent<SphereCollider>().SetRadius(0.5f);
            root.AddComponent<Lives>();
        });
    }
};

TEST_F(ObjectPoolTest, ADestroyedObjectWaitsSwitchedOffAndComesBackAsANewOneWould) {
    auto& wall = Box("Wall", {5.f, 0.f, 0.f});
    SceneObject& first = InstantiatePooled("Test/Pooled", {1.f, 0.f, 0.f});
    auto& collider = *first.GetComponent<Collider>();
    Physics::IgnoreCollision(collider, wall);
    const uint64_t firstSerial = collider.Serial();
    // A late Destroy of this life must not end the next one.
    Destroy(first, 0.5f);
    Destroy(first);
    Frames(1);
    ASSERT_TRUE(first.Alive());
    EXPECT_FALSE(first.ActiveSelf());

    auto& later = Sphere("Later", {0.f, 0.f, 0.f}, 0.5f);
    SceneObject& again = InstantiatePooled("Test/Pooled", {2.f, 3.f, 0.f});
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.ActiveInHierarchy());
    EXPECT_EQ(again.GetTransform().Position(), glm::vec3(2.f, 3.f, 0.f));
    EXPECT_EQ(again.GetComponent<Lives>()->reused, 1);
    EXPECT_EQ(again.GetComponent<Lives>()->enabled, 2);
    // It sorts after what was made meanwhile, and the pairs it ignored are forgotten.
    EXPECT_GT(collider.Serial(), later.Serial());
    EXPECT_GT(later.Serial(), firstSerial);
    EXPECT_FALSE(Physics::GetIgnoreCollision(collider, wall));
    Frames(40);
    EXPECT_TRUE(again.ActiveSelf()) << "the first life's delayed Destroy is void";

    // Two at once: the second is new.
    SceneObject& second = InstantiatePooled("Test/Pooled");
    EXPECT_NE(&second, &first);
}

TEST_F(ObjectPoolTest, AtItsLimitAKindTakesAgainTheOneTakenLongestAgo) {
    int made = 0;
    auto take = [&] {
        return &TakePooled(
            "Test/Voice",
            [&]() -> SceneObject& {
                ++made;
                return engine.CreateObject("Voice");
            },
            2);
    };
    SceneObject* a = take();
    SceneObject* b = take();
    Destroy(*a, 10.f);
    EXPECT_EQ(take(), a);
    EXPECT_EQ(take(), b);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(a->ActiveSelf());
}

TEST_F(ObjectPoolTest, TheEndOfTheSceneDestroysWhatWaits) {
    SceneObject& shot = InstantiatePooled("Test/Pooled");
    Ref<SceneObject> kept(shot);
    Destroy(shot);
    Frames(1);
    engine.DestroySceneObjects();
    Frames(1);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(InstantiatePooled("Test/Pooled").ActiveSelf());
}

} // namespace
} // namespace Orvane::Platform::Testing
