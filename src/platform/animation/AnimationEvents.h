#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <string>
#include <typeindex>

namespace Orvane::Platform {

// The operations animation events may call, by function name and component type: an event
// "Hit" on an animated object calls the "Hit" operation of every component of that object whose
// type registered one.
class AnimationEvents {
public:
    template <class T>
    static void Register(std::string function, std::function<void(T&, const AnimationEvent&)> call) {
        Add(std::move(function), std::type_index(typeid(T)),
            [call = std::move(call)](SceneObject& o, const AnimationEvent& e) {
                bool found = false;
                o.ForEachComponent<T>([&](T& c) {
                    found = true;
                    call(c, e);
                });
                return found;
            });
    }
    // An operation without arguments.
    template <class T> static void Register(std::string function, void (T::*method)()) {
        Register<T>(std::move(function), std::function<void(T&, const AnimationEvent&)>(
                                             [method](T& c, const AnimationEvent&) { (c.*method)(); }));
    }

    // Calls the event's operation on the object's components; false when none of them has it.
    static bool Dispatch(SceneObject& object, const AnimationEvent& event);

private:
    using Receiver = std::function<bool(SceneObject&, const AnimationEvent&)>;
    // Registering a type's operation again replaces it, so set-ups may run twice.
    static void Add(std::string function, std::type_index type, Receiver receiver);
};

} // namespace Orvane::Platform
