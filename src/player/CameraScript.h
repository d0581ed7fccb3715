#pragma once

#include "core/CameraRig.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Sequence.h"

#include <functional>
#include <glm/vec3.hpp>

namespace Orvane {

namespace Platform {
class Camera;
class SceneObject;
class Transform;
} // namespace Platform

// Drives the game camera: follows whatever the current game state controls at that state's
// rig, eased every physics step, carries the audio listener along, and flies to objects of
// interest and back while the player's control is suspended.
class CameraScript : public Platform::Component {
public:
    using CameraRig = Orvane::CameraRig;

    // The look-at flight, in seconds before the time multiplier (the first pause is fixed).
    static constexpr float LookStartPause = 0.5f;
    static constexpr float LookMoveTime = 1.7f;
    static constexpr float LookStayTime = 4.6f;
    static constexpr float LookReturnTime = 2.f;
    // A change of state whose rig lies farther than this is not flown: the way between the mine
    // and the battlefield runs through solid rock. The screen goes dark, the camera is put
    // down at the new rig and the picture comes back.
    static constexpr float CutDistance = 20.f;
    static constexpr float CutOutTime = 0.2f, CutInTime = 0.35f;

    Platform::Ref<Platform::Camera> cam;
    // The object carrying the audio listener; it must not be the camera or above it.
    Platform::Ref<Platform::SceneObject> listener;
    float smoothing = 10.f;
    CameraRig currentRig;
    // The current rig fitted to the screen's shape.
    CameraRig Rig() const;

    // True while a look-at sequence flies the camera; the on-screen stick's fading pauses.
    static inline bool Looking = false;
    // The camera that class-wide look-ats run on, found on first use.
    static inline Platform::Ref<CameraScript> instance;

    // True while the screen darkens before the camera lands on a far rig.
    bool Cutting() const { return static_cast<bool>(cut); }

    // What the current game state controls, or null.
    Platform::Transform* Target() const;
    // One easing step towards the rig; 1 and above lands on it.
    void MoveCamera(float delta);

    static void LookAt(Platform::Transform& target);
    // Ignored while a look-at runs (its completion never runs then).
    static void LookAt(Platform::Transform& target, std::function<void()> onComplete, float timeMultiplier);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnUpdate() override;

private:
    Platform::Sequence LookSequence(Platform::Ref<Platform::SceneObject> target,
                                    std::function<void()> onComplete, float timeMultiplier);
    Platform::Sequence Fly(glm::vec3 to, double start, float seconds);
    Platform::Sequence Cut();
    // Where the rig puts the camera for the current target.
    glm::vec3 Wanted() const;
    void SetControl(bool free);

    Platform::SequenceHandle look, cut;
};

void from_json(const Platform::Json& j, CameraScript& camera);

} // namespace Orvane
