/*
 * Builds sounds in a buffer of mono samples. Tone, Bell, Pluck, Noise and Mix add to what is
 * already there, so voices are layered by calling them in turn, and nothing limits the sum until
 * Normalize scales it. The filters, fades and Modulate rewrite the whole buffer, so they affect
 * just what was added before them. Times are in seconds and become sample positions through Index.
 * For seamless loops, notes can wrap past the end and filters can run circularly.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Orvane {

namespace {

constexpr float TwoPi = 2.f * std::numbers::pi_v<float>;

// Sine by table look-up: the music holds tens of voices over a minute of samples, and std::sin on
// each of them would make start-up noticeably slower.
constexpr int TableSize = 4096;
// The extra last entry lets SineAt read the neighbour of entry 4095 without a bounds check. The
// table is built on first use.
const std::array<float, TableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, TableSize + 1> t{};
        for (int i = 0; i <= TableSize; ++i)
            t[i] = std::sin(TwoPi * static_cast<float>(i) / TableSize);
        return t;
    }();
    return table;
}

// `phase` in cycles, [0, 1).
float SineAt(float phase) {
    // Interpolates between two entries: a phase of 0.25 gives x = 1024, the top of the sine. A
    // phase of 1 or more would read past the table.
    const auto& table = SineTable();
    float x = phase * TableSize;
    int i = static_cast<int>(x);
    float f = x - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

float WaveAt(Synth::Wave wave, float phase) {
    switch (wave) {
    case Synth::Wave::Sine:
        return SineAt(phase);
    case Synth::Wave::Triangle:
        // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back.
        return phase < 0.5f ? 4.f * phase - 1.f : 3.f - 4.f * phase;
    case Synth::Wave::SoftSquare: {
        // A saturated sine: some odd harmonics for body, none of a square's edge.
        constexpr float Drive = 2.5f;
        // Dividing by the largest value tanh reaches here keeps the wave within -1 to 1.
        static const float norm = std::tanh(Drive);
        return std::tanh(Drive * SineAt(phase)) / norm;
    }
    }
    return 0.f;
}

// Attack rises linearly, decay is a time constant counted from the end of the attack (one decay
// later about 37% is left), and release is a linear fade inside the given length, not after it. A
// zero switches its stage off.
float EnvelopeAt(const Synth::Envelope& env, float t, float length) {
    float level = 1.f;
    if (env.attack > 0.f && t < env.attack) level = t / env.attack;
    if (env.decay > 0.f && t > env.attack) level *= std::exp(-(t - env.attack) / env.decay);
    float left = length - t;
    if (env.release > 0.f && left < env.release) level *= std::max(0.f, left / env.release);
    return level;
}

// The share of the gap to the input that a filter closes per sample: 1000 Hz at a rate of 44100
// gives about 0.13.
float OnePoleCoefficient(float cutoff, int rate) {
    return 1.f - std::exp(-TwoPi * cutoff / static_cast<float>(rate));
}

} // namespace

// Xorshift: the same seed repeats the same sequence, so a sound comes out alike each time. A state
// of zero would stay zero.
uint32_t Synth::Rng::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float Synth::Rng::Value() {
    // Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

// The upper bound is left out: Range(-2, 3) gives -2 to 2. An empty range gives min.
int Synth::Rng::Range(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(Next() % static_cast<uint32_t>(max - min));
}

Synth::Synth(float seconds, int rate)
    : samples(static_cast<size_t>(std::max(0.f, seconds) * static_cast<float>(rate)), 0.f), sampleRate(rate) {
}

int Synth::Index(float seconds) const {
    return static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate)));
}

void Synth::Tone(float start, float length, float freq, float gain, Envelope env, Wave wave, float endFreq,
                 bool wrap) {
    const int first = Index(start);
    const int count = Index(length);
    const int size = static_cast<int>(samples.size());
    const float dt = 1.f / static_cast<float>(sampleRate);
    // Exponential glide: the ratio per sample is constant.
    const float glide = endFreq > 0.f ? std::pow(endFreq / freq, 1.f / std::max(1, count)) : 1.f;
    float f = freq, phase = 0.f;
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (at >= size) {
            // With wrap, a tail past the end lands at the start: in a buffer of 1000 samples,
            // position 1010 becomes 10. Otherwise the note is cut there.
            if (!wrap || size == 0) break;
            at %= size;
        }
        float t = static_cast<float>(i) * dt;
        if (at >= 0)
            samples[static_cast<size_t>(at)] += gain * EnvelopeAt(env, t, length) * WaveAt(wave, phase);
        // Adding up the phase step by step keeps the wave continuous while the frequency glides;
        // folding it back below 1 keeps it in the range SineAt needs.
        phase += f * dt;
        phase -= std::floor(phase);
        f *= glide;
    }
}

void Synth::Bell(float start, float freq, float gain, float decay) {
    // Partials of a small struck bar: the fundamental carries the pitch, the rest the shimmer.
    struct Partial {
        float ratio, gain, decay;
    };
    for (const Partial& p : {Partial{1.f, 1.f, 1.f}, Partial{2.01f, 0.35f, 0.6f}, Partial{3.02f, 0.12f, 0.4f},
                             Partial{4.17f, 0.05f, 0.25f}}) {
        float d = decay * p.decay;
        // Six time constants bring the level to about 0.25%, so the end is inaudible. Higher
        // partials get shorter decays and die first, as in a real bell.
        Tone(start, d * 6.f, freq * p.ratio, gain * p.gain, {0.004f, d, 0.05f});
    }
}

// Karplus-Strong string: a line of noise one period long is read round and round, and each pass
// smooths it. The factor leaves at most 0.997 per trip, so even the lowest partials halve in about
// 230 trips, and high notes, with more trips per second, fade sooner.
void Synth::Pluck(float start, float length, float freq, float gain, uint32_t seed) {
    // Whole samples only, so the pitch is slightly rounded: 440 Hz at 44100 gives 100 samples,
    // which sounds at 441 Hz.
    const int period = std::max(2, static_cast<int>(std::lround(static_cast<float>(sampleRate) / freq)));
    std::vector<float> line(static_cast<size_t>(period));
    Rng rng(seed);
    // A smoothed noise burst excites the string: a softer attack than raw noise.
    float smooth = 0.f;
    for (float& v : line) {
        smooth += 0.5f * (rng.Range(-1.f, 1.f) - smooth);
        v = smooth;
    }
    const int first = Index(start);
    const int count = Index(length);
    const int size = static_cast<int>(samples.size());
    for (int i = 0; i < count && first + i < size; ++i) {
        size_t k = static_cast<size_t>(i % period);
        size_t next = (k + 1) % line.size();
        float out = line[k];
        // Averaging neighbours loses highs each round trip; the factor sets how long it rings.
        line[k] = 0.4985f * (line[k] + line[next]);
        // Fades the last 0.05 s, since the string may still be ringing when its length is up.
        float fadeOut =
            std::min(1.f, static_cast<float>(count - i) / (0.05f * static_cast<float>(sampleRate)));
        if (first + i >= 0) samples[static_cast<size_t>(first + i)] += gain * out * fadeOut;
    }
}

void Synth::Noise(float start, float length, float gain, Envelope env, float lowCut, float highCut,
                  uint32_t seed, bool wrap) {
    Rng rng(seed);
    const float lo = OnePoleCoefficient(lowCut, sampleRate);
    const float hi = OnePoleCoefficient(highCut, sampleRate);
    const int first = Index(start);
    const int count = Index(length);
    const int size = static_cast<int>(samples.size());
    const float dt = 1.f / static_cast<float>(sampleRate);
    float low = 0.f, band1 = 0.f, band2 = 0.f;
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(-1.f, 1.f);
        // Follows the content below lowCut; subtracting it from the input leaves the part above.
        low += lo * (x - low);
        float h = x - low;
        // Two poles on the top side: noise loses its hiss quickly.
        band1 += hi * (h - band1);
        band2 += hi * (band1 - band2);
        int at = first + i;
        if (at >= size) {
            if (!wrap || size == 0) break;
            at %= size;
        }
        // Skipped only after the filters have run, so a start before the buffer does not alter the
        // noise that follows.
        if (at < 0) continue;
        samples[static_cast<size_t>(at)] +=
            gain * EnvelopeAt(env, static_cast<float>(i) * dt, length) * band2;
    }
}

void Synth::LowPass(float cutoff, bool circular) {
    const float a = OnePoleCoefficient(cutoff, sampleRate);
    float y = 0.f;
    // A first pass that writes nothing leaves the filter in the state it has at the end of the
    // loop, so the start carries on from there without a seam.
    if (circular)
        for (float x : samples)
            y += a * (x - y);
    for (float& x : samples) {
        y += a * (x - y);
        x = y;
    }
}

// Subtracts a low-passed copy from the signal, with the same warm-up pass for loops as LowPass.
void Synth::HighPass(float cutoff, bool circular) {
    const float a = OnePoleCoefficient(cutoff, sampleRate);
    float y = 0.f;
    if (circular)
        for (float x : samples)
            y += a * (x - y);
    for (float& x : samples) {
        y += a * (x - y);
        x -= y;
    }
}

void Synth::FadeEdges(float in, float out) {
    const size_t n = samples.size();
    const size_t fadeIn = std::min(n, static_cast<size_t>(Index(in)));
    const size_t fadeOut = std::min(n, static_cast<size_t>(Index(out)));
    // The outermost sample becomes exactly zero at either end. A fade of zero length skips its
    // loop, and with it the division.
    for (size_t i = 0; i < fadeIn; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

// The level swings between 1 and 1 - depth, so a depth of 0.35 dips to 0.65. A loop needs a whole
// number of cycles for its ends to meet.
void Synth::Modulate(float cycles, float depth) {
    const float n = static_cast<float>(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // A cosine, so the swell starts and ends at full level.
        float phase = cycles * static_cast<float>(i) / n + 0.25f;
        phase -= std::floor(phase);
        samples[i] *= 1.f - depth * (0.5f - 0.5f * SineAt(phase));
    }
}

void Synth::Normalize(float peak) {
    float current = Peak();
    // Also raises quiet sounds: a peak of 0.2 with a target of 0.7 is scaled by 3.5. Silence stays
    // as it is, which avoids dividing by zero.
    if (current > 0.f) Gain(peak / current);
}

void Synth::Gain(float gain) {
    for (float& x : samples)
        x *= gain;
}

// Copies sample for sample without resampling, so both buffers need the same rate. What falls
// outside this buffer is dropped.
void Synth::Mix(const Synth& other, float start, float gain) {
    const int first = Index(start);
    const int size = static_cast<int>(samples.size());
    for (size_t i = 0; i < other.samples.size(); ++i) {
        int at = first + static_cast<int>(i);
        if (at >= size) break;
        if (at >= 0) samples[static_cast<size_t>(at)] += gain * other.samples[i];
    }
}

float Synth::Peak() const {
    float peak = 0.f;
    for (float x : samples)
        peak = std::max(peak, std::abs(x));
    return peak;
}

float Synth::Rms() const {
    if (samples.empty()) return 0.f;
    // Summed in double, since a float total over a long buffer would lose the small squares.
    double sum = 0.0;
    for (float x : samples)
        sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

} // namespace Orvane
