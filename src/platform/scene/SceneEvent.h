#pragma once

#include "platform/base/Event.h"
#include "platform/resources/Json.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneReferences.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Platform {

// The operations that scene events may call, per component type ("SceneObject" for the object
// itself): SetActive, KillBlock, NextStepCheck, ...
class SceneCalls {
public:
    using Call = std::function<void(SceneObject& target, const Json& argument)>;

    static void Register(std::string typeName, std::string callName, Call call);
    // The type must be registered with ComponentTypes; the call runs on the target's component.
    template <class T> static void Register(std::string callName, std::function<void(T&, const Json&)> call) {
        const auto* type = ComponentTypes::Of<T>();
        if (!type) throw std::logic_error("scene calls need a registered component type");
        Register(type->name, std::move(callName),
                 [call = std::move(call)](SceneObject& target, const Json& arg) {
                     if (T* c = target.GetComponent<T>()) call(*c, arg);
                 });
    }
    static const Call* Find(std::string_view typeName, std::string_view callName);
};

// An event configured in a level file: bindings of a target object, a named call and a fixed
// argument, plus listeners added at run time.
template <class... Args> class SceneEvent {
public:
    struct Binding {
        Ref<SceneObject> target;
        std::string type = "SceneObject";
        std::string call;
        Json argument;
        const SceneCalls::Call* resolved = nullptr;
    };

    void Invoke(Args... args) const {
        for (const Binding& b : bindings)
            if (b.target && b.resolved) (*b.resolved)(*b.target, b.argument);
        runtime.Invoke(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // True when no binding set in the scene has a target; run-time listeners don't count.
    bool IsNull() const {
        for (const Binding& b : bindings)
            if (b.target) return false;
        return true;
    }

    Event<Args...>& Listeners() { return runtime; }
    std::vector<Binding>& Bindings() { return bindings; }
    const std::vector<Binding>& Bindings() const { return bindings; }

    void AddBinding(SceneObject& target, std::string type, std::string call, Json argument = {}) {
        Binding b{Ref<SceneObject>(target), std::move(type), std::move(call), std::move(argument)};
        b.resolved = SceneCalls::Find(b.type, b.call);
        if (!b.resolved) throw std::invalid_argument("unknown scene call " + b.type + "." + b.call);
        bindings.push_back(std::move(b));
    }

private:
    std::vector<Binding> bindings;
    Event<Args...> runtime;
};

// [{"target": "Door", "type": "SceneObject", "call": "SetActive", "argument": false}, ...]
// A binding whose target is null is kept, as an event with no live target.
template <class... Args> void from_json(const Json& j, SceneEvent<Args...>& event) {
    if (!j.is_array()) throw Json::type_error::create(302, "expected an array of event bindings", &j);
    event.Bindings().clear();
    for (const auto& item : j) {
        typename SceneEvent<Args...>::Binding b;
        if (item.contains("target")) from_json(item.at("target"), b.target);
        Read(item, "type", b.type);
        b.call = item.at("call").get<std::string>();
        Read(item, "argument", b.argument);
        b.resolved = SceneCalls::Find(b.type, b.call);
        if (!b.resolved)
            throw Json::type_error::create(302, fmt::format("unknown scene call {}.{}", b.type, b.call),
                                           &item);
        event.Bindings().push_back(std::move(b));
    }
}

} // namespace Orvane::Platform
