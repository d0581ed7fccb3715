/*
 * Adds tones and noise into one mono buffer of fixed length. Tone and Noise work alike: Span turns
 * seconds into a sample range, Gain shapes the level at each sample, and the result is summed onto
 * what is already there. Sums are not clipped, so Normalize comes after the last layer. These
 * calls return the object itself and can be chained. Noise depends only on its arguments and the
 * rate, so the same seed repeats the same sound.
 */
#include "platform/audio/Synth.h"

#include "platform/base/Math.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Platform {

namespace {
// Short fades at a layer's ends, so that nothing starts or stops with a click.
constexpr float EdgeFade = 0.004f;
} // namespace

Synth::Synth(float seconds, int rate)
    : sampleRate(std::max(1, rate)),
      samples(static_cast<size_t>(std::max(0.f, seconds) * static_cast<float>(rate))) {}

// Both ends are clamped to the buffer, so a layer reaching past the end is cut; a negative `from`
// counts as 0.
std::pair<size_t, size_t> Synth::Span(float from, float to) const {
    auto index = [&](float t) {
        return std::min(samples.size(),
                        static_cast<size_t>(std::max(0.f, t) * static_cast<float>(sampleRate)));
    };
    return {index(from), to < 0.f ? samples.size() : index(to)};
}

// Three factors multiply: the rise, the decay that begins once the attack is over, and the end
// fade. The fade runs over the layer's last 4 ms, so 2 ms before the end it halves the level. A
// zero attack or decay switches that factor off.
float Synth::Gain(const Envelope& e, float t, float length) const {
    float rise = e.attack > 0.f ? std::min(1.f, t / e.attack) : 1.f;
    float fall = t > e.attack && e.decay > 0.f ? std::exp(-(t - e.attack) / e.decay) : 1.f;
    float tail = std::clamp((length - t) / EdgeFade, 0.f, 1.f);
    return rise * fall * tail;
}

Synth& Synth::Tone(float startHz, float endHz, float amplitude, Envelope envelope, float from, float to,
                   Wave wave) {
    auto [first, last] = Span(from, to);
    float length = static_cast<float>(last - first) / static_cast<float>(sampleRate);
    // Phase is summed sample by sample, so a gliding pitch never jumps within the wave; double
    // keeps rounding from building up over long notes.
    double phase = 0.0;
    for (size_t i = first; i < last; ++i) {
        // Time counts from the layer's start. A glide moves by equal ratios: from 200 to 800 Hz,
        // the halfway point is 400 Hz.
        float t = static_cast<float>(i - first) / static_cast<float>(sampleRate);
        // A steady note needs no glide, and most notes are steady: skip the power per sample.
        float hz =
            startHz == endHz ? startHz : startHz * std::pow(endHz / startHz, length > 0.f ? t / length : 0.f);
        // Counted in cycles, not radians: 441 Hz at a rate of 44100 adds 0.01 per sample.
        phase += static_cast<double>(hz) / sampleRate;
        float p = static_cast<float>(phase - std::floor(phase));
        float v = 0.f;
        switch (wave) {
        case Wave::Sine:
            v = std::sin(2.f * Mathf::Pi * p);
            break;
        case Wave::Triangle:
            // Runs from -1 at p = 0 up to 1 at p = 0.5 and back.
            v = 1.f - 4.f * std::abs(p - 0.5f);
            break;
        case Wave::Square:
            v = p < 0.5f ? 1.f : -1.f;
            break;
        case Wave::Saw:
            v = 2.f * p - 1.f;
            break;
        }
        samples[i] += v * amplitude * Gain(envelope, t, length);
    }
    return *this;
}

Synth& Synth::Noise(float amplitude, float cutoffHz, Envelope envelope, float from, float to, uint32_t seed) {
    auto [first, last] = Span(from, to);
    float length = static_cast<float>(last - first) / static_cast<float>(sampleRate);
    // A factor of 1 makes `filtered` equal the white noise, so no cutoff means no filtering.
    float smoothing =
        cutoffHz > 0.f ? 1.f - std::exp(-2.f * Mathf::Pi * cutoffHz / static_cast<float>(sampleRate)) : 1.f;
    // The xorshift steps below would stay at zero forever from a zero state.
    uint32_t state = seed ? seed : 1;
    float filtered = 0.f;
    for (size_t i = first; i < last; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1.
        float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.f;
        filtered += smoothing * (white - filtered);
        float t = static_cast<float>(i - first) / static_cast<float>(sampleRate);
        samples[i] += filtered * amplitude * Gain(envelope, t, length);
    }
    return *this;
}

Synth& Synth::Normalize(float peak) {
    float loudest = Peak(samples);
    // Silence has no peak to scale from and stays as it is.
    if (loudest > 0.f)
        for (float& s : samples)
            s *= peak / loudest;
    return *this;
}

std::shared_ptr<AudioClip> Synth::Clip(std::string name) const {
    return std::make_shared<AudioClip>(std::move(name), samples, sampleRate, 1);
}

float Synth::Peak(const std::vector<float>& s) {
    float peak = 0.f;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    return peak;
}

float Synth::Rms(const std::vector<float>& s) {
    // With no samples the mean would be 0 / 0.
    if (s.empty()) return 0.f;
    double sum = 0.0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

} // namespace Orvane::Platform
