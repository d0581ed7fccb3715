/*
 * Runs an engine frame by frame and checks which component hooks run, in what order, and when
 * objects and the references to them end. Most tests hand the fixture's journal to recording
 * components, advance with Frames(n) or engine.Frame(seconds), then compare the journal's strings
 * or a component's counters. Creating, enabling and disabling write their entries inside the call
 * that causes them, while OnStart, fixed steps and updates wait for a frame. The journal keeps
 * growing through a test, so a test that cares only about a later phase clears it after its setup.
 */
#include "HookRecorder.h"
#include "TestWorld.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane::Platform {
namespace {

using ::testing::ElementsAre;
using Testing::HookRecorder;
using Testing::LifecycleOnly;

// Keeps a pointer to the caller's journal, so that vector must outlive the component. Its entry is
// a fixed string and does not depend on the object's name.
struct Early : Component {
    static constexpr int ExecutionOrder = -10;
    std::vector<std::string>* journal;
    explicit Early(std::vector<std::string>& j) : journal(&j) {}
    void OnStart() override { journal->push_back("Early.OnStart"); }
};
struct Late : Component {
    static constexpr int ExecutionOrder = 10;
    std::vector<std::string>* journal;
    explicit Late(std::vector<std::string>& j) : journal(&j) {}
    void OnStart() override { journal->push_back("Late.OnStart"); }
};

using Lifecycle = Orvane::Testing::EngineTest;

TEST_F(Lifecycle, HooksRunInOrderAndStartPrecedesTheFirstStepAndUpdate) {
    engine.CreateObject("a").AddComponent<HookRecorder>(journal);
    EXPECT_THAT(journal, ElementsAre("a.OnCreate", "a.OnEnable"));

    // Two frames of 1/60 s hold one 0.02 s step, which falls in the second frame.
    Frames(1);
    // One frame gathers about 0.0167 s, short of a step. The second brings 0.0333 s, enough for
    // one step with 0.0133 s left over, and that step runs ahead of the frame's update.
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnUpdate", "a.OnAfterUpdate",
                                     "a.OnFixedStep", "a.OnUpdate", "a.OnAfterUpdate"));
}

TEST_F(Lifecycle, StartRunsBeforeAFirstFixedStepOfTheSameFrame) {
    engine.CreateObject("a").AddComponent<HookRecorder>(journal);
    // 0.05 s covers two steps of 0.02 s, so stepping is already due in the very first frame.
    // Entries 0 and 1 are OnCreate and OnEnable from the line above.
    engine.Frame(0.05f);
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[2], "a.OnStart");
    EXPECT_EQ(journal[3], "a.OnFixedStep");
}

TEST_F(Lifecycle, StartsOfOneFrameFollowTheExecutionOrderStably) {
    engine.CreateObject("late").AddComponent<Late>(journal);
    engine.CreateObject("plain").AddComponent<HookRecorder>(journal, "first");
    engine.CreateObject("early").AddComponent<Early>(journal);
    engine.CreateObject("plain2").AddComponent<HookRecorder>(journal, "second");
    // Drops the creation hooks so that only the frame's entries remain. The objects were made out
    // of order on purpose: -10 must overtake, 10 must fall back, and the two recorders, equal in
    // order, keep the order they were made in.
    journal.clear();
    Frames(1);
    EXPECT_THAT(LifecycleOnly(journal),
                ElementsAre("Early.OnStart", "first.OnStart", "second.OnStart", "Late.OnStart"));
}

struct Sleeper : Component {
    std::vector<std::string>* journal;
    explicit Sleeper(std::vector<std::string>& j) : journal(&j) {}
    void OnUpdate() override { journal->push_back("update"); }
};

// An idle component leaves the updates, stays out across being disabled and enabled, and comes
// back when it asks.
TEST_F(Lifecycle, AnIdleComponentGetsNoUpdatesUntilItAsksAgain) {
    Sleeper& s = engine.CreateObject("s").AddComponent<Sleeper>(journal);
    Frames(1);
    s.SetUpdating(false);
    Frames(2);
    s.SetEnabled(false);
    s.SetEnabled(true);
    Frames(1);
    // Four frames have passed, but only the first gave an update. Enabling the component again did
    // not undo SetUpdating(false).
    EXPECT_THAT(journal, ElementsAre("update"));
    s.SetUpdating(true);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("update", "update"));
}

struct Numbered : Component {
    int number;
    explicit Numbered(int n) : number(n) {}
};

// OnUpdate calls the function without checking it, and an empty std::function throws, so onUpdate
// must be set before the first frame.
struct Counted : Component {
    int number = 0;
    std::function<void(Counted&)> onUpdate;
    void OnUpdate() override { onUpdate(*this); }
};

// A long update list (the frame loop reads ahead in it) with components destroyed on the way,
// far ahead of the one being updated: the rest are all updated, the destroyed ones not.
TEST_F(Lifecycle, ComponentsDestroyedFarAheadInALongUpdateListAreSkipped) {
    std::vector<Counted*> all;
    std::vector<int> updated;
    for (int i = 0; i < 40; ++i) {
        Counted& c = engine.CreateObject("c" + std::to_string(i)).AddComponent<Counted>();
        c.number = i;
        c.onUpdate = [&](Counted& self) {
            updated.push_back(self.number);
            // Only number 0 destroys, while 1 to 39 are still waiting for their update. By then
            // the list of pointers is full, so indexes 25, 26 and 30 are valid.
            if (self.number != 0) return;
            for (int gone : {25, 26, 30})
                engine.DestroyNow(all[static_cast<size_t>(gone)]->Owner());
        };
        all.push_back(&c);
    }
    Frames(1);
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i)
        if (i != 25 && i != 26 && i != 30) expected.push_back(i);
    EXPECT_EQ(updated, expected);
}

// Hooks called over an object's components may change them: one destroyed on the way is not
// called, one added on the way waits for the next time.
TEST_F(Lifecycle, AWalkOverAnObjectsComponentsSeesThoseStillThereAndNoNewcomers) {
    SceneObject& o = engine.CreateObject("o");
    o.AddComponent<Numbered>(1);
    Numbered& second = o.AddComponent<Numbered>(2);
    o.AddComponent<Numbered>(3);
    std::vector<int> seen;
    o.ForEachComponent<Numbered>([&](Numbered& c) {
        seen.push_back(c.number);
        if (c.number != 1) return;
        // This happens during the visit to number 1, with number 2 still ahead in the walk. The
        // first walk therefore gives 1, 3 and the second, which meets the newcomer, 1, 3, 4.
        engine.DestroyNow(second);
        o.AddComponent<Numbered>(4);
    });
    EXPECT_THAT(seen, ElementsAre(1, 3));
    seen.clear();
    o.ForEachComponent<Numbered>([&](Numbered& c) { seen.push_back(c.number); });
    EXPECT_THAT(seen, ElementsAre(1, 3, 4));
}

TEST_F(Lifecycle, ActivationFollowsTheHierarchy) {
    SceneObject& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = engine.CreateObject("child", &parent.GetTransform());
    child.AddComponent<HookRecorder>(journal);
    // Made under an inactive parent: nothing runs until it becomes active in the hierarchy.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.OnCreate", "child.OnEnable"));
    parent.SetActive(false);
    EXPECT_THAT(journal.back(), "child.OnDisable");
    // The child is already inactive through its parent, so this fires no hook. It clears the
    // child's own flag, which keeps it off when the parent comes back.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal.size(), 3u) << "the child is itself inactive";
    child.SetActive(true);
    EXPECT_EQ(journal.back(), "child.OnEnable");

    // Reparenting under an inactive object deactivates.
    SceneObject& off = engine.CreateObject("off");
    off.SetActive(false);
    child.GetTransform().SetParent(&off.GetTransform());
    EXPECT_EQ(journal.back(), "child.OnDisable");
}

TEST_F(Lifecycle, DisabledComponentsGetNoUpdatesAndStartWhenFirstEnabled) {
    auto& rec = engine.CreateObject("a").AddComponent<HookRecorder>(journal);
    rec.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(rec.updates, 0);
    EXPECT_THAT(journal, ElementsAre("a.OnCreate", "a.OnEnable", "a.OnDisable"));
    // OnEnable runs again at once, but OnCreate does not. OnStart, still owed because no frame has
    // run with the component enabled, comes in the next frame.
    rec.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(rec.updates, 1);
    EXPECT_THAT(LifecycleOnly(journal),
                ElementsAre("a.OnCreate", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.OnStart"));
}

TEST_F(Lifecycle, DestructionAtEndOfFrameNowAndAfterADelay) {
    SceneObject& later = engine.CreateObject("later");
    later.AddComponent<HookRecorder>(journal);
    SceneObject& now = engine.CreateObject("now");
    now.AddComponent<HookRecorder>(journal);
    SceneObject& delayed = engine.CreateObject("delayed");
    delayed.AddComponent<HookRecorder>(journal);
    SceneObject& child = engine.CreateObject("child", &later.GetTransform());
    // A Ref turns false when its object is destroyed, so the test can ask about objects whose
    // plain references may no longer be used.
    Ref<SceneObject> laterRef(later), nowRef(now), delayedRef(delayed), childRef(child);

    engine.Destroy(later);
    EXPECT_TRUE(laterRef) << "end-of-frame destruction waits for the frame's end";
    engine.DestroyNow(now);
    EXPECT_FALSE(nowRef);
    EXPECT_THAT(journal, testing::Contains("now.OnDestroy"));
    engine.Destroy(delayed, 0.1f);
    Frames(1);
    EXPECT_FALSE(laterRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_TRUE(delayedRef);
    Frames(4);
    EXPECT_TRUE(delayedRef) << "5/60 s is less than 0.1 s";
    Frames(1);
    // Six frames make 0.1 s only to within rounding, so a seventh, at about 0.117 s, puts the
    // delay clearly behind.
    Frames(1);
    EXPECT_FALSE(delayedRef);
    EXPECT_THAT(LifecycleOnly(journal), testing::IsSupersetOf({"later.OnDisable", "later.OnDestroy",
                                                               "delayed.OnDisable", "delayed.OnDestroy"}));
    // Disable comes before destroy.
    auto at = [&](const char* e) { return std::find(journal.begin(), journal.end(), e) - journal.begin(); };
    // An entry that is absent would get the journal's size as its place, so this comparison relies
    // on the check above that both are present.
    EXPECT_LT(at("later.OnDisable"), at("later.OnDestroy"));
}

TEST_F(Lifecycle, WeakReferencesToComponentsAndInterfaces) {
    struct Marker {
        virtual ~Marker() = default;
    };
    struct Marked : Component, Marker {};
    SceneObject& o = engine.CreateObject("o");
    auto& c = o.AddComponent<Marked>();
    Ref<Marker> asInterface(o.GetComponent<Marker>());
    Ref<Component> asComponent(c);
    EXPECT_TRUE(asInterface && asComponent);
    // Marker is the second base, so its address may differ from the component's; the cast makes
    // the same adjustment before comparing.
    EXPECT_EQ(asInterface.Get(), static_cast<Marker*>(&c));
    engine.DestroyNow(c);
    EXPECT_FALSE(asInterface);
    EXPECT_FALSE(asComponent);
    EXPECT_EQ(asComponent.Get(), nullptr);
    // Get gives null for a destroyed target, whereas the arrow throws.
    EXPECT_THROW(asComponent->Name(), DestroyedObjectError);
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(o.Alive());
}

TEST_F(Lifecycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    // Made before the good object, so the throw comes first and would cost the other its update if
    // it escaped the hook call.
    engine.CreateObject("bad").AddComponent<Faulty>();
    auto& good = engine.CreateObject("good").AddComponent<HookRecorder>(journal);
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.ContainsError("Faulty.OnUpdate of bad failed: boom"));
    EXPECT_EQ(good.updates, 1);
}

TEST_F(Lifecycle, FocusAndQuitReachActiveComponents) {
    engine.CreateObject("a").AddComponent<HookRecorder>(journal);
    SceneObject& off = engine.CreateObject("off");
    off.AddComponent<HookRecorder>(journal);
    off.SetActive(false);
    // Cleared after the deactivation, so the second object's OnDisable is gone too and any later
    // entry from it would be a failure.
    journal.clear();
    engine.GetInput().InjectFocus(false);
    Frames(1);
    engine.DispatchQuit();
    EXPECT_THAT(LifecycleOnly(journal), ElementsAre("a.OnFocus(false)", "a.OnStart", "a.OnQuit"));
}

using TimeTest = Orvane::Testing::EngineTest;

TEST_F(TimeTest, FixedStepsFollowScaledTimeAndLongFramesAreCapped) {
    auto& rec = engine.CreateObject("a").AddComponent<HookRecorder>(journal);
    Frames(60);
    EXPECT_EQ(rec.fixedSteps, 50) << "one second holds 50 steps of 0.02 s";

    engine.SetTimeScale(0.5f);
    rec.fixedSteps = 0;
    Frames(60);
    EXPECT_EQ(rec.fixedSteps, 25);
    // One second at full scale and one at half give 1 + 0.5 = 1.5 s scaled, against 2 s unscaled.
    EXPECT_NEAR(engine.GetTime().time, 1.5, 1e-4);
    EXPECT_NEAR(engine.GetTime().unscaledTime, 2.0, 1e-4);

    engine.SetTimeScale(1.f);
    rec.fixedSteps = 0;
    engine.Frame(5.f);
    // Five seconds would hold 250 steps of 0.02 s without the cap.
    EXPECT_EQ(rec.fixedSteps, Engine::MaxFixedStepsPerFrame);
    Frames(1);
    // A frame of 1/60 s is shorter than a step, so with any remainder it can add one step at most.
    // A kept backlog would run up to the cap again.
    EXPECT_LE(rec.fixedSteps, Engine::MaxFixedStepsPerFrame + 1) << "the stall's backlog is dropped";
}

} // namespace
} // namespace Orvane::Platform
