#include "TestWorld.h"
#include "player/CameraScript.h"

#include "core/CameraRig.h"
#include "core/Game.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "player/Actor.h"
#include "ui/GameUI.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

namespace Orvane {
namespace {

using namespace Platform;

// The least a game state needs for a target: activity and transform come from the owning object,
// and bonuses are ignored.
struct Playable : Component, IPlayable {
    bool Active() const override { return Owner().ActiveSelf(); }
    // The call is qualified because a plain GetTransform() here would call itself.
    Transform& GetTransform() const override { return Component::GetTransform(); }
    void SetActive(bool value) override { Owner().SetActive(value); }
    void ReceiveBonus(BonusType, BonusData) override {}
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A mining state following a miner from behind and above, a battle state with its x fixed.
class CameraWorld : public Testing::WorldTest {
protected:
    CameraWorld() {
        miner.GetTransform().SetPosition({2.f, 0.f, 3.f});
        miner.AddComponent<Rigidbody>();
        actor = &miner.AddComponent<Actor>();
        miner.AddComponent<Playable>();
        cannon.AddComponent<Playable>();
        cannon.SetActive(false);

        // The object stays inactive while Game is added and its states are filled in, so that it
        // goes live with both targets and rigs in place.
        gameObject.SetActive(false);
        auto& game = gameObject.AddComponent<Game>();
        game.gameStates.resize(2);
        game.gameStates[0].playable = &miner;
        // In order: offset from the target, Euler angles, whether x is fixed, the fixed x, and the
        // field of view. With the miner at (2, 0, 3) the camera belongs at (2, 10, −5).
        game.gameStates[0].cameraRig = {{0.f, 10.f, -8.f}, {55.f, 0.f, 0.f}, false, 0.f, 40.f};
        game.gameStates[1].playable = &cannon;
        game.gameStates[1].cameraRig = {{0.f, 6.f, -12.f}, {30.f, 0.f, 0.f}, true, 1.5f, 60.f};
        gameObject.SetActive(true);

        // Far from either rig, so a camera found on its rig was moved there by the script.
        cameraObject.GetTransform().SetPosition({50.f, 50.f, 50.f});
        cam = &cameraObject.AddComponent<Camera>();
        script = &cameraObject.AddComponent<CameraScript>();
        script->cam = cam;
        script->listener = &listener;
        hud.AddComponent<GameUI>().canvas = &hud.AddComponent<Canvas>();
    }
    ~CameraWorld() override {
        // Both are static. A flight cut short by the end of a test, or a pointer to a script that
        // is gone, would otherwise carry over into the next one.
        CameraScript::Looking = false;
        CameraScript::instance = nullptr;
    }
    // Counts in physics steps of 0.02 s, which is why durations below are divided by
    // Engine::FixedDeltaTime.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Steps(1);
    }
    glm::vec3 CamPos() const { return cameraObject.GetTransform().Position(); }

    // These members are initialised before the constructor's body runs, so it can fill the objects
    // in.
    SceneObject& miner = engine.CreateObject("Miner");
    SceneObject& cannon = engine.CreateObject("Cannon");
    SceneObject& gameObject = engine.CreateObject("Game");
    SceneObject& cameraObject = engine.CreateObject("Camera");
    SceneObject& listener = engine.CreateObject("Listener");
    SceneObject& sight = engine.CreateObject("Sight");
    SceneObject& hud = engine.CreateObject("HUD");
    Actor* actor = nullptr;
    Camera* cam = nullptr;
    CameraScript* script = nullptr;
};

TEST_F(CameraWorld, FirstFrameLandsOnTheRigAndTheListenerRidesWithTheTarget) {
    // Turned away on purpose: facing Forward afterwards shows that the script sets the listener's
    // rotation too.
    listener.GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
    Frames(1);
    // The first frame's physics step runs after OnStart and eases towards the same pose.
    ExpectNear(CamPos(), glm::vec3(2.f, 10.f, -5.f));
    ExpectNear(cameraObject.GetTransform().EulerAngles(), glm::vec3(55.f, 0.f, 0.f), 1e-3f);
    EXPECT_NEAR(cam->fieldOfView, 40.f, 1e-4f);
    ExpectNear(listener.GetTransform().Position(), miner.GetTransform().Position());
    ExpectNear(listener.GetTransform().Forward(), Forward);
    glm::vec4 published{0.f};
    ASSERT_TRUE(GraphicsSettings::GetGlobalVector("_CamPos", published));
    EXPECT_EQ(published, glm::vec4(CamPos(), 0.f));
}

TEST_F(CameraWorld, AStateChangeEasesOverAFifthOfTheWayEachStep) {
    Frames(1);
    glm::vec3 before = CamPos();
    cannon.GetTransform().SetPosition({-4.f, 0.f, 20.f});
    Game::ChangeGameState(1);
    // x is the rig's fixed 1.5 and not the cannon's −4; y is 0 + 6 and z is 20 − 12 = 8.
    glm::vec3 wanted{1.5f, 6.f, 8.f};
    Frames(1);
    // delta = 0.02 s × smoothing 10.
    ExpectNear(CamPos(), before + 0.2f * (wanted - before));
    // The field of view eases by the same fraction: 40 + 0.2 × (60 − 40) = 44.
    EXPECT_NEAR(cam->fieldOfView, 40.f + 0.2f * 20.f, 1e-4f);
    // Each step leaves 0.8 of the remaining way, so after sixty less than two millionths of it is
    // left, well inside the tolerances.
    Frames(60);
    ExpectNear(CamPos(), wanted, 1e-3f);
    EXPECT_NEAR(cam->fieldOfView, 60.f, 1e-3f);
    ExpectNear(cameraObject.GetTransform().EulerAngles(), glm::vec3(30.f, 0.f, 0.f), 1e-2f);

    // With the x fixed, sideways moves of the cannon leave the camera where it is across.
    cannon.GetTransform().SetPosition({7.f, 0.f, 21.f});
    Frames(60);
    // Only z follows the cannon: 21 − 12 = 9.
    ExpectNear(CamPos(), {1.5f, 6.f, 9.f}, 1e-3f);
}

// The battlefield lies far beyond the mine's rock: the camera is never seen on the way between,
// it moves only while the screen is dark, and the picture comes back at the new rig.
TEST_F(CameraWorld, AFarStateChangeCutsBehindTheFade) {
    Image& cover = hud.AddComponent<Image>();
    cover.color.a = 0.f;
    hud.GetComponent<GameUI>()->fade = &cover;
    cannon.GetTransform().SetPosition({0.f, 0.f, -60.f});
    const glm::vec3 field{1.5f, 6.f, -72.f}, mine{2.f, 10.f, -5.f};
    Frames(30);
    for (int state : {1, 0}) {
        SCOPED_TRACE(state);
        const glm::vec3 from = CamPos(), to = state == 1 ? field : mine;
        Game::ChangeGameState(state);
        EXPECT_TRUE(script->Cutting());
        bool landed = false;
        for (int frame = 0; frame < 120; ++frame) {
            const float dark = cover.color.a;
            Frames(1);
            glm::vec3 at = CamPos();
            if (!landed && glm::distance(at, from) > 1e-3f) {
                landed = true;
                EXPECT_GT(dark, 0.99f) << "moved while the old view still showed, frame " << frame;
                ExpectNear(at, to, 1e-3f);
            }
            EXPECT_TRUE(glm::distance(at, from) < 1e-3f || glm::distance(at, to) < 1e-3f)
                << "seen between the two, frame " << frame;
        }
        EXPECT_TRUE(landed);
        EXPECT_FALSE(script->Cutting());
        EXPECT_NEAR(cover.color.a, 0.f, 1e-4f);
        EXPECT_NEAR(cam->fieldOfView, state == 1 ? 60.f : 40.f, 1e-3f);
    }
}

// On an upright phone the cut lands on the battle rig as framed for that screen, looking down at
// the frame's pitch, and on the way back on the mining rig with its own.
TEST_F(CameraWorld, OnAnUprightScreenTheCutLandsOnTheFramedRig) {
    hud.GetComponent<GameUI>()->fade = &hud.AddComponent<Image>();
    engine.GetInput().SetScreenSize(1170, 2532);
    engine.GetInput().SetSafeInsets({0, 141, 0, 102});
    auto& game = *gameObject.GetComponent<Game>();
    game.gameStates[1].cameraRig.frame = {.halfWidth = 8.f, .far = 16.f, .height = 2.f, .pitch = 62.f};
    cannon.GetTransform().SetPosition({0.f, 0.f, -60.f});
    Frames(30);
    for (int state : {1, 0}) {
        SCOPED_TRACE(state);
        const CameraRig rig = game.gameStates[static_cast<size_t>(state)].cameraRig.FittedTo(
            {.aspect = 1170.f / 2532.f, .bottom = 102.f / 2532.f, .top = 1.f - 141.f / 2532.f});
        const glm::vec3 followed = (state == 1 ? cannon : miner).GetTransform().Position();
        Game::ChangeGameState(state);
        EXPECT_TRUE(script->Cutting());
        Frames(60);
        glm::vec3 wanted = followed + rig.offset;
        if (rig.overrideX) wanted.x = rig.xValue;
        ExpectNear(CamPos(), wanted, 1e-3f);
        EXPECT_NEAR(cameraObject.GetTransform().EulerAngles().x, state == 1 ? 62.f : 55.f, 1e-2f);
    }
}

TEST_F(CameraWorld, NoTargetNoEasing) {
    Frames(1);
    glm::vec3 before = CamPos();
    miner.SetActive(false);
    Game::Instance()->gameStates[0].playable = nullptr;
    Game::Instance()->gameStates[0].Init();
    Frames(10);
    ExpectNear(CamPos(), before);
}

TEST_F(CameraWorld, LookAtLastsItsScheduleAndHoldsTheMinerMeanwhile) {
    struct Case {
        float multiplier;
        // Both durations fit a fixed 0.5 s plus 6.6 s scaled by the multiplier: 0.5 + 6.6 = 7.1
        // and 0.5 + 3.3 = 3.8.
        float seconds;
    } cases[] = {{1.f, 7.1f}, {0.5f, 3.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        // Gives the camera time to settle on the miner. The clock runs on between cases, so each
        // one measures from its own start.
        Frames(30);
        sight.GetTransform().SetPosition({10.f, 0.f, 10.f});
        int completions = 0;
        double start = Time::NowPrecise();
        double ended = 0.0;
        CameraScript::LookAt(
            sight.GetTransform(), [&] { ++completions, ended = Time::NowPrecise(); }, c.multiplier);
        // No frame has run since the call, so LookAt itself must have taken control and hidden the
        // HUD.
        EXPECT_TRUE(CameraScript::Looking);
        EXPECT_FALSE(actor->CanMove());
        EXPECT_FALSE(hud.GetComponent<Canvas>()->Enabled()) << "the HUD hides";
        // Midway through the stay the camera hangs over the sight, eased there with no jitter.
        Frames(static_cast<int>((0.5f + 1.7f * c.multiplier + 1.f * c.multiplier) / Engine::FixedDeltaTime));
        // The sight at (10, 0, 10) plus the mining rig's offset (0, 10, −8). The wait before this
        // is 3.2 s at multiplier 1 and 1.85 s at 0.5.
        ExpectNear(CamPos(), glm::vec3(10.f, 10.f, 2.f));
        EXPECT_NEAR(cam->fieldOfView, 40.f, 1e-4f) << "the flight leaves the field of view alone";
        // The 20 s cap keeps a flight that never ends from hanging the test.
        while (CameraScript::Looking && Time::NowPrecise() - start < 20.0)
            Frames(1);
        EXPECT_EQ(completions, 1);
        // Completion can only fall on a step, hence a tolerance of one and a half steps.
        EXPECT_NEAR(ended - start, c.seconds, 1.5 * Engine::FixedDeltaTime);
        EXPECT_TRUE(actor->CanMove());
        EXPECT_TRUE(hud.GetComponent<Canvas>()->Enabled());
        ExpectNear(CamPos(), glm::vec3(2.f, 10.f, -5.f), 1e-3f);
    }
}

TEST_F(CameraWorld, ALookAtDuringAFlightIsIgnored) {
    Frames(1);
    int first = 0, second = 0;
    CameraScript::LookAt(
        sight.GetTransform(), [&] { ++first; }, 0.5f);
    Frames(10);
    CameraScript::LookAt(
        miner.GetTransform(), [&] { ++second; }, 1.f);
    // Ten seconds outlast the first flight's 3.8 s. A second flight queued behind it would need
    // until about 10.9 s, so Looking would still be true at the end.
    Frames(static_cast<int>(10.f / Engine::FixedDeltaTime));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(CameraScript::Looking);
}

TEST_F(CameraWorld, ACameraSwitchedOffMidFlightGivesControlBack) {
    Frames(1);
    bool completed = false;
    CameraScript::LookAt(
        sight.GetTransform(), [&] { completed = true; }, 1.f);
    Frames(20);
    // Only 0.4 s of the 7.1 s have passed. Control must return within this call, as no frame
    // follows, and the callback stays silent because the flight was not completed.
    cameraObject.SetActive(false);
    EXPECT_FALSE(CameraScript::Looking);
    EXPECT_TRUE(actor->CanMove());
    EXPECT_FALSE(completed);
}

} // namespace
} // namespace Orvane

namespace Orvane {
namespace {

// A screen narrower than the rigs' 16:9 keeps the share of the width its rig asks for at the
// followed point: a wider lens up to its limit, then a step back, and the view moves ahead.
TEST(CameraRigFit, ANarrowScreenKeepsItsShareOfTheWidth) {
    constexpr float Radians = 3.14159265f / 180.f;
    CameraRig rig;
    rig.offset = {0.f, 11.f, -7.5f};
    rig.fov = 45.f;
    auto seen = [](const CameraRig& r, float aspect, float back) {
        return std::tan(r.fov * Radians / 2.f) * aspect * back;
    };
    const float layout = seen(rig, CameraRig::LayoutAspect, 1.f);
    struct Case {
        float aspect, keepWidth;
        bool fitted;
    } cases[] = {{16.f / 9.f, 0.6f, false}, {21.f / 9.f, 1.f, false},      {4.f / 3.f, 0.6f, false},
                 {4.f / 3.f, 1.f, true},    {1170.f / 2532.f, 0.6f, true}, {1170.f / 2532.f, 1.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aspect << " keeping " << c.keepWidth);
        rig.keepWidth = c.keepWidth;
        const CameraRig fit = rig.FittedTo(c.aspect);
        if (!c.fitted) {
            EXPECT_EQ(fit.offset, rig.offset);
            EXPECT_EQ(fit.fov, rig.fov);
            continue;
        }
        EXPECT_GT(fit.fov, rig.fov);
        EXPECT_LE(fit.fov, CameraRig::MaxFitFov + 1e-3f);
        // Height grows with the step back alone; the lead moves the view along the floor.
        const float back = fit.offset.y / rig.offset.y;
        EXPECT_GE(back, 1.f);
        EXPECT_NEAR(seen(fit, c.aspect, back), layout * c.keepWidth, 1e-3f);
        EXPECT_GE(fit.offset.z, rig.offset.z * back) << "the view moves ahead of what it follows";
    }
}

// A rig that frames a stretch of floor is itself on the layout's screen and changes by little on
// one a little narrower, so a window dragged narrower glides; on an upright phone it looks down
// at the frame's pitch and keeps the followed point at its reach above the usable bottom.
TEST(CameraRigFit, AFramedRigGlidesFromItselfToTheUprightView) {
    CameraRig rig;
    rig.offset = {0.f, 9.f, -11.f};
    rig.rot = {38.f, 0.f, 0.f};
    rig.fov = 50.f;
    rig.frame = {.halfWidth = 8.5f, .near = 0.f, .far = 17.5f, .height = 2.5f, .pitch = 60.f, .reach = 0.12f};
    const CameraRig same = rig.FittedTo(CameraRig::LayoutAspect);
    EXPECT_EQ(same.offset, rig.offset);
    EXPECT_EQ(same.rot, rig.rot);
    const CameraRig near = rig.FittedTo(CameraRig::LayoutAspect - 1e-3f);
    EXPECT_LT(glm::distance(near.offset, rig.offset), 0.05f);
    EXPECT_NEAR(near.rot.x, rig.rot.x, 0.05f);

    const CameraRig::View phone{.aspect = 1170.f / 2532.f, .bottom = 0.04f, .top = 0.83f};
    const CameraRig upright = rig.FittedTo(phone);
    EXPECT_FLOAT_EQ(upright.rot.x, 60.f);
    EXPECT_FLOAT_EQ(upright.fov, rig.fov);
    // The followed point seen from the camera, against the view's middle.
    constexpr float Radians = 3.14159265f / 180.f;
    const glm::vec2 toPoint{-upright.offset.y, -upright.offset.z};
    const float pitch = upright.rot.x * Radians;
    const float up = glm::dot(toPoint, {std::cos(pitch), std::sin(pitch)});
    const float ahead = glm::dot(toPoint, {-std::sin(pitch), std::cos(pitch)});
    const float at = 0.5f + 0.5f * up / (ahead * std::tan(rig.fov * Radians / 2.f));
    EXPECT_NEAR(at, phone.bottom + rig.frame.reach, 1e-4f);
    // The near corners at the screen's edges.
    const float halfWidthSeen = ahead * std::tan(rig.fov * Radians / 2.f) * phone.aspect;
    EXPECT_NEAR(halfWidthSeen, rig.frame.halfWidth, 1e-3f);

    // A frame asking to look down past the vertical keeps the camera behind what it follows.
    rig.frame.pitch = 88.f;
    EXPECT_LT(rig.FittedTo(phone).offset.z, 0.f);
}

} // namespace
} // namespace Orvane
