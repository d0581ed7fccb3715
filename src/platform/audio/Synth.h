#pragma once

#include "platform/audio/Audio.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::Platform {

// Makes short sound effects from tones and noise, each shaped by an attack-and-decay envelope,
// mixed into one mono buffer. Every call adds to what is there.
class Synth {
public:
    enum class Wave { Sine, Triangle, Square, Saw };

    // Linear rise over `attack` seconds, then exponential fall with time constant `decay`
    // (the level drops to 37 % every `decay` seconds), faded to silence at the layer's end.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.1f;
    };

    explicit Synth(float seconds, int sampleRate = 44100);

    // A tone gliding from `startHz` to `endHz` (exponentially), between `from` and `to` seconds.
    Synth& Tone(float startHz, float endHz, float amplitude, Envelope envelope, float from = 0.f,
                float to = -1.f, Wave wave = Wave::Sine);
    // White noise through a low-pass filter at `cutoffHz` (0 leaves it unfiltered).
    Synth& Noise(float amplitude, float cutoffHz, Envelope envelope, float from = 0.f, float to = -1.f,
                 uint32_t seed = 1);
    // Scales the whole buffer so that its loudest sample is `peak`.
    Synth& Normalize(float peak);

    const std::vector<float>& Samples() const { return samples; }
    std::shared_ptr<AudioClip> Clip(std::string name) const;

    static float Peak(const std::vector<float>& samples);
    static float Rms(const std::vector<float>& samples);

private:
    // The sample range of [from, to) seconds, `to` < 0 meaning the end.
    std::pair<size_t, size_t> Span(float from, float to) const;
    float Gain(const Envelope& envelope, float t, float length) const;

    int sampleRate;
    std::vector<float> samples;
};

} // namespace Orvane::Platform
