#include "TestWorld.h"
#include "player/Joy.h"

#include "app/GameRegistry.h"
#include "platform/scene/Templates.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiTestWorld.h"
#include "player/CameraScript.h"

#include <functional>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

constexpr float Frame = Orvane::Testing::TestWorld::FrameDelta;
const glm::vec2 Centre{300.f, 300.f};

// A stick in the bottom left corner of a 1920×1080 screen: a 400×400 touch area whose knob
// rests at (300, 300).
struct JoyWorld : ::testing::Test {
    Platform::Testing::UiTestWorld world;
    SceneObject& area = world.Element("Joy", Centre, {400, 400});
    SceneObject& knob = world.Element("Knob", {200, 200}, {100, 100}, &area);
    CanvasGroup& group = area.AddComponent<CanvasGroup>();
    Joy& joy = area.AddComponent<Joy>();
    int starts = 0, ends = 0;

    JoyWorld() {
        joy.movable = knob.GetComponent<RectTransform>();
        joy.canvasGroup = &group;
        joy.onDragStart.Add(static_cast<const void*>(this), std::function<void()>([this] { ++starts; }));
        joy.onDragEnd.Add(static_cast<const void*>(this), std::function<void()>([this] { ++ends; }));
        world.Frames(1);
    }
    void Frames(int frames = 1) { world.Frames(frames); }
    // Presses at the centre and drags to `to`, a frame per step.
    void DragTo(glm::vec2 to) {
        world.Pointer(Centre, true);
        world.Pointer(to, true);
    }
    glm::vec2 KnobAt() const { return glm::vec2(knob.GetTransform().Position()); }
    void Key(Platform::Key key, bool down) { world.engine.GetInput().InjectKey(key, down); }
};

void ExpectVec(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(JoyWorld, ContinuousValueIsTheSquaredOffsetWithinTheRim) {
    struct Case {
        glm::vec2 drag;
        glm::vec2 knob;
        glm::vec2 value;
    } cases[] = {
        {{32, 0}, {332, 300}, {0.25f, 0}},
        {{200, 0}, {364, 300}, {1, 0}}, // held at the rim
        {{-32, 0}, {268, 300}, {-0.25f, 0}},
        {{0, -64}, {300, 236}, {0, -1}},
        {{-24, 32}, {276, 332}, {-0.140625f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag.x * 1000 + c.drag.y);
        DragTo(Centre + c.drag);
        EXPECT_TRUE(joy.Dragging());
        EXPECT_TRUE(joy.Pressing());
        ExpectVec(KnobAt(), c.knob);
        ExpectVec(joy.Value(), c.value);
        world.Pointer(Centre + c.drag, false);
        ExpectVec(KnobAt(), Centre);
    }
    EXPECT_EQ(starts, 5);
    EXPECT_EQ(ends, 5);
}

TEST_F(JoyWorld, EndingADragZeroesTheValueAtOnceWhileTheSmoothedValueDecays) {
    DragTo(Centre + glm::vec2(64, 0));
    // One frame of smoothing at rate 10 covers a sixth of the way.
    EXPECT_NEAR(joy.ValueSmoothed().x, 1.f / 6.f, 1e-4f);
    Frames(30);
    EXPECT_GT(joy.ValueSmoothed().x, 0.99f);

    world.Pointer(Centre + glm::vec2(64, 0), false);
    EXPECT_FALSE(joy.Dragging());
    EXPECT_FALSE(joy.Pressing());
    ExpectVec(joy.Value(), {0, 0});
    float previous = joy.ValueSmoothed().x;
    EXPECT_GT(previous, 0.5f);
    for (int i = 0; i < 5; ++i) {
        Frames();
        EXPECT_LT(joy.ValueSmoothed().x, previous);
        previous = joy.ValueSmoothed().x;
    }
    EXPECT_GT(previous, 0.f);
}

TEST_F(JoyWorld, NonContinuousValueIsTheMovementOfEachFrameWithoutLimit) {
    joy.continuous = false;
    DragTo(Centre + glm::vec2(20, 0));
    world.Pointer(Centre + glm::vec2(30, 0), true);
    ExpectVec(joy.Value(), {10, 0});
    world.Pointer(Centre + glm::vec2(300, -40), true);
    ExpectVec(KnobAt(), Centre + glm::vec2(300, -40)); // far past the rim
    ExpectVec(joy.Value(), {270, -40});
    Frames(); // holding still
    ExpectVec(joy.Value(), {0, 0});
}

TEST_F(JoyWorld, UnconstrainedDragsReCentreWhereTheyBegin) {
    joy.constrained = false;
    world.Pointer({400, 200}, true);
    world.Pointer({420, 200}, true); // the drag begins here
    EXPECT_EQ(joy.startPos, glm::vec3(420, 200, 0));
    ExpectVec(joy.Value(), {0, 0});
    world.Pointer({452, 200}, true);
    ExpectVec(joy.Value(), {0.25f, 0});
    world.Pointer({452, 200}, false);
    ExpectVec(KnobAt(), {420, 200}); // the knob rests at the new centre
}

TEST_F(JoyWorld, AutoHideLingersForASecondThenFadesOverAQuarter) {
    joy.autoHide = true;
    group.SetAlpha(0.f);
    DragTo(Centre + glm::vec2(40, 0));
    EXPECT_NEAR(group.Alpha(), Frame * 8, 1e-4f); // rising by 8 per second from the drag's first frame
    Frames(10);
    EXPECT_EQ(group.Alpha(), 1.f);

    world.Pointer(Centre, false);
    Frames(58);
    EXPECT_EQ(group.Alpha(), 1.f);
    Frames(8);
    EXPECT_GT(group.Alpha(), 0.f);
    EXPECT_LT(group.Alpha(), 1.f);
    // During a camera look-at the fading holds.
    CameraScript::Looking = true;
    float held = group.Alpha();
    Frames(30);
    EXPECT_EQ(group.Alpha(), held);
    CameraScript::Looking = false;
    Frames(15);
    EXPECT_EQ(group.Alpha(), 0.f);
}

TEST_F(JoyWorld, ResetInputDropsTheDragAndBothValues) {
    DragTo(Centre + glm::vec2(64, 0));
    Frames(5);
    joy.ResetInput();
    EXPECT_FALSE(joy.Dragging());
    EXPECT_FALSE(joy.Pressing());
    ExpectVec(joy.Value(), {0, 0});
    ExpectVec(joy.ValueSmoothed(), {0, 0});
    ExpectVec(KnobAt(), Centre);

    // A stick hidden before its first frame keeps its knob where the layout put it.
    SceneObject& other = world.Element("Other", {900, 300}, {100, 100});
    auto& second = other.AddComponent<Joy>();
    second.movable = other.GetComponent<RectTransform>();
    other.SetActive(false);
    ExpectVec(glm::vec2(other.GetTransform().Position()), {900, 300});
}

TEST_F(JoyWorld, KeysPadAndScriptMoveTheKnobAsADragWould) {
    struct Case {
        const char* what;
        std::function<void(InputState&, bool)> hold;
        glm::vec2 knob;
        glm::vec2 value;
    } cases[] = {
        {"D", [](InputState& in, bool on) { in.InjectKey(Key::D, on); }, {364, 300}, {1, 0}},
        {"Left arrow", [](InputState& in, bool on) { in.InjectKey(Key::Left, on); }, {236, 300}, {-1, 0}},
        {"W and D, normalised",
         [](InputState& in, bool on) {
             in.InjectKey(Key::W, on);
             in.InjectKey(Key::D, on);
         },
         {300 + 45.2548f, 300 + 45.2548f},
         {0.5f, 0.5f}},
        {"pad half way",
         [](InputState& in, bool on) { in.InjectGamepadStick(on ? glm::vec2(0.5f, 0) : glm::vec2(0)); },
         {332, 300},
         {0.25f, 0}},
        {"scripted stick",
         [](InputState& in, bool on) { in.InjectStick(on ? std::optional(glm::vec2(0, -1)) : std::nullopt); },
         {300, 236},
         {0, -1}},
    };
    InputState& input = world.engine.GetInput();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hold(input, true);
        Frames(3);
        EXPECT_TRUE(joy.Dragging());
        ExpectVec(KnobAt(), c.knob, 1e-3f);
        ExpectVec(joy.Value(), c.value, 1e-3f);
        c.hold(input, false);
        Frames();
        EXPECT_FALSE(joy.Dragging());
        ExpectVec(joy.Value(), {0, 0});
        ExpectVec(KnobAt(), Centre);
    }
    EXPECT_EQ(starts, 5);
    EXPECT_EQ(ends, 5);

    // A pad resting inside its dead zone steers nothing.
    input.InjectGamepadStick({0.1f, 0.05f});
    Frames();
    EXPECT_FALSE(joy.Dragging());
}

TEST_F(JoyWorld, ARealDragWinsOverTheKeys) {
    Key(Key::D, true);
    Frames();
    ExpectVec(joy.Value(), {1, 0});
    world.Pointer(Centre + glm::vec2(-10, 0), true);
    world.Pointer(Centre + glm::vec2(-32, 0), true);
    ExpectVec(joy.Value(), {-0.25f, 0});
    Frames(3);
    ExpectVec(joy.Value(), {-0.25f, 0});
    EXPECT_EQ(starts, 2); // the keys' drag ended when the finger took over
    EXPECT_EQ(ends, 1);

    world.Pointer(Centre + glm::vec2(-32, 0), false);
    Frames();
    ExpectVec(joy.Value(), {1, 0}); // the key still held steers again

    // After a reset the held key waits to be pressed anew.
    joy.ResetInput();
    Frames(3);
    ExpectVec(joy.Value(), {0, 0});
    Key(Key::D, false);
    Frames();
    Key(Key::D, true);
    Frames();
    ExpectVec(joy.Value(), {1, 0});
}

TEST_F(JoyWorld, TravelScalesWithTheCanvas) {
    // At 1280×720 a canvas unit is two thirds of a pixel: the rim is 64 units, 42.7 pixels, away.
    world.engine.GetInput().SetScreenSize(1280, 720);
    Frames();
    glm::vec2 centre = KnobAt();
    ExpectVec(centre, Centre * (2.f / 3.f), 1e-3f);
    world.Pointer(centre, true);
    world.Pointer(centre + glm::vec2(100, 0), true);
    ExpectVec(KnobAt(), centre + glm::vec2(64 * 2.f / 3.f, 0), 1e-3f);
    ExpectVec(joy.Value(), {1, 0});
}

TEST(Joystick, TheTemplateSitsAtTheBottomCentreAndSteersByTouch) {
    Platform::Testing::UiTestWorld world(1920, 1080, true);
    SceneObject& safe = world.engine.CreateObject("SafeArea", &world.canvasObject->GetTransform());
    safe.AddComponent<RectTransform>();
    safe.AddComponent<SafeArea>();
    SceneObject& stick = Instantiate("Joystick", glm::vec3(0.f), glm::quat(1, 0, 0, 0), &safe.GetTransform());
    world.Frames(1);
    Joy& joy = *stick.GetComponent<Joy>();
    EXPECT_EQ(joy.startPos, glm::vec3(960, 280, 0));
    // Beside the ring but inside the touch area.
    world.Pointer({1160, 280}, true);
    world.Pointer({1200, 280}, true);
    world.Pointer({1232, 280}, true);
    EXPECT_GT(joy.Value().x, 0.99f);

    // Turned upright mid-drag: the centre follows the stick to the new bottom centre, the drag
    // ends and the knob rests there; a notch's inset at the bottom lifts it again.
    world.engine.GetInput().SetScreenSize(1080, 1920);
    world.Frames(1);
    EXPECT_EQ(joy.startPos, glm::vec3(540, 280, 0));
    EXPECT_EQ(glm::vec2(joy.movable->GetTransform().Position()), glm::vec2(540, 280));
    EXPECT_EQ(joy.Value(), glm::vec2(0.f));
    EXPECT_FALSE(joy.Dragging());
    world.engine.GetInput().SetSafeInsets({0, 0, 0, 100});
    world.Frames(1);
    EXPECT_EQ(joy.startPos, glm::vec3(540, 380, 0));
    world.Pointer({540, 380}, true);
    world.Pointer({540, 420}, true);
    EXPECT_GT(joy.Value().y, 0.3f) << "a new drag steers from the new centre";
}

} // namespace
} // namespace Orvane
