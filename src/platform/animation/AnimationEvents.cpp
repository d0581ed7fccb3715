#include "platform/animation/AnimationEvents.h"

#include <map>
#include <vector>

namespace Orvane::Platform {

namespace {
using Receivers = std::map<
    std::string,
    std::vector<std::pair<std::type_index, std::function<bool(SceneObject&, const AnimationEvent&)>>>,
    std::less<>>;
Receivers& Registry() {
    static Receivers receivers;
    return receivers;
}
} // namespace

void AnimationEvents::Add(std::string function, std::type_index type, Receiver receiver) {
    auto& list = Registry()[std::move(function)];
    for (auto& [t, r] : list)
        if (t == type) {
            r = std::move(receiver);
            return;
        }
    list.emplace_back(type, std::move(receiver));
}

bool AnimationEvents::Dispatch(SceneObject& object, const AnimationEvent& event) {
    auto it = Registry().find(event.function);
    if (it == Registry().end()) return false;
    bool found = false;
    // A copy: a receiver may register further operations.
    auto list = it->second;
    for (auto& [type, receiver] : list) {
        if (!object.Alive()) break;
        found = receiver(object, event) || found;
    }
    return found;
}

} // namespace Orvane::Platform
