/*
 * Drives an Animator through a small controller given as JSON and checks which state it is in and
 * which animation events it fires. Parameters are set first and take effect at the next Advance,
 * which takes the transitions, plays the time and fires the events passed on the way.
 * AnimatorWorld records the fired events by name, so the tests can count them. Later tests route
 * events to component methods, let the engine's frame do the advancing, look up bones, and feed in
 * broken controller data.
 */
#include "TestWorld.h"
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>
#include <vector>

namespace Orvane::Platform {
namespace {

// The miner's controller in miniature.
const char* const MinerController = R"({
  "parameters": [{"name": "Mining", "type": "bool"}, {"name": "Speed", "type": "float"},
                 {"name": "Shoot", "type": "trigger"}],
  "clips": [{"name": "Idle", "length": 2, "loop": true},
            {"name": "Run", "length": 0.6, "loop": true,
             "events": [{"time": 0.3, "function": "Footstep", "int": 1}, {"time": 0, "function": "Footstep"}]},
            {"name": "Mine", "length": 1, "loop": true, "events": [{"time": 0.4, "function": "Hit"}]},
            {"name": "Shoot", "length": 0.5, "events": [{"time": 0.5, "function": "Fired"}]}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"},
             {"name": "Mine", "clip": "Mine"}, {"name": "Shoot", "clip": "Shoot"}],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Any", "to": "Shoot", "conditions": [{"parameter": "Shoot"}]},
    {"from": "Any", "to": "Mine", "conditions": [{"parameter": "Mining"}]},
    {"from": "Mine", "to": "Idle", "conditions": [{"parameter": "Mining", "mode": "IfNot"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.2}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.2}]},
    {"from": "Shoot", "to": "Idle", "exitTime": 1}]
})";

// Goes through the same from_json that the broken data test uses, so a mistake in the JSON above
// throws here, before a test body runs.
std::shared_ptr<AnimatorController> Controller(const char* json = MinerController) {
    auto c = std::make_shared<AnimatorController>();
    from_json(Json::parse(json), *c);
    return c;
}

// The members are initialised in the order they are declared: the animator is added to the model,
// so it must stay below it.
struct AnimatorWorld : public Orvane::Testing::EngineTest {
    SceneObject& model = engine.CreateObject("Miner");
    Animator& animator = model.AddComponent<Animator>();
    std::vector<std::string> fired;

    AnimatorWorld() {
        animator.SetController(Controller());
        // The listener keeps the function name alone, in firing order; the event's time and
        // parameters are dropped.
        animator.onEvent.Add(static_cast<const void*>(this),
                             std::function<void(const AnimationEvent&)>(
                                 [this](const AnimationEvent& e) { fired.push_back(e.function); }));
    }
    int Fired(const std::string& function) const {
        return static_cast<int>(std::count(fired.begin(), fired.end(), function));
    }
};

TEST_F(AnimatorWorld, TransitionsFollowTheParameters) {
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetFloat("Speed", 1.f);
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Run"));
    animator.SetBool("Mining", true); // from any state
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Mine"));
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Mine")); // not re-entered while the condition holds
    // The Advance that entered Mine also played its 0.1 s, and the next added 0.1 s: 0.2 of a clip
    // 1 s long. Entering the state again would have put it back to 0.1.
    EXPECT_NEAR(animator.NormalizedTime(), 0.2f, 1e-5f);

    animator.SetBool("Mining", false);
    // The speed has to drop as well: at 1 it would still satisfy the transition from Idle to Run.
    animator.SetFloat("Speed", 0.f);
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Idle"));

    // A trigger is used up by the transition it starts; the shot returns to idle once played.
    animator.SetTrigger("Shoot");
    // The shot lasts 0.5 s. The three advances bring it to 0.1, 0.4 and 0.6 s, or 0.2, 0.8 and 1.2
    // of its length, so only the last passes the exit time of 1. The advance by 0 lets the exit be
    // taken without playing more time.
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Shoot"));
    animator.Advance(0.3f);
    EXPECT_TRUE(animator.IsInState("Shoot"));
    animator.Advance(0.2f); // reaches the end of the clip
    animator.Advance(0.f);
    EXPECT_TRUE(animator.IsInState("Idle"));
    // The event lies at 0.5, the very end of a clip that does not loop, and must be neither
    // skipped nor repeated there.
    EXPECT_EQ(Fired("Fired"), 1);
}

TEST_F(AnimatorWorld, EventsFireOncePerLoopAtTheirTimeWhateverTheFrameLength) {
    // Mining for 2.95 s passes the hit at 0.4, 1.4 and 2.4: three blows, never more, never fewer,
    // whether the frames are short, long, or jump over several loops at once.
    animator.SetBool("Mining", true);
    for (float step : {1.f / 60.f, 0.1f, 0.35f, 0.7f, 1.5f, 2.95f}) {
        SCOPED_TRACE(step);
        fired.clear();
        // Starts the clip from 0 for each step length. Mining stays true throughout, or the
        // transition back to Idle would end the run.
        animator.Play("Mine");
        std::vector<float> hitAt;
        double t = 0.0;
        // The last frame is cut to what remains: steps of 0.35 make eight frames up to 2.8 s and
        // one of 0.15 s. The margin of 1e-6 keeps a rounding remainder from adding a tiny extra
        // frame.
        while (t + 1e-6 < 2.95) {
            float dt = static_cast<float>(std::min<double>(step, 2.95 - t));
            int before = Fired("Hit");
            animator.Advance(dt);
            t += dt;
            // Notes the end of a frame once, however many blows fell in it.
            if (Fired("Hit") > before) hitAt.push_back(static_cast<float>(t));
        }
        EXPECT_EQ(Fired("Hit"), 3);
        // Each blow lands in the first frame that reaches its time.
        if (step < 0.5f) {
            // Longer frames can hold several blows: one of 1.5 s passes both 0.4 and 1.4, which
            // leaves fewer than three entries. With steps of 0.35 the first blow is seen at 0.7,
            // within 0.4 to 0.75.
            ASSERT_EQ(hitAt.size(), 3u);
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(hitAt[k], 0.4f + static_cast<float>(k) - 1e-4f);
                EXPECT_LE(hitAt[k], 0.4f + static_cast<float>(k) + step + 1e-4f);
            }
        }
    }
}

TEST_F(AnimatorWorld, EventsAtTheStartFireOnEntryAndAtEachWrap) {
    // Keeps the transition from Run to Idle, which needs a speed below 0.2, from being taken.
    animator.SetFloat("Speed", 1.f);
    animator.Play("Run");
    animator.Advance(0.f);
    EXPECT_EQ(Fired("Footstep"), 1); // time 0, on entry
    animator.Advance(0.35f);         // passes 0.3
    // 0.35 and 0.3 make 0.65 s in a clip of 0.6 s, so the second loop stands at 0.05. The advance
    // by 0 further down starts past the event at 0 and must not fire it again.
    animator.Advance(0.3f);          // wraps onto 0 of the second loop
    EXPECT_EQ(Fired("Footstep"), 3);
    animator.Advance(0.f);
    EXPECT_EQ(Fired("Footstep"), 3);
}

struct Pickaxe : Component {
    int hits = 0;
    // Starts at a value no footstep in the controller carries, so a call that never came would
    // show.
    int lastFoot = -1;
    void Hit() { ++hits; }
};

TEST_F(AnimatorWorld, EventsCallTheNamedOperationOfTheObjectsComponents) {
    // Operations come in two forms: a plain method, which learns nothing of the event, and a
    // function that is also given the event and can read its parameters.
    AnimationEvents::Register<Pickaxe>("Hit", &Pickaxe::Hit);
    AnimationEvents::Register<Pickaxe>(
        "Footstep", std::function<void(Pickaxe&, const AnimationEvent&)>(
                        [](Pickaxe& p, const AnimationEvent& e) { p.lastFoot = e.intParameter; }));
    AnimationEvents::Register<Pickaxe>("Hit", &Pickaxe::Hit); // registering again replaces
    auto& pickaxe = model.AddComponent<Pickaxe>();
    // Drops the fixture's recorder, so from here on only the registered operations can receive
    // events.
    animator.onEvent.Clear();

    animator.SetBool("Mining", true);
    animator.Advance(0.5f);
    // One blow at 0.4 within 0.5 s. Had the second registration been added to the first, this
    // would be 2.
    EXPECT_EQ(pickaxe.hits, 1);
    animator.SetBool("Mining", false);
    animator.SetFloat("Speed", 1.f);
    animator.Play("Run");
    animator.Advance(0.4f);
    // Both footsteps lie within 0.4 s. The one at 0.3 carries the 1 and must arrive last, although
    // the JSON lists it first.
    EXPECT_EQ(pickaxe.lastFoot, 1);

    // An event nobody receives is reported once, not on every loop.
    LogCapture log;
    // Each round plays past the event at 0.5, for which no operation is registered: two firings,
    // one error line.
    animator.Play("Shoot");
    animator.Advance(1.f);
    animator.Play("Shoot");
    animator.Advance(1.f);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("Animation event \"Fired\""));
}

// Sets its parameter during the update, to show on which side of it the animator advances.
struct Steering : Component {
    Animator* animator = nullptr;
    void OnUpdate() override { animator->SetBool("Mining", true); }
};

TEST_F(AnimatorWorld, AdvancesWithTheFrameAfterTheUpdates) {
    model.AddComponent<Steering>().animator = &animator;
    engine.Frame(0.5f);
    // The update's parameter took effect in the same frame, and the frame's time was played.
    EXPECT_TRUE(animator.IsInState("Mine"));
    // The frame's 0.5 s covers the blow at 0.4. An animator advanced before the updates would
    // still be in Idle.
    EXPECT_EQ(Fired("Hit"), 1);
    engine.SetTimeScale(0.f);
    // With the time scale at 0 the clip stands still at 0.5; unscaled, this second would pass 1.4
    // and make a second blow.
    engine.Frame(1.f);
    EXPECT_EQ(Fired("Hit"), 1);
}

using AnimatorTest = Orvane::Testing::EngineTest;

TEST_F(AnimatorTest, FindsBonesAmongItsChildren) {
    SceneObject& model = engine.CreateObject("Skin");
    SceneObject& arm = engine.CreateObject("RightUpperArm", &model.GetTransform());
    SceneObject& hand = engine.CreateObject("RightHand", &arm.GetTransform());
    SceneObject& foot = engine.CreateObject("foot_l", &model.GetTransform());
    auto& animator = model.AddComponent<Animator>();
    // The table leads from a bone to an object whose name differs from it. RightHand is not in the
    // table and is found by its own name, two levels below the model; Head matches nothing and
    // gives null.
    from_json(Json::parse(R"({"bones": {"LeftFoot": "foot_l"}})"), animator);
    EXPECT_EQ(animator.GetBoneTransform(HumanBodyBones::RightHand), &hand.GetTransform());
    EXPECT_EQ(animator.GetBoneTransform(HumanBodyBones::LeftFoot), &foot.GetTransform());
    EXPECT_EQ(animator.GetBoneTransform(HumanBodyBones::Head), nullptr);
}

TEST(AnimatorController, BrokenDataIsRejectedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"states": [{"name": "A", "clip": "Nope"}]})", "unknown clip \"Nope\""},
        {R"({"clips": [{"name": "C", "length": 0}], "states": [{"name": "A", "clip": "C"}]})",
         "length above 0"},
        {R"({"clips": [{"name": "C", "events": [{"time": 2, "function": "Hit"}]}], "states": [{"name": "A", "clip": "C"}]})",
         "outside the clip"},
        {R"({"parameters": [{"name": "Mining", "type": "bool"}], "clips": [{"name": "C"}],
             "states": [{"name": "A", "clip": "C"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Mining", "mode": "Greater"}]}]})",
         "does not suit"},
        {R"({"clips": [{"name": "C"}], "states": [{"name": "A", "clip": "C"}], "transitions": [{"from": "Any", "to": "A"}]})",
         "needs a condition or an exit time"},
        {R"({"parameters": [{"name": "P", "type": "int"}], "clips": [], "states": []})",
         "unknown parameter type"},
    };
    // Each case gets a controller of its own, so nothing read before a rejection carries over to
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        AnimatorController controller;
        try {
            from_json(Json::parse(c.json), controller);
            ADD_FAILURE() << "accepted";
        } catch (const Json::exception& e) {
            // A slip in the JSON text would throw a Json::exception too, so the type alone proves
            // little; the reason must be found in the message.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace Orvane::Platform
