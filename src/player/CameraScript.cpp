#include "player/CameraScript.h"

#include "core/Game.h"
#include "core/IHud.h"
#include "core/Utils.h"
#include "platform/base/ClassState.h"
#include "platform/base/Math.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "platform/time/Time.h"
#include "player/Actor.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Orvane {

using namespace Platform;

static ClassState lookingReset{[] { CameraScript::Looking = false; }};

namespace {

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, slow at both ends: 0.25 gives about 0.146.
float EaseInOutSine(float t) {
    return -(std::cos(Mathf::Pi * t) - 1.f) / 2.f;
}

// The miner is what the mining state controls; the look-at holds it still.
Actor* Miner() {
    if (!Game::Instance() || Game::Instance()->gameStates.empty()) return nullptr;
    SceneObject* miner = Game::Instance()->gameStates.front().playable.Get();
    return miner ? miner->GetComponent<Actor>() : nullptr;
}

// The HUD hides while the camera flies so that nothing covers what it shows.
void HideHud() {
    if (IHud* hud = IHud::Instance()) hud->Hide();
}
void ShowHud() {
    if (IHud* hud = IHud::Instance()) hud->Show();
}

} // namespace

Transform* CameraScript::Target() const {
    if (!Game::Instance() || Game::Instance()->gameStates.empty()) return nullptr;
    IPlayable* playable = Game::CurrentGameState().Playable();
    return playable ? &playable->GetTransform() : nullptr;
}

void CameraScript::OnEnable() {
    Game::onGameStateChanged.Add(
        this, std::function<void(Game&, int, Game::GameState&)>([this](Game&, int, Game::GameState& state) {
            currentRig = state.CameraRig();
            if (!cam || !Target() || Looking || cut) return;
            if (glm::distance(cam->GetTransform().Position(), Wanted()) > CutDistance)
                cut = StartSequence(Cut());
        }));
}

void CameraScript::OnDisable() {
    Game::onGameStateChanged.Remove(static_cast<const void*>(this));
    // A flight cut short must not leave the player without control for the rest of the level.
    if (look) {
        StopSequence(look);
        look = {};
    }
    if (cut) {
        StopSequence(cut);
        cut = {};
        if (IHud* hud = IHud::Instance()) hud->FadeTo(0.f, 0.f);
    }
    if (Looking && instance == this) {
        SetControl(true);
        Looking = false;
    }
}

void CameraScript::OnStart() {
    if (Game::Instance() && !Game::Instance()->gameStates.empty())
        currentRig = Game::CurrentGameState().CameraRig();
    MoveCamera(1.f);
}

void CameraScript::OnFixedStep() {
    if (Target() && !Looking && !cut) MoveCamera(Time::FixedDeltaTime() * smoothing);
}

void CameraScript::OnUpdate() {
    if (!cam) return;
    GraphicsSettings::SetGlobalVector("_CamPos", glm::vec4(cam->GetTransform().Position(), 0.f));
}

CameraRig CameraScript::Rig() const {
    const int width = Screen::Width(), height = Screen::Height();
    if (width <= 0 || height <= 0) return currentRig;
    // The picture fills the safe area under the HUD's top row; what lies outside stays drawn.
    const Rect safe = Screen::SafeArea();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float top = safe.YMax();
    // Only a frame asks, and the HUD is walked for it.
    if (IHud* hud = IHud::Instance(); hud && currentRig.Framed()) top = std::min(top, h - hud->TopCover());
    return currentRig.FittedTo({.aspect = w / h,
                                .left = safe.XMin() / w,
                                .bottom = safe.YMin() / h,
                                .right = safe.XMax() / w,
                                .top = top / h});
}

glm::vec3 CameraScript::Wanted() const {
    Transform* target = Target();
    if (!target) return cam ? cam->GetTransform().Position() : glm::vec3(0.f);
    const CameraRig rig = Rig();
    glm::vec3 wanted = target->Position() + rig.offset;
    if (rig.overrideX) wanted.x = rig.xValue;
    return wanted;
}

void CameraScript::MoveCamera(float delta) {
    Transform* target = Target();
    if (!target || !cam) return;
    glm::vec3 followed = target->Position();
    if (listener) listener->GetTransform().SetPositionAndRotation(followed, Rotation::LookRotation(Forward));

    const CameraRig rig = Rig();
    const glm::vec3 wanted = Wanted();
    float a = Mathf::Clamp01(delta);
    cam->fieldOfView += a * (rig.fov - cam->fieldOfView);
    Transform& camTransform = cam->GetTransform();
    glm::vec3 position = camTransform.Position();
    camTransform.SetPosition(position + a * (wanted - position));
    camTransform.SetEulerAngles(Utils::AngleLerp(camTransform.EulerAngles(), rig.rot, delta));
}

void CameraScript::LookAt(Transform& target) {
    LookAt(target, {}, 1.f);
}

// A call during a flight, or with no camera script to be found, does nothing and drops onComplete.
void CameraScript::LookAt(Transform& target, std::function<void()> onComplete, float timeMultiplier) {
    if (Looking) return;
    if (!instance) instance = FindObjectOfType<CameraScript>();
    if (!instance) return;
    CameraScript& camera = *instance;
    camera.look = camera.StartSequence(
        camera.LookSequence(Ref<SceneObject>(target.Owner()), std::move(onComplete), timeMultiplier));
}

void CameraScript::SetControl(bool free) {
    if (free)
        ShowHud();
    else
        HideHud();
    if (Actor* miner = Miner()) miner->SetCanMove(free);
}

// Flies the camera from where it is, eased, on a schedule that began at `start` (scaled time),
// so that late frames do not push the rest of the flight back.
Sequence CameraScript::Fly(glm::vec3 to, double start, float seconds) {
    glm::vec3 from = cam->GetTransform().Position();
    for (;;) {
        // Progress comes from the clock, not from counted frames: 0.5 seconds into a flight of 2
        // gives t = 0.25. A duration of zero or less goes straight to the end.
        float t = seconds > 0.f ? static_cast<float>((Time::NowPrecise() - start) / seconds) : 1.f;
        if (t >= 1.f) break;
        cam->GetTransform().SetPosition(from + (to - from) * EaseInOutSine(Mathf::Clamp01(t)));
        co_await Wait::NextFrame();
        // The camera may have been destroyed during the wait.
        if (!cam) co_return;
    }
    // The loop leaves before drawing t = 1, so the exact end point is set here.
    cam->GetTransform().SetPosition(to);
}

// The old view goes dark where it stands, the camera lands on the new rig unseen, and the
// picture comes back there. Without a HUD there is no cover, and the cut is simply a jump.
Sequence CameraScript::Cut() {
    if (IHud* hud = IHud::Instance()) {
        hud->FadeTo(1.f, CutOutTime);
        co_await Wait::Seconds(CutOutTime);
    }
    // The state may have changed again meanwhile: land wherever the current one wants.
    cut = {};
    MoveCamera(1.f);
    if (IHud* hud = IHud::Instance()) hud->FadeTo(0.f, CutInTime);
}

Sequence CameraScript::LookSequence(Ref<SceneObject> target, std::function<void()> onComplete, float m) {
    Looking = true;
    SetControl(false);
    if (Transform* followed = Target(); followed && cam)
        cam->GetTransform().SetPosition(followed->Position() + Rig().offset);
    // Each stage is timed from the sequence's start, so that the whole lasts what it should.
    double flyStart = Time::NowPrecise() + LookStartPause;
    co_await Wait::Seconds(LookStartPause);

    if (cam && target)
        co_await Fly(target->GetTransform().Position() + Rig().offset, flyStart, LookMoveTime * m);
    double returnStart = flyStart + LookStayTime * m;
    if (double left = returnStart - Time::NowPrecise(); left > 0.0)
        co_await Wait::Seconds(static_cast<float>(left));

    if (Transform* followed = Target(); cam && followed)
        co_await Fly(followed->Position() + Rig().offset, returnStart, LookMoveTime * m);
    double end = returnStart + LookReturnTime * m;
    if (double left = end - Time::NowPrecise(); left > 0.0) co_await Wait::Seconds(static_cast<float>(left));

    SetControl(true);
    Looking = false;
    look = {};
    if (onComplete) onComplete();
}

void from_json(const Json& j, CameraScript& camera) {
    Read(j, "cam", camera.cam);
    Read(j, "listener", camera.listener);
    Read(j, "smoothing", camera.smoothing);
}

} // namespace Orvane
