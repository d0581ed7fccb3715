/*
 * Plays a state machine of clips on a scene object and reports the clips' timed events. Each frame
 * OnAfterUpdate calls Advance, which takes at most one transition, works out the play rate and
 * hands the step to Run, which moves the time and passes the events it crossed to Fire. The
 * setters only write into the parameter values; these take effect when the next Advance tests the
 * transitions or reads a speed parameter. A state is entered through Enter, which resets the time
 * and bumps the generation that Run compares after each event.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

namespace Orvane::Platform {

namespace {
// Indexed by the numeric value of HumanBodyBones, so the order must match the enum. A bone added
// there without a name here would get an empty name, not a compile error.
constexpr std::array<std::string_view, static_cast<size_t>(HumanBodyBones::Count)> boneNameList = {
    "Hips",          "Spine",         "Chest",         "Neck",         "Head",
    "LeftShoulder",  "LeftUpperArm",  "LeftLowerArm",  "LeftHand",     "RightShoulder",
    "RightUpperArm", "RightLowerArm", "RightHand",     "LeftUpperLeg", "LeftLowerLeg",
    "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot"};

// A frame that spans more loops than this is a stall; the clip's events of the oldest loops are
// dropped rather than firing thousands of times at once.
constexpr long long MaxLoopsPerStep = 1000;

// Searches depth first: a child is tested before its own descendants, and its whole subtree before
// the next sibling. With duplicate names the first one met this way wins. The starting transform
// itself is not tested.
Transform* FindDescendant(const Transform& t, std::string_view name) {
    for (Transform* child : t.Children()) {
        if (child->Owner().Name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

const char* TypeName(AnimatorController::Parameter::Type type) {
    switch (type) {
    case AnimatorController::Parameter::Type::Bool:
        return "bool";
    case AnimatorController::Parameter::Type::Float:
        return "float";
    case AnimatorController::Parameter::Type::Trigger:
        return "trigger";
    }
    return "";
}
} // namespace

std::string_view HumanBodyBoneName(HumanBodyBones bone) {
    // The bounds check makes Count, or any other value past the last bone, throw
    // std::out_of_range.
    return boneNameList.at(static_cast<size_t>(bone));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    values.clear();
    // With no state, Advance does nothing and NormalizedTime gives 0, so a null controller leaves
    // the animator idle.
    state = -1;
    if (!controller) return;
    for (const auto& p : controller->parameters)
        values.push_back(p.defaultValue);
    Enter(controller->defaultState, 0.f);
}

// Returns the index into `values`, or -1 if the name is unknown or has another type. The setters
// and getters test for -1, so a bad name makes a write do nothing and a read give false or 0.
int Animator::Parameter(std::string_view name, AnimatorController::Parameter::Type type) const {
    // Without a controller (an optional one left out) nothing animates, and there is nothing to tell.
    if (!controller) return -1;
    int index = controller->ParameterIndex(name);
    if (index >= 0 && controller->parameters[static_cast<size_t>(index)].type == type) return index;
    // The level's models must provide the parameters the code drives; say so once per name.
    if (reported.insert(std::string(name)).second)
        Log::Error("Animator of {} has no {} parameter \"{}\"", Name(), TypeName(type), name);
    return -1;
}

// Asks the controller directly instead of through Parameter, so probing for an optional name logs
// nothing. The type is not checked.
bool Animator::HasParameter(std::string_view name) const {
    return controller && controller->ParameterIndex(name) >= 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorController::Parameter::Type::Bool); i >= 0)
        values[static_cast<size_t>(i)] = value ? 1.f : 0.f;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorController::Parameter::Type::Bool);
    return i >= 0 && values[static_cast<size_t>(i)] != 0.f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorController::Parameter::Type::Float); i >= 0)
        values[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorController::Parameter::Type::Float);
    return i >= 0 ? values[static_cast<size_t>(i)] : 0.f;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorController::Parameter::Type::Trigger); i >= 0)
        values[static_cast<size_t>(i)] = 1.f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorController::Parameter::Type::Trigger); i >= 0)
        values[static_cast<size_t>(i)] = 0.f;
}

// Naming the state already playing restarts it. An unknown name, or having no controller, is
// logged and leaves the current state running.
void Animator::Play(std::string_view name, float normalizedTime) {
    int index = controller ? controller->StateIndex(name) : -1;
    if (index < 0) {
        Log::Error("Animator of {} has no state \"{}\"", Name(), name);
        return;
    }
    Enter(index, normalizedTime);
}

const std::string& Animator::CurrentStateName() const {
    // A static, because the function returns a reference and needs something that outlives the
    // call when there is no state.
    static const std::string none;
    return state >= 0 ? controller->states[static_cast<size_t>(state)].name : none;
}

float Animator::NormalizedTime() const {
    if (state < 0) return 0.f;
    const auto& clip =
        controller->clips[static_cast<size_t>(controller->states[static_cast<size_t>(state)].clip)];
    // The time is not wrapped at a loop or held at the end, so 5 seconds into a 2 second clip
    // gives 2.5.
    return static_cast<float>(time / clip.length);
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    auto it = boneNames.find(bone);
    // A name from `boneNames` wins over the bone's standard one. The hierarchy is searched on each
    // call, so keep the result if it is needed every frame.
    return FindDescendant(GetTransform(),
                          it != boneNames.end() ? std::string_view(it->second) : HumanBodyBoneName(bone));
}

// The starting point is in loops and negative values count as 0: 0.5 in a 2 second clip starts at
// 1 second. The generation goes up even when the same state is entered again, so a restart made by
// an event also ends the pass in progress.
void Animator::Enter(int index, float normalizedTime) {
    state = index;
    const auto& clip =
        controller->clips[static_cast<size_t>(controller->states[static_cast<size_t>(index)].clip)];
    time = static_cast<double>(std::max(0.f, normalizedTime)) * clip.length;
    entered = true;
    ++generation;
}

void Animator::OnEnable() {
    // A model shown again starts over, as a freshly placed one would.
    if (controller) Enter(controller->defaultState, 0.f);
    // Room for a pass's events before play needs it.
    if (spareCrossings.capacity() == 0) spareCrossings.reserve(8);
}

void Animator::OnAfterUpdate() {
    Advance(Time::DeltaTime());
}

// All conditions must hold, so an empty list passes and leaves the decision to the exit time.
// Greater and Less are strict: a value equal to the threshold satisfies neither. As the normalized
// time counts loops, an exit time of 0.9 stays satisfied from then on, also at 1.2 or 2.3.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using Mode = AnimatorController::Condition::Mode;
    for (const auto& c : t.conditions) {
        float v = values[static_cast<size_t>(c.parameter)];
        bool holds = c.mode == Mode::If        ? v != 0.f
                     : c.mode == Mode::IfNot   ? v == 0.f
                     : c.mode == Mode::Greater ? v > c.threshold
                                               : v < c.threshold;
        if (!holds) return false;
    }
    return !t.hasExitTime || NormalizedTime() >= t.exitTime;
}

void Animator::TakeTransition() {
    // Transitions from any state come first, then the current state's, each in file order.
    const AnimatorController::Transition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const auto& t : controller->transitions) {
            bool fromHere = pass == 0 ? t.from == AnimatorController::Transition::AnyState : t.from == state;
            // An any-state transition would otherwise re-enter its target on every step while its
            // conditions hold, and the clip would never get past its start.
            if (!fromHere || (pass == 0 && t.to == state && !t.canTransitionToSelf)) continue;
            if (ConditionsHold(t)) {
                taken = &t;
                break;
            }
        }
    if (!taken) return;
    // Only the triggers tested by the transition taken are cleared; the others stay set for a
    // later one.
    for (const auto& c : taken->conditions)
        if (controller->parameters[static_cast<size_t>(c.parameter)].type ==
            AnimatorController::Parameter::Type::Trigger)
            values[static_cast<size_t>(c.parameter)] = 0.f;
    Enter(taken->to, 0.f);
}

void Animator::Advance(float deltaTime) {
    if (!controller || state < 0) return;
    // Comes before the state is read, so the step plays the state just entered. One transition is
    // taken per step at most; a chain of them needs several frames.
    TakeTransition();
    const auto& s = controller->states[static_cast<size_t>(state)];
    double rate = static_cast<double>(speed) * s.speed;
    if (s.speedParameter >= 0) rate *= values[static_cast<size_t>(s.speedParameter)];
    // The rates multiply: animator 2, state 0.5 and parameter 3 give 3, so a 0.1 second frame
    // plays 0.3 seconds. A negative product holds the clip still instead of playing it backwards.
    // Run is called even with a zero step, so events at the entry point still fire.
    Run(std::max(0.0, deltaTime * rate));
}

void Animator::Run(double delta) {
    // An event may swap the controller; the clip being played must outlive the pass.
    auto playing = controller;
    const auto& clip =
        controller->clips[static_cast<size_t>(controller->states[static_cast<size_t>(state)].clip)];
    double lo = time, hi = time + delta, length = clip.length;
    bool fromStart = std::exchange(entered, false);
    // Stored before any event fires, as `entered` is cleared before. An event that calls Play sets
    // both anew, and writing them afterwards would undo that.
    time = hi;

    // Each pass of the play position over an event's time fires it once: (lo, hi], or [lo, hi]
    // right after entering the state.
    std::vector<Crossing> crossings = std::move(spareCrossings);
    crossings.clear();
    for (size_t i = 0; i < clip.events.size(); ++i) {
        double e = clip.events[i].time;
        if (clip.loop) {
            // Finds the loops k whose event time k * length + e lies in the step. With length 2,
            // an event at 0.5 and a step from 1.9 to 4.6, first is floor(0.7) + 1 = 1 and last is
            // floor(2.05) = 2, so it fires for 2.5 and 4.5. Right after entry, ceil lets an event
            // exactly at lo count too.
            auto first = static_cast<long long>(fromStart ? std::ceil((lo - e) / length)
                                                          : std::floor((lo - e) / length) + 1);
            auto last = static_cast<long long>(std::floor((hi - e) / length));
            first = std::max(first, last - MaxLoopsPerStep + 1);
            for (long long k = first; k <= last; ++k)
                crossings.push_back({static_cast<double>(k) * length + e, i});
        } else {
            // Clamping both ends to the length makes an event at the very end fire once: on later
            // steps a and b both equal the length and the open interval is empty.
            double a = std::min(lo, length), b = std::min(hi, length);
            if ((fromStart ? e >= a : e > a) && e <= b) crossings.push_back({e, i});
        }
    }
    // In time order; of events at the same moment, in the clip's order.
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
        return a.at < b.at || (a.at == b.at && a.event < b.event);
    });

    unsigned started = generation;
    for (const Crossing& c : crossings) {
        Fire(clip.events[c.event]);
        // The event may have switched the state or destroyed the animator: the rest is moot.
        if (!Alive() || generation != started) break;
    }
    // A destroyed animator's memory stays until the frame ends, so the buffer can go back.
    crossings.clear();
    // An event that advances this animator again runs with its own buffer and may have put it back
    // already, so the larger of the two is kept.
    if (crossings.capacity() > spareCrossings.capacity()) spareCrossings = std::move(crossings);
}

void Animator::Fire(const AnimationEvent& event) {
    bool received = onEvent.HasListeners();
    Owner().GetEngine().Guard(*this, "animation event", [&] {
        onEvent.Invoke(event);
        // Dispatch stands left of the || so that it runs even when a listener in code has already
        // received the event.
        received = AnimationEvents::Dispatch(Owner(), event) || received;
    });
    // The prefix keeps event names apart from parameter names, which share the `reported` set.
    if (!received && reported.insert("event:" + event.function).second)
        Log::Error("Animation event \"{}\" of clip \"{}\" on {} has no receiver", event.function, event.clip,
                   Name());
}

void from_json(const Json& j, Animator& animator) {
    Read(j, "speed", animator.speed);
    if (j.contains("controller")) {
        const Json& c = j.at("controller");
        // A string names a controller resource; anything else is read as a controller written in
        // place, which belongs to this animator alone.
        if (c.is_string()) {
            auto loaded = Resources::Load<AnimatorController>(c.get<std::string>());
            if (!loaded) throw Json::type_error::create(302, "no animator controller " + c.dump(), &c);
            animator.SetController(loaded);
        } else {
            auto inline_ = std::make_shared<AnimatorController>();
            from_json(c, *inline_);
            animator.SetController(inline_);
        }
    }
    if (j.contains("bones"))
        for (const auto& [bone, child] : j.at("bones").items()) {
            // The index found in the name list is also the enum value, so "Spine" at 1 becomes
            // HumanBodyBones::Spine.
            size_t i = 0;
            while (i < boneNameList.size() && boneNameList[i] != bone)
                ++i;
            if (i == boneNameList.size())
                throw Json::type_error::create(302, "unknown bone \"" + bone + "\"", &j.at("bones"));
            animator.boneNames[static_cast<HumanBodyBones>(i)] = child.get<std::string>();
        }
}

} // namespace Orvane::Platform
