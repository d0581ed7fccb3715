/*
 * Builds a long mono sound in one float buffer whose length is fixed at construction. Layers are
 * summed in without clipping, then the filters, swell, fades and gain rewrite that buffer in
 * place. The order of calls therefore matters: a peak set by Normalize holds only until something
 * else changes the samples. Clip builds a one-channel clip and leaves the buffer as it was.
 */
#include "platform/audio/Mixdown.h"

#include "platform/audio/Synth.h"
#include "platform/base/Math.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

using namespace Platform;

namespace {
// The share of the gap to the input that the filter closes per sample: 1400 Hz at a rate of 22050
// gives about 0.33.
float OnePole(float cutoffHz, int rate) {
    return 1.f - std::exp(-2.f * Mathf::Pi * cutoffHz / static_cast<float>(rate));
}
} // namespace

Mixdown::Mixdown(float seconds, int rate)
    : samples(static_cast<size_t>(std::max(0.f, seconds) * static_cast<float>(rate)), 0.f),
      sampleRate(std::max(1, rate)) {}

void Mixdown::Add(const std::vector<float>& layer, float at, float gain, bool wrap) {
    const size_t n = samples.size();
    // An empty buffer must leave here, or the modulo below would divide by zero.
    if (n == 0) return;
    const auto first = static_cast<size_t>(std::max(0.f, at) * static_cast<float>(sampleRate));
    for (size_t i = 0; i < layer.size(); ++i) {
        size_t k = first + i;
        if (k >= n) {
            if (!wrap) break;
            // Modulo lets a layer longer than the buffer go round repeatedly: with n = 100, k =
            // 205 lands on 5.
            k %= n;
        }
        samples[k] += gain * layer[i];
    }
}

void Mixdown::Add(const Synth& layer, float at, float gain, bool wrap) {
    Add(layer.Samples(), at, gain, wrap);
}

void Mixdown::LowPass(float cutoffHz, bool circular) {
    const float a = OnePole(cutoffHz, sampleRate);
    float y = 0.f;
    // The extra pass changes no sample; it only settles `y`, so the real pass starts from the
    // end's state.
    if (circular)
        for (float x : samples)
            y += a * (x - y);
    for (float& x : samples) {
        y += a * (x - y);
        x = y;
    }
}

void Mixdown::HighPass(float cutoffHz, bool circular) {
    const float a = OnePole(cutoffHz, sampleRate);
    float y = 0.f;
    if (circular)
        for (float x : samples)
            y += a * (x - y);
    for (float& x : samples) {
        y += a * (x - y);
        // What the low-pass follows is taken away, leaving the faster movement.
        x -= y;
    }
}

void Mixdown::Swell(float cycles, float depth) {
    const double n = static_cast<double>(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // A cosine, so the level is full at both ends.
        double c = std::cos(2.0 * Mathf::Pi * cycles * static_cast<double>(i) / n);
        // Halfway through a cycle `c` is -1, so a depth of 0.3 scales the sample by 0.7.
        samples[i] *= 1.f - depth * static_cast<float>(0.5 - 0.5 * c);
    }
}

void Mixdown::FadeEdges(float in, float out) {
    const size_t n = samples.size();
    // Both fades are capped at the buffer's length; where they overlap, their factors multiply.
    const size_t fadeIn = std::min(n, static_cast<size_t>(in * static_cast<float>(sampleRate)));
    const size_t fadeOut = std::min(n, static_cast<size_t>(out * static_cast<float>(sampleRate)));
    for (size_t i = 0; i < fadeIn; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

void Mixdown::Normalize(float peak) {
    float loudest = Synth::Peak(samples);
    // A silent buffer is left alone, which avoids dividing by zero.
    if (loudest > 0.f) Gain(peak / loudest);
}

void Mixdown::Gain(float gain) {
    for (float& x : samples)
        x *= gain;
}

std::shared_ptr<AudioClip> Mixdown::Clip(std::string name) const {
    return std::make_shared<AudioClip>(std::move(name), samples, sampleRate, 1);
}

} // namespace Orvane
