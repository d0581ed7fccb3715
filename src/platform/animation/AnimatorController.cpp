/*
 * Reads an animator controller from JSON and turns the names in it into indices, so that playback
 * needs no name lookups to follow a transition or test a condition. The order matters: parameters
 * and clips are loaded before the states that refer to them, and states before the transitions. A
 * name that cannot be resolved throws, so indices stored in states, conditions and transition
 * targets can be used without further checks.
 */
#include "platform/animation/AnimatorController.h"

#include <fmt/format.h>

namespace Orvane::Platform {

namespace {
// The first match wins, so a second entry of the same name could not be reached. The index stays
// valid only while the list keeps its order.
template <class T> int IndexByName(const std::vector<T>& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// Errors of content use the JSON library's own exception type, so a caller catches them together
// with errors of missing keys or wrong types. Passing `at` ties the error to the element at fault.
[[noreturn]] void Fail(const Json& at, const std::string& message) {
    throw Json::type_error::create(302, message, &at);
}

AnimatorController::Parameter::Type ParameterType(const Json& j) {
    std::string type = j.get<std::string>();
    if (type == "bool") return AnimatorController::Parameter::Type::Bool;
    if (type == "float") return AnimatorController::Parameter::Type::Float;
    if (type == "trigger") return AnimatorController::Parameter::Type::Trigger;
    Fail(j, fmt::format("unknown parameter type \"{}\" (bool, float or trigger)", type));
}

// Needs the parameters of `c` to be loaded, as it looks up both the index and the type there.
AnimatorController::Condition ReadCondition(const Json& j, const AnimatorController& c) {
    using Mode = AnimatorController::Condition::Mode;
    using Type = AnimatorController::Parameter::Type;
    AnimatorController::Condition condition;
    std::string name = j.at("parameter").get<std::string>();
    condition.parameter = c.ParameterIndex(name);
    if (condition.parameter < 0) Fail(j, fmt::format("unknown parameter \"{}\"", name));
    // A condition without a mode tests that a bool is true or a trigger is set.
    std::string mode = j.value("mode", "If");
    if (mode == "If")
        condition.mode = Mode::If;
    else if (mode == "IfNot")
        condition.mode = Mode::IfNot;
    else if (mode == "Greater")
        condition.mode = Mode::Greater;
    else if (mode == "Less")
        condition.mode = Mode::Less;
    else
        Fail(j, fmt::format("unknown condition mode \"{}\"", mode));
    Read(j, "threshold", condition.threshold);
    Type type = c.parameters[static_cast<size_t>(condition.parameter)].type;
    bool numeric = condition.mode == Mode::Greater || condition.mode == Mode::Less;
    // Floats take only Greater and Less, bools only If and IfNot, triggers only If. Less on a bool
    // fails because numeric is true and the type is not Float; IfNot on a trigger passes that
    // first test and fails the second.
    if (numeric != (type == Type::Float) || (type == Type::Trigger && condition.mode != Mode::If))
        Fail(j, fmt::format("mode {} does not suit parameter \"{}\"", mode, name));
    return condition;
}
} // namespace

int AnimatorController::ParameterIndex(std::string_view name) const {
    return IndexByName(parameters, name);
}
int AnimatorController::StateIndex(std::string_view name) const {
    return IndexByName(states, name);
}
int AnimatorController::ClipIndex(std::string_view name) const {
    return IndexByName(clips, name);
}

void from_json(const Json& j, AnimatorController& c) {
    // Clears what the target held before, as the lists below are appended to.
    c = AnimatorController();
    for (const Json& p : j.value("parameters", Json::array())) {
        AnimatorController::Parameter parameter;
        parameter.name = p.at("name").get<std::string>();
        parameter.type = ParameterType(p.at("type"));
        // All types are stored as a float: true becomes 1 and false 0, which the animator tests
        // against 0.
        if (p.contains("default"))
            parameter.defaultValue = p.at("default").is_boolean() ? (p.at("default").get<bool>() ? 1.f : 0.f)
                                                                  : p.at("default").get<float>();
        // Tested before the parameter is added; afterwards it would find itself.
        if (c.ParameterIndex(parameter.name) >= 0)
            Fail(p, fmt::format("parameter \"{}\" twice", parameter.name));
        c.parameters.push_back(std::move(parameter));
    }
    Read(j, "clips", c.clips);
    // Required, unlike parameters and transitions, which may be left out: at() throws when the key
    // is missing.
    for (const Json& s : j.at("states")) {
        AnimatorController::State state;
        state.name = s.at("name").get<std::string>();
        std::string clip = s.at("clip").get<std::string>();
        state.clip = c.ClipIndex(clip);
        if (state.clip < 0) Fail(s, fmt::format("state \"{}\" plays unknown clip \"{}\"", state.name, clip));
        Read(s, "speed", state.speed);
        if (s.contains("speedParameter")) {
            std::string name = s.at("speedParameter").get<std::string>();
            // The parameter multiplies the playback rate, so a bool or trigger is refused here.
            state.speedParameter = c.ParameterIndex(name);
            if (state.speedParameter < 0 || c.parameters[static_cast<size_t>(state.speedParameter)].type !=
                                                AnimatorController::Parameter::Type::Float)
                Fail(s, fmt::format("speed parameter \"{}\" is no float parameter", name));
        }
        if (c.StateIndex(state.name) >= 0) Fail(s, fmt::format("state \"{}\" twice", state.name));
        c.states.push_back(std::move(state));
    }
    if (c.states.empty()) Fail(j, "an animator controller needs a state");
    // Without the key, the default that AnimatorController itself sets stays in place.
    if (j.contains("defaultState")) {
        std::string name = j.at("defaultState").get<std::string>();
        c.defaultState = c.StateIndex(name);
        if (c.defaultState < 0) Fail(j, fmt::format("unknown default state \"{}\"", name));
    }
    for (const Json& t : j.value("transitions", Json::array())) {
        AnimatorController::Transition transition;
        std::string from = t.at("from").get<std::string>(), to = t.at("to").get<std::string>();
        // "Any" is a reserved word as a source only; as a target it is looked up like any other
        // state name.
        transition.from = from == "Any" ? AnimatorController::Transition::AnyState : c.StateIndex(from);
        transition.to = c.StateIndex(to);
        // Tests the text as well as the index, so the number behind AnyState cannot be mistaken
        // for a failed lookup.
        if (from != "Any" && transition.from < 0) Fail(t, fmt::format("unknown state \"{}\"", from));
        if (transition.to < 0) Fail(t, fmt::format("unknown state \"{}\"", to));
        for (const Json& condition : t.value("conditions", Json::array()))
            transition.conditions.push_back(ReadCondition(condition, c));
        if (t.contains("exitTime")) {
            transition.hasExitTime = true;
            // Measured in plays of the source state's clip: 1.5 means halfway through the second
            // loop.
            transition.exitTime = t.at("exitTime").get<float>();
        }
        Read(t, "canTransitionToSelf", transition.canTransitionToSelf);
        // It would be taken again on every frame.
        if (transition.conditions.empty() && !transition.hasExitTime)
            Fail(t, fmt::format("the transition {} → {} needs a condition or an exit time", from, to));
        c.transitions.push_back(std::move(transition));
    }
}

} // namespace Orvane::Platform
