#pragma once

#include "platform/resources/Json.h"
#include "platform/scene/Component.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvane::Platform {

// Sound data: mono or interleaved samples in [-1, 1].
class AudioClip {
public:
    using Maker = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100, int channels = 1);
    // A mono clip of `frames` samples that `make` works out the first time they are needed: its
    // length is known at once, so a scene can be built (and a headless run played) without the
    // synthesis.
    AudioClip(std::string name, size_t frames, int sampleRate, Maker make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    // A clip that has a length but no samples (placeholders, tests).
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);

    const std::string& Name() const { return name; }
    float Length() const { return length; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    // Makes them first if they are not yet there; safe from several threads.
    const std::vector<float>& Samples() const;
    // The samples are there: asking for them costs nothing.
    bool Ready() const { return ready.load(std::memory_order_acquire); }

private:
    std::string name;
    mutable std::vector<float> samples;
    int sampleRate;
    int channels;
    size_t frames;
    float length;
    Maker make;
    mutable std::once_flag made;
    mutable std::atomic<bool> ready{true};
};

// Plays a clip from its object's position (spatialBlend 1) or everywhere alike (0).
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    float pitch = 1.f;
    float spatialBlend = 0.f;
    bool loop = false;
    bool playOnEnable = false;
    // The mixer group this source is routed through ("Master", "Music", "Effects").
    std::string outputGroup = "Master";

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return playing && !paused; }
    // Seconds into the clip.
    float Position() const { return position; }
    bool Paused() const { return playing && paused; }
    // Counts the calls of Play, so a sound device can tell a restart from a sound going on.
    uint32_t PlayCount() const { return plays; }

    // The sources taking part in frames.
    static const std::vector<AudioSource*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool playing = false;
    bool paused = false;
    float position = 0.f;
    uint32_t plays = 0;
};

// The listener's master volume in [0, 1].
class AudioListener : public Component {
public:
    static float Volume();
    static void SetVolume(float volume);
    // The enabled listener that hears the scene (the first one enabled).
    static AudioListener* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Exposed mixer parameters, "volume" in decibels among them. Loaded as the resource "Mixer".
class AudioMixer {
public:
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    // The linear gain the exposed "volume" parameter gives (0 dB = 1).
    float Gain() const;

private:
    friend void from_json(const Json& j, AudioMixer& mixer);
    std::map<std::string, float> parameters{{"volume", 0.f}};
};

void from_json(const Json& j, AudioMixer& mixer);

} // namespace Orvane::Platform
