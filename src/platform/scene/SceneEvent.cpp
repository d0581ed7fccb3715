/*
 * Maps a type name and a call name to the function that runs on a target object. The table is made
 * on first use, with SetActive already in it.
 */
#include "platform/scene/SceneEvent.h"

#include <map>

namespace Orvane::Platform {

namespace {
using Key = std::pair<std::string, std::string>;
std::map<Key, SceneCalls::Call>& Registry() {
    static std::map<Key, SceneCalls::Call> registry = [] {
        std::map<Key, SceneCalls::Call> builtIn;
        builtIn[{"SceneObject", "SetActive"}] = [](SceneObject& o, const Json& arg) {
            o.SetActive(arg.get<bool>());
        };
        return builtIn;
    }();
    return registry;
}
} // namespace

void SceneCalls::Register(std::string typeName, std::string callName, Call call) {
    // Registering a pair again assigns into the same map node, so pointers Find gave out stay
    // valid and run the new call.
    Registry()[{std::move(typeName), std::move(callName)}] = std::move(call);
}

const SceneCalls::Call* SceneCalls::Find(std::string_view typeName, std::string_view callName) {
    auto it = Registry().find({std::string(typeName), std::string(callName)});
    return it == Registry().end() ? nullptr : &it->second;
}

} // namespace Orvane::Platform
