#include "platform/animation/AnimationEvents.h"

#include <map>
#include <memory>
#include <vector>

namespace Orvane::Platform {

namespace {
using Receiver = std::function<bool(SceneObject&, const AnimationEvent&)>;
struct Registered {
    std::type_index type;
    // Shared, so that a dispatch keeps the receivers it calls while one of them registers others.
    std::shared_ptr<const Receiver> receiver;
};
using Receivers = std::map<std::string, std::vector<Registered>, std::less<>>;
Receivers& Registry() {
    static Receivers receivers;
    return receivers;
}
} // namespace

void AnimationEvents::Add(std::string function, std::type_index type, Receiver receiver) {
    auto shared = std::make_shared<const Receiver>(std::move(receiver));
    auto& list = Registry()[std::move(function)];
    for (Registered& r : list)
        if (r.type == type) {
            r.receiver = std::move(shared);
            return;
        }
    list.push_back({type, std::move(shared)});
}

bool AnimationEvents::Dispatch(SceneObject& object, const AnimationEvent& event) {
    auto it = Registry().find(event.function);
    if (it == Registry().end()) return false;
    bool found = false;
    // The receivers of this dispatch are those registered when it began; registering more
    // during it neither adds to them nor takes the running one away. Indexing, as registering
    // may grow the list.
    const auto& list = it->second;
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        if (!object.Alive()) break;
        std::shared_ptr<const Receiver> receiver = list[i].receiver;
        found = (*receiver)(object, event) || found;
    }
    return found;
}

} // namespace Orvane::Platform
