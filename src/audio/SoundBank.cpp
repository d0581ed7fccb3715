#include "audio/SoundBank.h"

#include "audio/SongWriter.h"
#include "audio/Synth.h"

#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <map>

namespace Orvane {

using Platform::AudioClip;

namespace {

// Effects keep the full rate for their crisp attacks; the long beds do not need it.
constexpr int EffectRate = 44100;
constexpr int BedRate = 22050;

Synth Click() {
    Synth s(0.04f, EffectRate);
    // A small wooden tap: a falling tone with a touch of its octave and a breath of noise.
    s.Tone(0.f, 0.04f, 1900.f, 1.f, {0.0008f, 0.008f, 0.005f}, Synth::Wave::Sine, 1500.f);
    s.Tone(0.f, 0.03f, 3800.f, 0.2f, {0.0005f, 0.004f, 0.005f});
    s.Noise(0.f, 0.006f, 0.3f, {0.0003f, 0.0015f, 0.002f}, 2000.f, 8000.f, 3);
    s.Normalize(0.45f);
    return s;
}

Synth Pop() {
    Synth s(0.13f, EffectRate);
    // A bubble: a quick upward sweep that dies as it rises.
    s.Tone(0.f, 0.12f, 380.f, 1.f, {0.002f, 0.03f, 0.02f}, Synth::Wave::Sine, 1100.f);
    s.Tone(0.f, 0.08f, 760.f, 0.15f, {0.002f, 0.02f, 0.02f}, Synth::Wave::Sine, 2200.f);
    s.Normalize(0.5f);
    return s;
}

Synth Upgrade() {
    Synth s(1.4f, EffectRate);
    // A rising major arpeggio of bells, C E G C, and a high sparkle after it.
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i)
        s.Bell(0.08f * static_cast<float>(i), notes[i], 0.8f + 0.04f * static_cast<float>(i), 0.35f);
    s.Bell(0.34f, 1318.5f, 0.25f, 0.25f);
    s.LowPass(9000.f);
    s.FadeEdges(0.f, 0.1f);
    s.Normalize(0.6f);
    return s;
}

Synth CountTick() {
    Synth s(0.05f, EffectRate);
    s.Tone(0.f, 0.05f, 2200.f, 1.f, {0.0015f, 0.006f, 0.01f});
    s.Tone(0.f, 0.05f, 1100.f, 0.4f, {0.0015f, 0.01f, 0.01f});
    s.Normalize(0.3f);
    return s;
}

Synth PickaxeHit(uint32_t variant) {
    Synth s(0.35f, EffectRate);
    Synth::Rng rng(variant * 7919u);
    // Steel on stone: a bright crack, a short inharmonic ring from the pick, a dull thud from the
    // rock, then a few chips falling.
    s.Noise(0.f, 0.04f, 1.f, {0.0005f, 0.008f, 0.01f}, 1500.f, 7000.f, variant);
    const float ring = 1900.f + 170.f * static_cast<float>(variant);
    s.Tone(0.f, 0.3f, ring, 0.22f, {0.001f, 0.06f, 0.05f});
    s.Tone(0.f, 0.25f, ring * 1.53f, 0.15f, {0.001f, 0.045f, 0.05f});
    s.Tone(0.f, 0.2f, ring * 2.27f, 0.1f, {0.001f, 0.03f, 0.05f});
    s.Tone(0.f, 0.2f, 140.f, 0.8f, {0.002f, 0.05f, 0.05f}, Synth::Wave::Sine, 90.f);
    for (int i = 0; i < 6; ++i)
        s.Noise(rng.Range(0.03f, 0.25f), 0.03f, rng.Range(0.1f, 0.3f), {0.0005f, 0.006f, 0.01f}, 800.f,
                5000.f, variant * 100u + static_cast<uint32_t>(i));
    s.LowPass(10000.f);
    s.Normalize(0.7f);
    return s;
}

Synth Footstep(uint32_t variant) {
    Synth s(0.22f, EffectRate);
    Synth::Rng rng(variant * 104729u);
    // A boot on gravel: a soft, dark crunch and a few grains.
    s.Noise(0.f, 0.2f, 1.f, {0.006f, 0.035f, 0.05f}, 200.f, 2500.f, variant + 40u);
    for (int i = 0; i < 4; ++i)
        s.Noise(rng.Range(0.01f, 0.09f), 0.02f, 0.3f, {0.0005f, 0.004f, 0.01f}, 1000.f, 4000.f,
                variant * 50u + static_cast<uint32_t>(i));
    s.Tone(0.f, 0.12f, 90.f, 0.5f, {0.004f, 0.03f, 0.04f}, Synth::Wave::Sine, 70.f);
    s.Normalize(0.35f);
    return s;
}

// A water drop in a cave: a short upward chirp, and its echo off the far wall. Wraps, so drops
// near the end of a loop finish at its start.
void Drip(Synth& s, float at, float pitch, float gain, float echo) {
    s.Tone(at, 0.03f, 900.f * pitch, gain, {0.001f, 0.012f, 0.01f}, Synth::Wave::Sine, 2200.f * pitch, true);
    s.Tone(at + echo, 0.03f, 900.f * pitch, gain * 0.25f, {0.001f, 0.012f, 0.01f}, Synth::Wave::Sine,
           2200.f * pitch, true);
}

// Low moving air: noise shaped by filters that wrap around the loop, so it has no seam.
Synth Air(float seconds, float cutoff, uint32_t seed) {
    Synth s(seconds, BedRate);
    s.Noise(0.f, seconds, 1.f, {0.f, 0.f, 0.f}, 20.f, 10000.f, seed);
    s.LowPass(cutoff, true);
    s.LowPass(cutoff, true);
    s.HighPass(40.f, true);
    s.Normalize(1.f);
    return s;
}

Synth CaveAmbience() {
    const float length = 12.f;
    Synth s = Air(length, 300.f, 11);
    s.Modulate(2.f, 0.35f);
    s.Gain(0.5f);
    Synth::Rng rng(5);
    for (int i = 0; i < 5; ++i)
        Drip(s, rng.Range(0.f, length), rng.Range(0.8f, 1.2f), 0.3f, 0.12f);
    s.Normalize(0.7f);
    return s;
}

Synth GrottoAmbience() {
    const float length = 12.f;
    Synth s = Air(length, 900.f, 23);
    s.Gain(0.25f);
    // Crystals humming: high sines on whole cycles of the loop, each swelling at its own rate.
    struct Voice {
        float freq, gain, swells;
    };
    for (const Voice& v : {Voice{1318.5f, 0.12f, 2.f}, Voice{1661.2f, 0.08f, 3.f}, Voice{1975.5f, 0.07f, 5.f},
                           Voice{2637.f, 0.03f, 7.f}}) {
        Synth voice(length, BedRate);
        float freq = std::round(v.freq * length) / length;
        voice.Tone(0.f, length, freq, v.gain, {0.f, 0.f, 0.f});
        voice.Modulate(v.swells, 0.9f);
        s.Mix(voice, 0.f, 1.f);
    }
    s.Normalize(0.6f);
    return s;
}

Synth GrottoDrips() {
    // Seven seconds against the bed's twelve, so the two loops rarely line up the same way.
    const float length = 7.f;
    Synth s(length, BedRate);
    Synth::Rng rng(9);
    for (int i = 0; i < 6; ++i)
        Drip(s, rng.Range(0.f, length), rng.Range(1.1f, 1.6f), rng.Range(0.5f, 1.f), 0.2f);
    s.Normalize(0.5f);
    return s;
}

using Builder = std::function<Synth()>;

const std::map<std::string, Builder, std::less<>>& Builders() {
    static const auto builders = [] {
        std::map<std::string, Builder, std::less<>> b{
            {"Music/Lantern", [] { return SongWriter::Write(SongWriter::Lantern()); }},
            {"Music/DeepVein", [] { return SongWriter::Write(SongWriter::DeepVein()); }},
            {"UI/Click", Click},
            {"UI/Pop", Pop},
            {"UI/Upgrade", Upgrade},
            {"UI/CountTick", CountTick},
            {"Ambience/Cave", CaveAmbience},
            {"Ambience/Grotto", GrottoAmbience},
            {"Ambience/GrottoDrips", GrottoDrips},
        };
        for (uint32_t v = 1; v <= 3; ++v)
            b.emplace("Mining/PickaxeHit" + std::to_string(v), [v] { return PickaxeHit(v); });
        for (uint32_t v = 1; v <= 4; ++v)
            b.emplace("Steps/Footstep" + std::to_string(v), [v] { return Footstep(v); });
        return b;
    }();
    return builders;
}

} // namespace

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view name) {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    const auto& builders = Builders();
    auto builder = builders.find(name);
    if (builder == builders.end()) return nullptr;
    Synth synth = builder->second();
    auto clip =
        std::make_shared<AudioClip>(std::string(name), std::move(synth.Samples()), synth.SampleRate());
    made.emplace(std::string(name), clip);
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> SoundBank::Variants(std::string_view stem) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& [name, builder] : Builders())
        if (name.starts_with(stem)) clips.push_back(Get(name));
    return clips;
}

std::vector<std::string> SoundBank::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders())
        names.push_back(name);
    return names;
}

} // namespace Orvane

namespace Orvane::Platform {
void from_json(const Json& j, std::shared_ptr<AudioClip>& clip) {
    if (j.is_null()) {
        clip = nullptr;
        return;
    }
    const auto name = j.get<std::string>();
    clip = SoundBank::Get(name);
    if (!clip) throw DataError(fmt::format("unknown sound clip \"{}\"", name));
}
} // namespace Orvane::Platform
