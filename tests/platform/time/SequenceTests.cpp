/*
 * Checks when coroutine sequences resume within the engine's frames and what ends them early.
 * Host's sequences append a line to its steps at the points they reach, so the order of that list
 * shows the order of resumption. The tests start a sequence, run whole frames and compare the
 * list, or ask the returned handle whether the sequence still runs. A sequence depends on its host
 * being active: the last tests switch the host off, destroy it or let a sequence throw, and expect
 * none to be left in the engine.
 */
#include "TestWorld.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/time/Sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvane::Platform {
namespace {

struct Host : Component {
    std::vector<std::string> steps;
    bool flag = false;

    Sequence Timed() {
        steps.push_back("begin");
        co_await Wait::Seconds{0.1f};
        steps.push_back("after 0.1 s");
    }
    Sequence Real() {
        co_await Wait::RealSeconds{0.1f};
        steps.push_back("after 0.1 real s");
    }
    Sequence Frames() {
        co_await Wait::NextFrame{};
        steps.push_back("next frame");
        co_await Wait::EndOfFrame{};
        steps.push_back("end of frame");
    }
    Sequence Condition() {
        // The condition reads the host through the captured pointer, so it may be evaluated only
        // while the host exists.
        co_await Wait::Until{[this] { return flag; }};
        steps.push_back("condition");
    }
    Sequence Child() {
        steps.push_back("child begin");
        co_await Wait::NextFrame{};
        steps.push_back("child end");
    }
    Sequence Parent() {
        co_await Child();
        steps.push_back("parent after child");
    }
    Sequence Failing() {
        // Waiting first moves the throw out of StartSequence and into a later frame, where the
        // engine resumes the sequence.
        co_await Wait::NextFrame{};
        throw std::runtime_error("broken");
    }
};

// Records when the engine's phases pass, to place sequence resumptions among them.
struct PhaseMarker : Component {
    // Must be set before the first frame, because both hooks use it without a check.
    Host* host;
    void OnUpdate() override { host->steps.push_back("update"); }
    void OnAfterUpdate() override { host->steps.push_back("after-update"); }
};

class SequenceTest : public Orvane::Testing::EngineTest {
protected:
    SceneObject& object = engine.CreateObject("host");
    // Declared after object because its initializer uses it; members are initialized in order of
    // declaration.
    Host& host = object.AddComponent<Host>();

    // Returns how many frames passed before the step appeared, counting from 1, or -1 if it did
    // not appear within the limit. A frame runs before each look, so a step already in the list
    // gives 1.
    int FramesUntil(const std::string& step, int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (std::find(host.steps.begin(), host.steps.end(), step) != host.steps.end()) return i;
        }
        return -1;
    }
};

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWaitThenWaitsScaledTime) {
    host.StartSequence(host.Timed());
    EXPECT_THAT(host.steps, testing::ElementsAre("begin"));
    EXPECT_EQ(FramesUntil("after 0.1 s"), 6); // 6/60 s ≥ 0.1 s
}

TEST_F(SequenceTest, ScaledWaitsStallAtTimeScaleZeroButRealWaitsDoNot) {
    engine.SetTimeScale(0.f);
    host.StartSequence(host.Timed());
    host.StartSequence(host.Real());
    EXPECT_EQ(FramesUntil("after 0.1 real s"), 6);
    // Thirty more frames are half a second of real time, five times the wait, yet scaled time has
    // not moved.
    EXPECT_EQ(FramesUntil("after 0.1 s", 30), -1);
}

TEST_F(SequenceTest, NextFrameResumesAfterUpdatesAndEndOfFrameAfterThem) {
    auto& marker = engine.CreateObject("marker").AddComponent<PhaseMarker>();
    marker.host = &host;
    Frames(1); // let the marker start
    host.steps.clear();
    host.StartSequence(host.Frames());
    Frames(1);
    // A single frame serves both waits: NextFrame resumes between the two update phases, and
    // EndOfFrame later in that same frame.
    EXPECT_THAT(host.steps, testing::ElementsAre("update", "next frame", "after-update", "end of frame"));
}

TEST_F(SequenceTest, UntilIsCheckedEachFrame) {
    host.StartSequence(host.Condition());
    Frames(1);
    Frames(1);
    EXPECT_TRUE(host.steps.empty());
    host.flag = true;
    Frames(1);
    EXPECT_THAT(host.steps, testing::ElementsAre("condition"));
}

TEST_F(SequenceTest, AnAwaitedSequenceRunsToItsEndFirst) {
    auto handle = host.StartSequence(host.Parent());
    EXPECT_THAT(host.steps, testing::ElementsAre("child begin"));
    EXPECT_TRUE(handle.Running());
    Frames(1);
    // The parent goes on in the frame in which its child ends, without losing another frame.
    EXPECT_THAT(host.steps, testing::ElementsAre("child begin", "child end", "parent after child"));
    EXPECT_FALSE(handle.Running());
}

// No frames run here and the flag stays false, so none of these sequences can finish by itself. A
// handle that no longer runs was therefore stopped by the call just before it. The host is
// switched on again between the steps because an inactive host refuses new sequences.
TEST_F(SequenceTest, StopsWithTheHandleAndWhenTheHostIsDisabledOrDestroyed) {
    auto stopped = host.StartSequence(host.Timed());
    host.StopSequence(stopped);
    EXPECT_FALSE(stopped.Running());

    auto whileDisabled = host.StartSequence(host.Timed());
    host.SetEnabled(false);
    EXPECT_FALSE(whileDisabled.Running());
    host.SetEnabled(true);

    auto whileInactive = host.StartSequence(host.Condition());
    object.SetActive(false);
    EXPECT_FALSE(whileInactive.Running());
    object.SetActive(true);

    auto whileDestroyed = host.StartSequence(host.Condition());
    engine.DestroyNow(object);
    EXPECT_FALSE(whileDestroyed.Running());
    EXPECT_EQ(engine.Sequences().Count(), 0);
}

TEST_F(SequenceTest, AnInactiveHostRefusesAndAFailureIsLogged) {
    LogCapture log;
    host.SetEnabled(false);
    EXPECT_FALSE(host.StartSequence(host.Timed()).Running());
    EXPECT_TRUE(log.ContainsError("its host is not active"));
    host.SetEnabled(true);
    host.StartSequence(host.Failing());
    Frames(1);
    // The message joins the name of the host's object, "host", with the text of the exception.
    EXPECT_TRUE(log.ContainsError("A sequence of host failed: broken"));
    EXPECT_EQ(engine.Sequences().Count(), 0);
}

} // namespace
} // namespace Orvane::Platform
