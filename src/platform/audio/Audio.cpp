/*
 * Keeps the playback state of sounds without touching a sound device. Sources and listeners enter
 * static lists while they are enabled, and a playing source moves its own position on each update,
 * ending or wrapping at the clip's length. That length is known even for clips whose samples are
 * made on first use or do not exist, so timing never waits for synthesis.
 */
#include "platform/audio/Audio.h"

#include "platform/base/Log.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Platform {

namespace {
float listenerVolume = 1.f;
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
} // namespace

// The initialisers of frames and length read the members samples and channels, so those must stay
// declared before them. 88200 stereo samples at 44100 give 44100 frames and a length of 1 s.
AudioClip::AudioClip(std::string n, std::vector<float> s, int rate, int ch)
    : name(std::move(n)), samples(std::move(s)), sampleRate(rate), channels(std::max(1, ch)),
      frames(samples.size() / static_cast<size_t>(channels)),
      length(rate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(rate * channels) : 0.f) {}

AudioClip::AudioClip(std::string n, size_t count, int rate, Maker maker)
    : name(std::move(n)), sampleRate(rate), channels(1), frames(count),
      length(rate > 0 ? static_cast<float>(count) / static_cast<float>(rate) : 0.f), make(std::move(maker)) {
    ready.store(!make, std::memory_order_release);
}

const std::vector<float>& AudioClip::Samples() const {
    // The acquire load in Ready pairs with the release store below: a thread that sees true also
    // sees the finished samples and can skip the once flag.
    if (Ready()) return samples;
    // Other callers block here until the first has finished. If the recipe throws, the flag stays
    // unset and the next call tries again.
    std::call_once(made, [this] {
        samples = make();
        // The length was promised before the samples existed; a recipe that does not keep the
        // promise is cut or padded to it, so what was timed by it stays right.
        if (samples.size() != frames) {
            Log::Error("Sound clip \"{}\" came out {} samples long instead of {}", name, samples.size(),
                       frames);
            samples.resize(frames, 0.f);
        }
        ready.store(true, std::memory_order_release);
    });
    return samples;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<float>{}, 44100, 1);
    clip->length = seconds;
    return clip;
}

void AudioSource::Play() {
    // Counted even without a clip or when already playing, since each call means a start from the
    // beginning.
    ++plays;
    playing = clip != nullptr;
    paused = false;
    position = 0.f;
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    position = 0.f;
}

void AudioSource::Pause() {
    // Pausing a stopped source leaves it unpaused.
    paused = playing;
}
void AudioSource::UnPause() {
    paused = false;
}

const std::vector<AudioSource*>& AudioSource::Enabled() {
    return Sources();
}

void AudioSource::OnEnable() {
    Sources().push_back(this);
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
    std::erase(Sources(), this);
}

void AudioSource::OnUpdate() {
    if (!IsPlaying() || !clip) return;
    // Sound runs on the real clock: pausing the game through the time scale does not stop it.
    position += Time::UnscaledDeltaTime() * std::max(0.f, pitch);
    if (position < clip->Length()) return;
    // A 2 s loop at 2.1 s goes on at 0.1 s. A looping clip without length ends like any other,
    // which avoids a remainder by zero.
    if (loop && clip->Length() > 0.f) {
        position = std::fmod(position, clip->Length());
    } else {
        playing = false;
        position = 0.f;
    }
}

float AudioListener::Volume() {
    return listenerVolume;
}
void AudioListener::SetVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.f, 1.f);
}
AudioListener* AudioListener::Main() {
    return Listeners().empty() ? nullptr : Listeners().front();
}
void AudioListener::OnEnable() {
    Listeners().push_back(this);
}
void AudioListener::OnDisable() {
    std::erase(Listeners(), this);
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    auto it = parameters.find(name);
    // Unknown names are refused rather than added; only from_json brings in new ones.
    if (it == parameters.end()) return false;
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    auto it = parameters.find(name);
    if (it == parameters.end()) return false;
    value = it->second;
    return true;
}

float AudioMixer::Gain() const {
    // The entry is there from construction and nothing removes it, so at() finds it.
    float db = parameters.at("volume");
    // -20 dB gives 0.1; from -80 dB down the result is exactly zero instead of a faint remainder.
    return db <= -80.f ? 0.f : std::pow(10.f, db / 20.f);
}

// {"parameters": {"volume": 0}}
void from_json(const Json& j, AudioMixer& mixer) {
    if (j.contains("parameters"))
        for (const auto& [name, value] : j.at("parameters").items())
            mixer.parameters[name] = value.get<float>();
}

} // namespace Orvane::Platform
