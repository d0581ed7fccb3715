#pragma once

#include "platform/animation/AnimatorController.h"
#include "platform/base/Event.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

// Bones of a humanoid model that code asks for; the model's child objects carry these names
// unless the animator maps them to others.
enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};
std::string_view HumanBodyBoneName(HumanBodyBones bone);

// Runs an AnimatorController on its object: holds the parameter values, plays the current
// state's clip and calls the clip's events as the play position passes them, once per pass of
// a loop even when a long frame jumps over several.
//
// It advances in OnAfterUpdate, by the frame's scaled time: after every OnUpdate, sequence and
// tween of the frame, so parameters written during the frame's updates count in that frame.
class Animator : public Component {
public:
    // Playback rate of every state.
    float speed = 1.f;
    // Child names of bones that do not carry the bone's own name.
    std::map<HumanBodyBones, std::string> boneNames;
    // Every event fired, for listeners in code; components receive them through AnimationEvents.
    Event<const AnimationEvent&> onEvent;

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    // Parameters start at their defaults; the default state plays from its start.
    void SetController(std::shared_ptr<const AnimatorController> value);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Switches to a state at once, from its start (or a point given in loops).
    void Play(std::string_view state, float normalizedTime = 0.f);
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    // Seconds in the current state divided by its clip's length; counts loops.
    float NormalizedTime() const;

    // The child object standing for a bone of the model, or null.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    // One step of `deltaTime` scaled seconds: a transition if one is due, then play.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnAfterUpdate() override;

private:
    int Parameter(std::string_view name, AnimatorController::Parameter::Type type) const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void TakeTransition();
    void Enter(int state, float normalizedTime);
    void Run(double delta);
    void Fire(const AnimationEvent& event);

    std::shared_ptr<const AnimatorController> controller;
    std::vector<float> values;
    int state = -1;
    double time = 0.0; // seconds in the current state
    // Events at the very start of a clip fire on entry, not just when a loop wraps onto them.
    bool entered = false;
    // Bumped on every change of state, so that an event that changes state ends the pass.
    unsigned generation = 0;
    mutable std::set<std::string, std::less<>> reported;
    // A pass of the play position over an event's time.
    struct Crossing {
        double at;
        size_t event;
    };
    // Kept across passes, so that a frame's events allocate nothing; a pass takes it while it runs.
    std::vector<Crossing> spareCrossings;
};

void from_json(const Json& j, Animator& animator);

} // namespace Orvane::Platform
