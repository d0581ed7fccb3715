/*
 * Keeps a list of the enabled ambient zones and switches each one between silent and heard.
 * SetActive lets only a change through to Activate or Deactivate, which set the flag and the
 * effects at once and leave the volume to a fade running over the next frames. Scene data fills a
 * zone's fields through from_json, where effects are looked up as live components.
 */
#include "audio/AudioSpace.h"

#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneReferences.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane {

using namespace Platform;

std::vector<AudioSpace*> AudioSpace::AudioSpaces;

void AudioSpace::OnCreate() {
    if (!source) source = GetComponent<AudioSource>();
}

void AudioSpace::OnEnable() {
    AudioSpaces.push_back(this);
}

void AudioSpace::OnDisable() {
    std::erase(AudioSpaces, this);
}

void AudioSpace::SetActive(bool value) {
    if (value == active) return;
    if (value)
        Activate();
    else
        Deactivate();
}

bool AudioSpace::InBounds(const glm::vec3& position) const {
    if (global) return true;
    // A copy, since adding the position to the member would shift the box further with every call.
    Bounds placed = bounds;
    placed.center += GetTransform().Position();
    return placed.Contains(position);
}

void AudioSpace::Activate() {
    active = true;
    SwitchEffects(true);
    FadeTo(volume);
}

void AudioSpace::Deactivate() {
    active = false;
    SwitchEffects(false);
    FadeTo(0.f);
}

void AudioSpace::SwitchEffects(bool on) {
    for (const auto& effect : effects)
        if (effect) effect->SetEnabled(on);
}

void AudioSpace::FadeTo(float target) {
    if (!source) return;
    // A fade still running would fight the new one over the volume.
    StopSequence(fade);
    fade = StartSequence(Fade(target));
}

// Linear over real time, so a zone still changes while the game is paused.
Sequence AudioSpace::Fade(float target) {
    // Starting from the present volume keeps a reversed fade free of jumps: cut off at 0.075 on
    // the way to 0.15, it goes from 0.075 to 0 over the full half second.
    const float from = source->volume;
    const float start = Time::UnscaledTime();
    for (;;) {
        co_await Wait::NextFrame{};
        // The source may have gone during the wait.
        if (!source) co_return;
        // The clamp keeps a late frame from overshooting the target: 0.6 seconds in, 1.2 becomes
        // 1.
        float t = std::clamp((Time::UnscaledTime() - start) / FadeDuration, 0.f, 1.f);
        source->volume = from + (target - from) * t;
        if (t >= 1.f) co_return;
    }
}

namespace {
// An effect is a reference to an object, meaning its first component, or
// {"object": reference, "component": "TypeName"}.
Ref<Component> ReadEffect(const Json& j) {
    if (j.is_object()) {
        SceneObject* object = SceneReferences::Resolve(j.at("object"));
        const auto name = j.at("component").get<std::string>();
        const ComponentTypes::Entry* type = ComponentTypes::Find(name);
        if (!type) throw DataError(fmt::format("unknown component type \"{}\"", name));
        Component* component = type->find(*object);
        if (!component) throw DataError(fmt::format("object \"{}\" has no {}", object->Name(), name));
        return component;
    }
    SceneObject* object = SceneReferences::Resolve(j);
    if (object->Components().empty() || !object->Components().front())
        throw DataError(fmt::format("object \"{}\" has no component", object->Name()));
    return object->Components().front().get();
}
} // namespace

void from_json(const Json& j, AudioSpace& space) {
    Read(j, "source", space.source);
    Read(j, "global", space.global);
    Read(j, "volume", space.volume);
    Read(j, "priority", space.priority);
    Read(j, "bounds", space.bounds);
    Read(j, "active", space.active);
    // Without the key the list stays as it is; with it the list is replaced, and an empty array
    // clears it.
    if (auto it = j.find("effects"); it != j.end()) {
        space.effects.clear();
        for (const auto& effect : *it)
            space.effects.push_back(ReadEffect(effect));
    }
}

} // namespace Orvane
