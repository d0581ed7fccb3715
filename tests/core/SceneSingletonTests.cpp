/*
 * Checks how the one place of a scene singleton is claimed, given back and cleared, with a
 * component type made for these tests alone. One test moves the place by hand and then destroys
 * its holder; the other clears it through the reset shared with a registered plain variable.
 */
#include "TestWorld.h"
#include "core/SceneSingleton.h"
#include "platform/base/ClassState.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

class Claimer : public Component, public SceneSingleton<Claimer> {
public:
    using SceneSingleton::Release;
    using SceneSingleton::SetInstance;
};

int counted = 0;
// Registers the lambda with ClassState, so ResetAll must run it: counted goes from 7 to 0 below.
ClassState countedReset{[] { counted = 0; }};

class SceneSingletonTest : public Testing::WorldTest {};

TEST_F(SceneSingletonTest, OnlyTheHolderGivesThePlaceBackAndADestroyedOneReadsAsNone) {
    Claimer& first = engine.CreateObject("First").AddComponent<Claimer>();
    Claimer& second = engine.CreateObject("Second").AddComponent<Claimer>();
    Claimer::SetInstance(&first);
    // second does not hold the place, so its release must leave first there.
    Claimer::Release(&second);
    EXPECT_EQ(Claimer::Instance(), &first);
    Claimer::Release(&first);
    EXPECT_EQ(Claimer::Instance(), nullptr);

    Claimer::SetInstance(&second);
    engine.DestroyNow(second.Owner());
    EXPECT_EQ(Claimer::Instance(), nullptr) << "no dangling pointer to a destroyed holder";
}

TEST_F(SceneSingletonTest, OneResetClearsEverySingletonAndEveryRegisteredField) {
    Claimer& holder = engine.CreateObject("Holder").AddComponent<Claimer>();
    Claimer::SetInstance(&holder);
    counted = 7;
    ClassState::ResetAll();
    EXPECT_EQ(Claimer::Instance(), nullptr);
    EXPECT_EQ(counted, 0);
}

} // namespace
} // namespace Orvane
