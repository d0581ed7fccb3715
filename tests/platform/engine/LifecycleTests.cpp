#include "HookRecorder.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane::Platform {
namespace {

using ::testing::ElementsAre;
using Testing::HookRecorder;
using Testing::LifecycleOnly;

constexpr float Frame60 = 1.f / 60.f;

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

TEST(Lifecycle, HooksRunInOrderAndStartPrecedesTheFirstStepAndUpdate) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    engine.CreateObject("a").AddComponent<HookRecorder>(journal);
    EXPECT_THAT(journal, ElementsAre("a.OnCreate", "a.OnEnable"));

    // Two frames of 1/60 s hold one 0.02 s step, which falls in the second frame.
    engine.Frame(Frame60);
    engine.Frame(Frame60);
    EXPECT_THAT(journal, ElementsAre("a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnUpdate", "a.OnAfterUpdate",
                                     "a.OnFixedStep", "a.OnUpdate", "a.OnAfterUpdate"));
}

TEST(Lifecycle, StartRunsBeforeAFirstFixedStepOfTheSameFrame) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    engine.CreateObject("a").AddComponent<HookRecorder>(journal);
    engine.Frame(0.05f);
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[2], "a.OnStart");
    EXPECT_EQ(journal[3], "a.OnFixedStep");
}

TEST(Lifecycle, StartsOfOneFrameFollowTheExecutionOrderStably) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    engine.CreateObject("late").AddComponent<Late>(journal);
    engine.CreateObject("plain").AddComponent<HookRecorder>(journal, "first");
    engine.CreateObject("early").AddComponent<Early>(journal);
    engine.CreateObject("plain2").AddComponent<HookRecorder>(journal, "second");
    journal.clear();
    engine.Frame(Frame60);
    EXPECT_THAT(LifecycleOnly(journal),
                ElementsAre("Early.OnStart", "first.OnStart", "second.OnStart", "Late.OnStart"));
}

TEST(Lifecycle, ActivationFollowsTheHierarchy) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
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

TEST(Lifecycle, DisabledComponentsGetNoUpdatesAndStartWhenFirstEnabled) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    auto& rec = engine.CreateObject("a").AddComponent<HookRecorder>(journal);
    rec.SetEnabled(false);
    engine.Frame(Frame60);
    EXPECT_EQ(rec.updates, 0);
    EXPECT_THAT(journal, ElementsAre("a.OnCreate", "a.OnEnable", "a.OnDisable"));
    rec.SetEnabled(true);
    engine.Frame(Frame60);
    EXPECT_EQ(rec.updates, 1);
    EXPECT_THAT(LifecycleOnly(journal),
                ElementsAre("a.OnCreate", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.OnStart"));
}

TEST(Lifecycle, DestructionAtEndOfFrameNowAndAfterADelay) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    SceneObject& later = engine.CreateObject("later");
    later.AddComponent<HookRecorder>(journal);
    SceneObject& now = engine.CreateObject("now");
    now.AddComponent<HookRecorder>(journal);
    SceneObject& delayed = engine.CreateObject("delayed");
    delayed.AddComponent<HookRecorder>(journal);
    SceneObject& child = engine.CreateObject("child", &later.GetTransform());
    Ref<SceneObject> laterRef(later), nowRef(now), delayedRef(delayed), childRef(child);

    engine.Destroy(later);
    EXPECT_TRUE(laterRef) << "end-of-frame destruction waits for the frame's end";
    engine.DestroyNow(now);
    EXPECT_FALSE(nowRef);
    EXPECT_THAT(journal, testing::Contains("now.OnDestroy"));
    engine.Destroy(delayed, 0.1f);
    engine.Frame(Frame60);
    EXPECT_FALSE(laterRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_TRUE(delayedRef);
    for (int i = 0; i < 4; ++i)
        engine.Frame(Frame60);
    EXPECT_TRUE(delayedRef) << "5/60 s is less than 0.1 s";
    engine.Frame(Frame60);
    engine.Frame(Frame60);
    EXPECT_FALSE(delayedRef);
    EXPECT_THAT(LifecycleOnly(journal), testing::IsSupersetOf({"later.OnDisable", "later.OnDestroy",
                                                               "delayed.OnDisable", "delayed.OnDestroy"}));
    // Disable comes before destroy.
    auto at = [&](const char* e) { return std::find(journal.begin(), journal.end(), e) - journal.begin(); };
    EXPECT_LT(at("later.OnDisable"), at("later.OnDestroy"));
}

TEST(Lifecycle, WeakReferencesToComponentsAndInterfaces) {
    struct Marker {
        virtual ~Marker() = default;
    };
    struct Marked : Component, Marker {};
    Engine engine;
    SceneObject& o = engine.CreateObject("o");
    auto& c = o.AddComponent<Marked>();
    Ref<Marker> asInterface(o.GetComponent<Marker>());
    Ref<Component> asComponent(c);
    EXPECT_TRUE(asInterface && asComponent);
    EXPECT_EQ(asInterface.Get(), static_cast<Marker*>(&c));
    engine.DestroyNow(c);
    EXPECT_FALSE(asInterface);
    EXPECT_FALSE(asComponent);
    EXPECT_EQ(asComponent.Get(), nullptr);
    EXPECT_THROW(asComponent->Name(), DestroyedObjectError);
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(o.Alive());
}

TEST(Lifecycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    engine.CreateObject("bad").AddComponent<Faulty>();
    auto& good = engine.CreateObject("good").AddComponent<HookRecorder>(journal);
    LogCapture log;
    engine.Frame(Frame60);
    EXPECT_TRUE(log.ContainsError("Faulty.OnUpdate of bad failed: boom"));
    EXPECT_EQ(good.updates, 1);
}

TEST(Lifecycle, FocusAndQuitReachActiveComponents) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    engine.CreateObject("a").AddComponent<HookRecorder>(journal);
    SceneObject& off = engine.CreateObject("off");
    off.AddComponent<HookRecorder>(journal);
    off.SetActive(false);
    journal.clear();
    engine.GetInput().InjectFocus(false);
    engine.Frame(Frame60);
    engine.DispatchQuit();
    EXPECT_THAT(LifecycleOnly(journal), ElementsAre("a.OnFocus(false)", "a.OnStart", "a.OnQuit"));
}

TEST(Time, FixedStepsFollowScaledTimeAndLongFramesAreCapped) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports
    Engine engine;
    auto& rec = engine.CreateObject("a").AddComponent<HookRecorder>(journal);
    for (int i = 0; i < 60; ++i)
        engine.Frame(Frame60);
    EXPECT_EQ(rec.fixedSteps, 50) << "one second holds 50 steps of 0.02 s";

    engine.SetTimeScale(0.5f);
    rec.fixedSteps = 0;
    for (int i = 0; i < 60; ++i)
        engine.Frame(Frame60);
    EXPECT_EQ(rec.fixedSteps, 25);
    EXPECT_NEAR(engine.GetTime().time, 1.5, 1e-4);
    EXPECT_NEAR(engine.GetTime().unscaledTime, 2.0, 1e-4);

    engine.SetTimeScale(1.f);
    rec.fixedSteps = 0;
    engine.Frame(5.f);
    EXPECT_EQ(rec.fixedSteps, Engine::MaxFixedStepsPerFrame);
    engine.Frame(Frame60);
    EXPECT_LE(rec.fixedSteps, Engine::MaxFixedStepsPerFrame + 1) << "the stall's backlog is dropped";
}

} // namespace
} // namespace Orvane::Platform
