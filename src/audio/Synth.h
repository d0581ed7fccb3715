#pragma once

#include <cstdint>
#include <vector>

namespace Orvane {

// A mono sample buffer and the few building blocks the game's sounds are made of: enveloped tones,
// filtered noise, plucked strings, filters and level control. Every sound is made at start-up from
// these, so the game ships no audio files.
class Synth {
public:
    enum class Wave { Sine, Triangle, SoftSquare };

    // A tone's loudness over its life: linear attack, then exponential decay with time constant
    // `decay` seconds (0 holds), then a linear release over the last `release` seconds.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.f;
        float release = 0.01f;
    };

    Synth(float seconds, int sampleRate);

    int SampleRate() const { return sampleRate; }
    std::vector<float>& Samples() { return samples; }
    const std::vector<float>& Samples() const { return samples; }
    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }

    // Adds a tone whose frequency glides exponentially from `freq` to `endFreq` over its length.
    // Writes past the end wrap to the start when `wrap` is set, so loops stay seamless.
    void Tone(float start, float length, float freq, float gain, Envelope env, Wave wave = Wave::Sine,
              float endFreq = 0.f, bool wrap = false);
    // A bell-like tone: a few inharmonic partials, the higher ones dying sooner.
    void Bell(float start, float freq, float gain, float decay);
    // A plucked string (a delay line that loses its highs), soft and warm.
    void Pluck(float start, float length, float freq, float gain, uint32_t seed);
    // Noise through a band of one-pole filters (`lowCut`..`highCut` Hz) under an envelope.
    void Noise(float start, float length, float gain, Envelope env, float lowCut, float highCut,
               uint32_t seed, bool wrap = false);

    // One-pole filters over the whole buffer. `circular` warms the filter on the buffer's own end,
    // so a looping buffer has no seam.
    void LowPass(float cutoff, bool circular = false);
    void HighPass(float cutoff, bool circular = false);
    // Linear fades at both ends.
    void FadeEdges(float in, float out);
    // Swells the level `cycles` times over the buffer, between 1 and 1 - `depth`; whole cycles
    // keep a loop seamless.
    void Modulate(float cycles, float depth);
    // Scales so that the highest absolute sample is `peak` (0..1).
    void Normalize(float peak);
    void Gain(float gain);
    // Adds another buffer (same rate) starting at `start` seconds, scaled by `gain`.
    void Mix(const Synth& other, float start, float gain);

    float Peak() const;
    float Rms() const;

    // A small deterministic generator, kept apart from the game's shared one so that making
    // sounds never shifts the random sequence a level is generated from.
    class Rng {
    public:
        explicit Rng(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
        uint32_t Next();
        // Uniform in [0, 1).
        float Value();
        float Range(float min, float max) { return min + (max - min) * Value(); }
        int Range(int min, int max);

    private:
        uint32_t state;
    };

private:
    int Index(float seconds) const;
    std::vector<float> samples;
    int sampleRate;
};

} // namespace Orvane
