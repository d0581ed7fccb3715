#pragma once

#include "platform/resources/Json.h"

#include <string>
#include <vector>

namespace Orvane::Platform {

// A point of a clip at which the animation calls the code: `function` names the operation, the
// parameters go with it.
struct AnimationEvent {
    float time = 0.f; // seconds into the clip
    std::string function;
    int intParameter = 0;
    float floatParameter = 0.f;
    std::string stringParameter;
    // Set when fired: the clip it belongs to.
    std::string clip;
};

// A stretch of animation of a given length. We have no skinned meshes, so a clip is its timing:
// its length, whether it loops, and its events.
struct AnimationClip {
    std::string name;
    float length = 1.f; // seconds
    bool loop = false;
    // Sorted by time.
    std::vector<AnimationEvent> events;
};

// {"name": "Mine", "length": 0.8, "loop": true, "events": [{"time": 0.4, "function": "Hit"}]}
void from_json(const Json& j, AnimationEvent& event);
void from_json(const Json& j, AnimationClip& clip);

} // namespace Orvane::Platform
