/*
 * Plays sounds by id on a single source, so starting one replaces whatever was playing. The
 * shorter PlaySound overloads fill in pitch and volume from the sound's entry and end in the full
 * one, which decides whether the request may play. OnUpdate runs down the cooldowns that this
 * sets.
 */
#include "audio/SoundContainer.h"

#include "platform/audio/AudioClips.h"
#include "platform/base/Random.h"
#include "platform/scene/SceneReferences.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane {

using namespace Platform;

void SoundContainer::OnCreate() {
    if (!source) source = GetComponent<AudioSource>();
}

void SoundContainer::OnUpdate() {
    // Game time: while the game is paused the intervals hold too.
    const float dt = Time::DeltaTime();
    for (Sound& sound : sounds)
        if (sound.cooldown > 0.f) sound.cooldown -= dt;
}

// With duplicate ids the first entry wins. The pointer is valid only until the list changes.
SoundContainer::Sound* SoundContainer::Find(std::string_view id) {
    auto it = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.id == id; });
    return it == sounds.end() ? nullptr : &*it;
}

void SoundContainer::PlaySound(std::string_view id) {
    const Sound* sound = Find(id);
    if (!sound) return;
    // A pitch of 1 with a range of 0.1 gives something between 0.9 and 1.1.
    PlaySound(id, sound->pitch + Random::Range(-sound->pitchRange, sound->pitchRange), sound->volume);
}

void SoundContainer::PlaySound(std::string_view id, float pitch) {
    const Sound* sound = Find(id);
    if (!sound) return;
    PlaySound(id, pitch, sound->volume);
}

void SoundContainer::PlaySound(std::string_view id, float pitch, float volume) {
    Sound* sound = Find(id);
    if (!sound || !source) return;
    // Equal priority may cut in; with 2 playing, 1 is refused and 2 or 3 gets through. Once the
    // source is silent, lastPriority no longer matters.
    if (source->IsPlaying() && sound->priority < lastPriority) return;
    if (sound->clips.empty()) return;
    if (sound->cooldown > 0.f) return;
    // Set after all the checks, so a refused request does not restart the wait.
    sound->cooldown = sound->delay;
    const auto& clip =
        sound->clips[static_cast<size_t>(Random::Range(0, static_cast<int>(sound->clips.size())))];
    lastPriority = sound->priority;
    source->Stop();
    source->volume = volume;
    source->pitch = pitch;
    source->clip = clip;
    source->Play();
}

bool SoundContainer::IsPlaying() const {
    return source && source->IsPlaying();
}

void SoundContainer::StopSound() {
    if (source) source->Stop();
}

void from_json(const Json& j, SoundContainer::Sound& sound) {
    Read(j, "id", sound.id);
    Read(j, "priority", sound.priority);
    Read(j, "volume", sound.volume);
    Read(j, "pitch", sound.pitch);
    Read(j, "pitchRange", sound.pitchRange);
    Read(j, "delay", sound.delay);
    Read(j, "clips", sound.clips);
    Read(j, "cooldown", sound.cooldown);
}

void from_json(const Json& j, SoundContainer& container) {
    Read(j, "sounds", container.sounds);
    Read(j, "source", container.source);
}

} // namespace Orvane
