#include "audio/SoundEmitter.h"

#include "core/Utils.h"
#include "platform/audio/AudioClips.h"
#include "platform/scene/SceneReferences.h"

namespace Orvane {

using namespace Platform;

void SoundEmitter::OnCreate() {
    if (!source) source = GetComponent<AudioSource>();
    if (playOnAwake) Play();
}

void SoundEmitter::Play() {
    // Nothing to play is not a fault of the caller (a footstep, a tick): it stays quiet.
    if (!source || clips.empty()) return;
    if (source->IsPlaying()) source->Stop();
    source->pitch = Utils::RandomRange(pitchRange);
    source->clip = Utils::RandomElement(clips);
    source->Play();
}

void from_json(const Json& j, SoundEmitter& emitter) {
    Read(j, "source", emitter.source);
    Read(j, "pitchRange", emitter.pitchRange);
    Read(j, "clips", emitter.clips);
    Read(j, "playOnAwake", emitter.playOnAwake);
}

} // namespace Orvane
