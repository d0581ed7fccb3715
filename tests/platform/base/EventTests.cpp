/*
 * Tests events whose listeners are added in code, and scene events whose calls are read from JSON
 * and bound to objects by name. The first part fixes what identifies a listener and what happens
 * when the list changes during a raise. The second registers a component type and an operation,
 * resolves the targets while a set of scene references is in scope, and then raises the event
 * before and after those targets are destroyed.
 */
#include "TestWorld.h"
#include "platform/base/Event.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneEvent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane::Platform {
namespace {

// A and B record the same value with opposite signs, so the list shows which method was called and
// in what order.
struct Listener {
    std::vector<int> got;
    void A(int v) { got.push_back(v); }
    void B(int v) { got.push_back(-v); }
};

TEST(Event, ListenerIdentityIsObjectAndMethod) {
    Event<int> event;
    Listener one, two;
    event.Add(&one, &Listener::A);
    event.Add(&one, &Listener::A); // added twice: called twice
    event.Add(&one, &Listener::B);
    event.Add(&two, &Listener::A);
    event.Invoke(1);
    EXPECT_THAT(one.got, testing::ElementsAre(1, 1, -1));
    EXPECT_THAT(two.got, testing::ElementsAre(1));

    event.Remove(&one, &Listener::A); // removes one occurrence of exactly that pair
    event.Remove(&two, &Listener::B); // never added: nothing happens
    one.got.clear();
    two.got.clear();
    event.Invoke(2);
    EXPECT_THAT(one.got, testing::ElementsAre(2, -2));
    EXPECT_THAT(two.got, testing::ElementsAre(2));
    // Four were added and one removed; removing the pair that was never added leaves the count
    // alone.
    EXPECT_EQ(event.Count(), 3);
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    Event<> event;
    int calls = 0;
    Listener late;
    // Any address can serve as the key for a function, here that of the counter. The function
    // removes itself while it is running.
    event.Add(&calls, [&] {
        ++calls;
        event.Remove(&calls);
    });
    event.Add(&late, [&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 2) << "removal inside the raise does not cut the running raise short";
    event.Invoke();
    // Only the second listener is left, so this raise adds one to the 2 before it.
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(event.HasListeners());
    event.Clear();
    EXPECT_FALSE(event);
}

struct Lamp : Component {
    int level = 0;
};
// Lamp has no data of its own to read, so the JSON is ignored.
void from_json(const Json&, Lamp&) {}

using SceneEventTest = Orvane::Testing::EngineTest;

TEST_F(SceneEventTest, BindingsCallRegisteredOperationsOnLiveTargets) {
    ComponentTypes::Register<Lamp>("Lamp");
    SceneCalls::Register<Lamp>("SetLevel", [](Lamp& l, const Json& arg) { l.level = arg.get<int>(); });
    SceneObject& door = engine.CreateObject("Door");
    SceneObject& lamp = engine.CreateObject("Lamp");
    auto& lampComponent = lamp.AddComponent<Lamp>();

    SceneEvent<> event;
    EXPECT_TRUE(event.IsNull());
    {
        // Targets are looked up by name while the data is read. The references go out of scope
        // before the raise, so the event must hold on to what it found.
        SceneReferences refs({&door, &lamp});
        from_json(Json::parse(R"([{"target": "Door", "call": "SetActive", "argument": false},
                                  {"target": "Lamp", "type": "Lamp", "call": "SetLevel", "argument": 3}])"),
                  event);
    }
    int runtimeCalls = 0;
    event.Listeners().Add(&runtimeCalls, [&] { ++runtimeCalls; });
    event.Invoke();
    EXPECT_FALSE(door.ActiveSelf());
    EXPECT_EQ(lampComponent.level, 3);
    EXPECT_EQ(runtimeCalls, 1);

    EXPECT_FALSE(event.IsNull());
    engine.DestroyNow(door);
    engine.DestroyNow(lamp);
    EXPECT_TRUE(event.IsNull()) << "run-time listeners do not count";
    event.Invoke();
    // Bindings whose targets are gone are passed over, while the run-time listener is still
    // called.
    EXPECT_EQ(runtimeCalls, 2);
}

TEST_F(SceneEventTest, UnknownCallsAndTargetsAreDataErrors) {
    SceneObject& door = engine.CreateObject("Door");
    SceneReferences refs({&door});
    SceneEvent<> event;
    // The target is known here and the call is not; in the next case it is the other way round.
    EXPECT_THROW(from_json(Json::parse(R"([{"target": "Door", "call": "Explode"}])"), event),
                 Json::exception);
    EXPECT_THROW(from_json(Json::parse(R"([{"target": "Window", "call": "SetActive"}])"), event),
                 Json::exception);
}

} // namespace
} // namespace Orvane::Platform
