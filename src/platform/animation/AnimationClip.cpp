/*
 * Loads clips and their events from JSON, refuses timings that playback could not use and leaves
 * the events in time order.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <fmt/format.h>

namespace Orvane::Platform {

void from_json(const Json& j, AnimationEvent& event) {
    event.time = j.at("time").get<float>();
    event.function = j.at("function").get<std::string>();
    Read(j, "int", event.intParameter);
    Read(j, "float", event.floatParameter);
    Read(j, "string", event.stringParameter);
    if (event.function.empty())
        throw Json::type_error::create(302, "an animation event needs a function", &j);
}

void from_json(const Json& j, AnimationClip& clip) {
    clip.name = j.at("name").get<std::string>();
    Read(j, "length", clip.length);
    Read(j, "loop", clip.loop);
    Read(j, "events", clip.events);
    // Written as a negation so that NaN is refused too; playback divides by the length.
    if (!(clip.length > 0.f))
        throw Json::type_error::create(302, fmt::format("clip \"{}\" needs a length above 0", clip.name), &j);
    for (AnimationEvent& e : clip.events) {
        // Both ends count as inside: a clip of 0.8 s takes events at 0 and at 0.8.
        if (e.time < 0.f || e.time > clip.length)
            throw Json::type_error::create(
                302, fmt::format("event \"{}\" of clip \"{}\" lies outside the clip", e.function, clip.name),
                &j);
        e.clip = clip.name;
    }
    // Stable, so events at the same time keep their order in the JSON.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

} // namespace Orvane::Platform
