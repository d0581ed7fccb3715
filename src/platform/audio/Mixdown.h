#pragma once

#include "platform/audio/Audio.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvane::Platform {
class Synth;
}

namespace Orvane {

// Where the long sounds are put together: notes and layers made by the synthesiser are laid into
// one buffer at their times, then filtered and levelled as a whole. Loops wrap what runs past
// their end back to their start and filter circularly, so they repeat without a seam.
class Mixdown {
public:
    Mixdown(float seconds, int sampleRate);

    int SampleRate() const { return sampleRate; }
    const std::vector<float>& Samples() const { return samples; }

    // Lays `layer` in at `at` seconds, scaled by `gain`; past the end it is cut, or wrapped.
    void Add(const std::vector<float>& layer, float at, float gain = 1.f, bool wrap = false);
    void Add(const Platform::Synth& layer, float at, float gain = 1.f, bool wrap = false);

    // One-pole filters over the buffer; `circular` starts them in the state the buffer's own end
    // leaves them in.
    void LowPass(float cutoffHz, bool circular = false);
    void HighPass(float cutoffHz, bool circular = false);
    // The level swells `cycles` times over the buffer between 1 and 1 − `depth` (whole cycles
    // keep a loop seamless).
    void Swell(float cycles, float depth);
    // Linear fades at both ends, in seconds.
    void FadeEdges(float in, float out);
    // Scales so that the loudest sample is `peak`.
    void Normalize(float peak);
    void Gain(float gain);

    std::shared_ptr<Platform::AudioClip> Clip(std::string name) const;

private:
    std::vector<float> samples;
    int sampleRate;
};

} // namespace Orvane
