#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/resources/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

// The state machine an Animator runs: named parameters, states that play clips, and transitions
// between states on parameter conditions. Shared by every animator that uses it.
class AnimatorController {
public:
    struct Parameter {
        enum class Type { Bool, Float, Trigger };
        std::string name;
        Type type = Type::Bool;
        float defaultValue = 0.f; // booleans and triggers as 0 or 1
    };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less };
        int parameter = -1;
        Mode mode = Mode::If;
        float threshold = 0.f;
    };
    struct State {
        std::string name;
        int clip = -1;
        float speed = 1.f;
        // A float parameter the speed is multiplied by, or -1.
        int speedParameter = -1;
    };
    // From any state when `from` is AnyState. Without conditions it needs an exit time.
    struct Transition {
        static constexpr int AnyState = -1;
        int from = AnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.f; // in loops of the source state's clip
        bool canTransitionToSelf = false;
    };

    std::vector<Parameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    int ClipIndex(std::string_view name) const;
};

// {"parameters": [{"name": "Mining", "type": "bool"}, {"name": "Speed", "type": "float"}],
//  "clips": [...], "states": [{"name": "Idle", "clip": "Idle"}], "defaultState": "Idle",
//  "transitions": [{"from": "Any", "to": "Mine", "conditions": [{"parameter": "Mining", "mode": "If"}]}]}
// Names that refer to nothing, and conditions that do not suit their parameter, are errors.
void from_json(const Json& j, AnimatorController& controller);

} // namespace Orvane::Platform
