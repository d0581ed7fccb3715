#pragma once

#include "platform/base/ClassState.h"
#include "platform/scene/Object.h"

namespace Orvane {

// The one form of a scene singleton: the component that claims the place (usually while it is
// enabled) is `Instance()` until it gives the place back or is destroyed, and every test world
// clears the place through `ClassState::ResetAll()`. T may be an interface of the component.
template <class T> class SceneSingleton {
public:
    static T* Instance() { return instance.Get(); }

protected:
    static void SetInstance(T* value) {
        // Naming the reset here makes it part of every program that uses the singleton.
        (void)&reset;
        instance = value;
    }
    // Gives the place back only when `self` holds it.
    static void Release(const T* self) {
        if (instance.Get() == self) instance = nullptr;
    }

private:
    static inline Platform::Ref<T> instance;
    static inline Platform::ClassState reset{[] { instance = nullptr; }};
};

} // namespace Orvane
