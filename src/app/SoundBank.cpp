#include "app/SoundBank.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/Mixdown.h"
#include "platform/audio/SongWriter.h"
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>

namespace Orvane {

using namespace Platform;

namespace {

// The beds do not need the full rate; halving it halves the work at start-up.
constexpr int BedRate = 22050;
// Layers of a loop are made this much longer than the loop and cut at its end, so that the fade
// every synthesised layer ends with falls outside the loop instead of leaving a dip at its seam.
constexpr float Overrun = 0.01f;

std::shared_ptr<AudioClip> CountTick() {
    return Synth(0.05f)
        .Tone(2200.f, 2200.f, 1.f, {0.0015f, 0.006f})
        .Tone(1100.f, 1100.f, 0.4f, {0.0015f, 0.01f})
        .Normalize(0.3f)
        .Clip("Sounds/CountTick");
}

// Low moving air: noise through filters that wrap around the loop, so it has no seam.
Mixdown Air(float seconds, float cutoff, uint32_t seed) {
    Mixdown air(seconds, BedRate);
    air.Add(Synth(seconds + Overrun, BedRate).Noise(1.f, 0.f, {0.f, 1e6f}, 0.f, -1.f, seed), 0.f);
    air.LowPass(cutoff, true);
    air.LowPass(cutoff, true);
    air.HighPass(40.f, true);
    air.Normalize(1.f);
    return air;
}

// A water drop: a short upward chirp and its echo off the far wall, wrapped round the loop.
void Drip(Mixdown& bed, float at, float pitch, float gain, float echo) {
    Synth drop(0.03f, BedRate);
    drop.Tone(900.f * pitch, 2200.f * pitch, gain, {0.001f, 0.012f});
    bed.Add(drop, at, 1.f, true);
    bed.Add(drop, at + echo, 0.25f, true);
}

// Uniform in [min, max) from a fixed sequence, so the beds are the same on every run.
float Scatter(uint32_t& state, float min, float max) {
    state = state * 1664525u + 1013904223u;
    return min + (max - min) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

std::shared_ptr<AudioClip> Cave() {
    const float length = 12.f;
    Mixdown bed = Air(length, 300.f, 11);
    bed.Swell(2.f, 0.35f);
    bed.Gain(0.5f);
    uint32_t dice = 5;
    for (int i = 0; i < 5; ++i)
        Drip(bed, Scatter(dice, 0.f, length), Scatter(dice, 0.8f, 1.2f), 0.3f, 0.12f);
    bed.Normalize(0.7f);
    return bed.Clip("Ambience/Cave");
}

std::shared_ptr<AudioClip> Grotto() {
    const float length = 12.f;
    Mixdown bed = Air(length, 900.f, 23);
    bed.Gain(0.25f);
    // Crystals humming: high sines on whole cycles of the loop, each swelling at its own rate.
    struct Voice {
        float freq, gain, swells;
    };
    for (const Voice& v : {Voice{1318.5f, 0.12f, 2.f}, Voice{1661.2f, 0.08f, 3.f}, Voice{1975.5f, 0.07f, 5.f},
                           Voice{2637.f, 0.03f, 7.f}}) {
        const float freq = std::round(v.freq * length) / length;
        Mixdown voice(length, BedRate);
        voice.Add(Synth(length + Overrun, BedRate).Tone(freq, freq, v.gain, {0.f, 1e6f}), 0.f);
        voice.Swell(v.swells, 0.9f);
        bed.Add(voice.Samples(), 0.f);
    }
    bed.Normalize(0.6f);
    return bed.Clip("Ambience/Grotto");
}

std::shared_ptr<AudioClip> GrottoDrips() {
    // Seven seconds against the bed's twelve, so the two loops rarely line up the same way.
    const float length = 7.f;
    Mixdown bed(length, BedRate);
    uint32_t dice = 9;
    for (int i = 0; i < 6; ++i)
        Drip(bed, Scatter(dice, 0.f, length), Scatter(dice, 1.1f, 1.6f), Scatter(dice, 0.5f, 1.f), 0.2f);
    bed.Normalize(0.5f);
    return bed.Clip("Ambience/GrottoDrips");
}

std::shared_ptr<AudioClip> Song(const SongWriter::Plan& plan, const char* name) {
    return SongWriter::Write(plan).Clip(name);
}

// A recipe with the length and rate of the buffer it makes, so the clip is known without it.
struct Recipe {
    std::string name;
    float seconds;
    int sampleRate;
    std::function<std::shared_ptr<AudioClip>()> make;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"Music/Lantern", SongWriter::Seconds(SongWriter::Lantern()), SongWriter::SampleRate,
         [] { return Song(SongWriter::Lantern(), "Music/Lantern"); }},
        {"Music/DeepVein", SongWriter::Seconds(SongWriter::DeepVein()), SongWriter::SampleRate,
         [] { return Song(SongWriter::DeepVein(), "Music/DeepVein"); }},
        {"Sounds/CountTick", 0.05f, 44100, CountTick},
        {"Ambience/Cave", 12.f, BedRate, Cave},
        {"Ambience/Grotto", 12.f, BedRate, Grotto},
        {"Ambience/GrottoDrips", 7.f, BedRate, GrottoDrips},
    };
    return recipes;
}

} // namespace

void SoundBank::Register() {
    // Once: registering again would throw away clips already made (the songs take a while).
    const auto known = AudioClips::Names();
    for (const Recipe& r : Recipes())
        if (std::find(known.begin(), known.end(), r.name) == known.end())
            AudioClips::Register(r.name, r.seconds, r.sampleRate, r.make);
}

std::vector<std::string> SoundBank::Names() {
    std::vector<std::string> names;
    for (const Recipe& r : Recipes())
        names.push_back(r.name);
    return names;
}

} // namespace Orvane
